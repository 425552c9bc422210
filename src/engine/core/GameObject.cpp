/*
 * Carries activity through a tree of objects and turns its changes into component callbacks. The
 * effective activity is cached per object: setActive leads to refreshActive, which updates the
 * cache, runs the callbacks and goes down into the children. While the scene is dormant only the
 * cache is settled, and deliverActivation catches up on the callbacks later. Attaching a component
 * or waking an object also tells the scene to look again at its step lists and its start queue.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Refs to the object and its parts read empty before the parts go.
    markDestroyed();
    components_.clear();
}

GameObject& GameObject::create(std::string name, Transform* parent) {
    return activeScene().createObject(std::move(name), parent);
}

GameObject& GameObject::createIn(Scene& scene, std::string name, Transform* parent) {
    return scene.createObject(std::move(name), parent);
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake, which may have disabled or destroyed the component. enabledCalled_ keeps
    // a second activation from calling onEnable again.
    if (c.enabled_ && !c.enabledCalled_ && !c.isDestroyed()) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void GameObject::refreshActive() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below changes either
    activeInHierarchy_ = now;
    if (now) {
        scene_->startable_ = true;
        scene_->woke(*this);
    }
    // A callback may destroy this object; self then reads empty and ends the loop before
    // components_ is touched again.
    Ref<GameObject> self(this);
    if (!scene_->dormant()) {
        for (size_t i = 0; self && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c || c->isDestroyed()) continue;
            if (now) {
                activate(*c);
            } else if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
    }
    if (!self) return;
    auto children = transform_.children();  // callbacks may reparent
    for (Transform* ch : children) ch->gameObject().refreshActive();
}

void GameObject::deliverActivation() {
    if (!activeInHierarchy_ || scene_->dormant()) return;
    Ref<GameObject> self(this);
    for (size_t i = 0; self && i < components_.size(); ++i)
        if (Component* c = components_[i].get(); c && !c->isDestroyed()) activate(*c);
    if (!self) return;
    auto children = transform_.children();
    for (Transform* ch : children) ch->gameObject().deliverActivation();
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->owner_ = this;
    components_.push_back(std::move(c));
    // The new component may need steps this object was sleeping through, so its idle bits are
    // cleared and the scene's step lists are rebuilt.
    idleSteps_ = 0;
    scene_->awakeStale_ = 0xff;
    scene_->startable_ = true;
    scene_->pendingStart_.emplace_back(&ref);
    // In a dormant scene or on an inactive object, awake is left to refreshActive or
    // deliverActivation.
    if (!scene_->dormant() && activeInHierarchy_) {
        ref.awoken_ = true;
        ref.awake();
        if (ref.enabled_ && !ref.isDestroyed()) {
            ref.enabledCalled_ = true;
            ref.onEnable();
        }
    }
    return ref;
}

bool GameObject::sendMessage(std::string_view operation, const Value& arg) {
    bool taken = false;
    Ref<GameObject> self(this);  // a handler may destroy this object at once
    // Goes on after one component has taken the operation, so several may handle the same message.
    for (size_t i = 0; self && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && !c->isDestroyed() && c->call(operation, arg)) taken = true;
    }
    return taken;
}

bool GameObject::sendMessage(std::string_view operation) { return sendMessage(operation, Value{}); }

void GameObject::dontDestroyOnLoad() {
    // The root is what moves, so calling this on a child keeps its ancestors and siblings too.
    GameObject& root = transform_.root()->gameObject();
    Scene& p = SceneManager::instance().persistent();
    if (root.scene_ != &p) root.scene_->moveTo(root, p);
}

}  // namespace eng
