/*
 * Delivers the enable and disable hooks of a component and runs its operations by name, at once or
 * later. Delayed calls go to the invoker shared through the SceneManager, which is handed the
 * component and the operation's name. An unknown name is logged there but not refused, while a
 * direct call reports it by returning false.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
// A delayed call by a name the component has no operation for would do nothing, silently.
void checkNamed(const Component& c, std::string_view operation) {
    if (const OperationTable* ops = c.operations())
        for (const Operation& op : *ops)
            if (op.name == operation) return;
    logWiring(std::string(c.typeName()) + " has no operation \"" + std::string(operation) +
              "\": a delayed call by that name does nothing");
}
}  // namespace

void Component::resumeSteps() {
    // The idle marks go first, so that the steps are no longer noted as empty when the scene takes
    // the object up again.
    idleSteps_ = 0;
    if (owner_) owner_->scene().resumeSteps(*owner_);
}

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // A disabled component lets its object sleep through the steps; enabled, it wakes it.
    if (e && owner_) {
        owner_->scene().startable_ = true;
        owner_->scene().resumeSteps(*owner_);
    }
    // In a dormant scene or under an inactive object only the flag changes here, and no hook runs.
    if (!owner_ || owner_->scene().dormant() || !owner_->activeInHierarchy()) return;
    if (e) {
        // Each flag is set before its hook, so a hook that calls setEnabled itself does not get
        // the same hook delivered again. onDisable runs only if onEnable was delivered before it.
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        if (!enabledCalled_) {
            enabledCalled_ = true;
            onEnable();
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

bool Component::call(std::string_view operation, const Value& arg) {
    const OperationTable* ops = operations();
    if (!ops) return false;
    for (const Operation& op : *ops)
        if (op.name == operation) {
            op.call(*this, arg);
            return true;
        }
    return false;
}

void Component::invoke(std::string_view operation, float seconds) {
    checkNamed(*this, operation);
    // The name is copied because the caller's view may be gone when the call falls due. The zero
    // is the repeat rate, which invokeRepeating passes on from its caller.
    SceneManager::instance().invoker().add(*this, std::string(operation), seconds, 0.f);
}
void Component::invokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    checkNamed(*this, operation);
    SceneManager::instance().invoker().add(*this, std::string(operation), seconds, repeatRate);
}
void Component::cancelInvoke() { SceneManager::instance().invoker().cancel(*this); }
void Component::cancelInvoke(std::string_view operation) {
    checkNamed(*this, operation);
    SceneManager::instance().invoker().cancel(*this, operation);
}
bool Component::isInvoking() const { return SceneManager::instance().invoker().pending(*this); }
bool Component::isInvoking(std::string_view operation) const {
    checkNamed(*this, operation);
    return SceneManager::instance().invoker().pending(*this, operation);
}

}  // namespace eng
