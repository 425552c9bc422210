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

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    propagateActive(was);
}

// Delivers awake/onEnable or onDisable to a subtree whose activity in the hierarchy changed.
void GameObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || scene_->dormant()) return;
    struct Walk {
        static void apply(GameObject& go, bool activate) {
            if (go.isDestroyed()) return;
            for (size_t i = 0; i < go.components_.size(); ++i) {
                Component* c = go.components_[i].get();
                if (!c || c->isDestroyed()) continue;
                if (activate) {
                    if (!c->awoken_) {
                        c->awoken_ = true;
                        c->awake();
                    }
                    if (c->enabled_ && !c->enabledCalled_) {
                        c->enabledCalled_ = true;
                        c->onEnable();
                    }
                } else if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
            }
            auto children = go.transform_.children();  // callbacks may reparent
            for (Transform* ch : children)
                if (ch->gameObject().activeSelf_) apply(ch->gameObject(), activate);
        }
    };
    Walk::apply(*this, now);
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->owner_ = this;
    components_.push_back(std::move(c));
    if (!scene_->dormant() && activeInHierarchy()) {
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
    for (size_t i = 0; self && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && !c->isDestroyed() && c->call(operation, arg)) taken = true;
    }
    return taken;
}

bool GameObject::sendMessage(std::string_view operation) { return sendMessage(operation, Value{}); }

void GameObject::dontDestroyOnLoad() {
    GameObject& root = transform_.root()->gameObject();
    Scene& p = SceneManager::instance().persistent();
    if (root.scene_ != &p) root.scene_->moveTo(root, p);
}

}  // namespace eng
