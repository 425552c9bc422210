// Base of every behaviour attached to a GameObject: lifecycle, contact and trigger hooks,
// named operations (for delayed calls, animation events and host messages).
//
// Lifecycle: awake (when added to an active object, or on its first activation), onEnable,
// start (once, before the first update or fixed update), fixedUpdate per physics step before
// its physics, lateFixedUpdate per physics step after its physics, update and lateUpdate per
// frame, onDisable, onDestroy. Whatever acts on the simulation belongs in the two per-step
// hooks: a frame may run no step or several, so per-frame work depends on the frame rate.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace eng {

class Component;

struct ContactPoint {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};   ///< points from the other collider towards this one
    float separation = 0.f;  ///< negative when penetrating
};

// What a contact callback receives; the "other" side is from the receiver's point of view.
struct Collision {
    Ref<GameObject> gameObject;      ///< the other collider's object
    Ref<Component> collider;         ///< the other collider
    Ref<Component> rigidbody;        ///< the other collider's body, empty when static
    Ref<Component> thisCollider;     ///< the receiver's own collider (for compound bodies)
    glm::vec3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;
};

// Named operations of a component type, as member functions taking nothing or one Value.
struct Operation {
    std::string name;
    std::function<void(Component&, const Value&)> call;
};
using OperationTable = std::vector<Operation>;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    // Copies the component for instantiation; the owner is set by the caller.
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual const char* typeName() const = 0;
    virtual const OperationTable* operations() const { return nullptr; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The defaults note that the type has no such step, so the scene stops calling it.
    virtual void update() { idleSteps_ |= kIdleUpdate; }
    virtual void fixedUpdate() { idleSteps_ |= kIdleFixedUpdate; }
    virtual void lateUpdate() { idleSteps_ |= kIdleLateUpdate; }
    virtual void lateFixedUpdate() { idleSteps_ |= kIdleLateFixedUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

protected:
    // A step a component noted it has no work in (by calling the default) runs again: for a
    // type whose work in a step depends on a setting that has just changed.
    void resumeSteps();

public:

    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Component& /*otherCollider*/) {}
    virtual void onTriggerStay(Component& /*otherCollider*/) {}
    virtual void onTriggerExit(Component& /*otherCollider*/) {}

    GameObject& gameObject() const { return *owner_; }
    bool hasGameObject() const { return owner_ != nullptr; }   ///< false only for a free-standing copy
    Transform& transform() const { return owner_->transform(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the named operation of this component; false when it has none by that name.
    bool call(std::string_view operation, const Value& arg = {});

    // Delayed calls of a named operation on game time, run after the physics step they fall due in.
    void invoke(std::string_view operation, float seconds);
    void invokeRepeating(std::string_view operation, float seconds, float repeatRate);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking() const;
    bool isInvoking(std::string_view operation) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  ///< onEnable delivered and onDisable not yet
    enum : unsigned char { kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4, kIdleLateFixedUpdate = 8 };
    unsigned char idleSteps_ = 0;
};

namespace detail {
template <class C, class R> void callOp(C& c, R (C::*f)(), const Value&) { (c.*f)(); }
template <class C, class R> void callOp(C& c, R (C::*f)(const Value&), const Value& v) { (c.*f)(v); }
template <class C, class R> void callOp(C& c, R (C::*f)(int), const Value& v) { (c.*f)(v.asInt()); }
template <class C, class R> void callOp(C& c, R (C::*f)(float), const Value& v) { (c.*f)(v.asFloat()); }
template <class C, class R> void callOp(C& c, R (C::*f)(bool), const Value& v) { (c.*f)(v.asInt() != 0); }
template <class C, class R> void callOp(C& c, R (C::*f)(const std::string&), const Value& v) { (c.*f)(v.asString()); }
template <class C, class R> void callOp(C& c, R (C::*f)(std::string), const Value& v) { (c.*f)(v.asString()); }
}  // namespace detail

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    return out;
}
template <class T> T* GameObject::getComponentInChildren(bool includeInactive) {
    if (includeInactive || activeInHierarchy())
        if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
        if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
}
template <class T> T* GameObject::getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}
template <class T> void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* c : getComponents<T>()) out.push_back(c);
    for (Transform* ch : transform_.children()) ch->gameObject().collectInChildren<T>(out, includeInactive);
}

}  // namespace eng

// Inside a component class: clone and type name.
#define RF_COMPONENT(Class)                                                                    \
public:                                                                                        \
    std::unique_ptr<eng::Component> clone() const override { return std::make_unique<Class>(*this); } \
    const char* typeName() const override { return #Class; }

// Inside a component class: the operations reachable by name, e.g.
//   RF_OPERATIONS(CT_Game, RF_OP(countDown), RF_OP(setDisplayTrue))
// A derived class's table replaces its base's; list inherited operations again where needed.
#define RF_OP(fn) eng::Operation{#fn, [](eng::Component& c, const eng::Value& v) { eng::detail::callOp(static_cast<Self_&>(c), &Self_::fn, v); }}
#define RF_OPERATIONS(Class, ...)                                                              \
public:                                                                                        \
    const eng::OperationTable* operations() const override {                                   \
        using Self_ = Class;                                                                   \
        static const eng::OperationTable table{__VA_ARGS__};                                   \
        return &table;                                                                         \
    }
