#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace eng {

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (e && owner_) owner_->scene().startable_ = true;
    if (!owner_ || owner_->scene().dormant() || !owner_->activeInHierarchy()) return;
    if (e) {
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
    SceneManager::instance().invoker().add(*this, std::string(operation), seconds, 0.f);
}
void Component::invokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    SceneManager::instance().invoker().add(*this, std::string(operation), seconds, repeatRate);
}
void Component::cancelInvoke() { SceneManager::instance().invoker().cancel(*this); }
void Component::cancelInvoke(std::string_view operation) { SceneManager::instance().invoker().cancel(*this, operation); }
bool Component::isInvoking() const { return SceneManager::instance().invoker().pending(*this); }
bool Component::isInvoking(std::string_view operation) const {
    return SceneManager::instance().invoker().pending(*this, operation);
}

}  // namespace eng
