/*
 * Ties a collider to the physics world's record of it through link_. Enabling registers it, and
 * disabling or destruction removes it. Changes in between only set flags on the record; without
 * one, the new value is just stored for later.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::~Collider() { unregister(); }

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // Solid parts live inside the body's shape while triggers are objects of their own, so
    // switching needs a rebuild.
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once registered, the record decides, even if the hierarchy has changed since.
    if (link_.state) return link_.state->body ? link_.state->body->rb : nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current(); w && !link_.state) w->impl().add(*this);
}

void Collider::onDisable() { unregister(); }

void Collider::unregister() {
    if (link_.state) link_.state->world->remove(*link_.state);
}

void Collider::shapeChanged() {
    if (ColliderState* s = link_.state) {
        s->shapeDirty = true;
        s->watch.clear();   // placed again too
        s->world->structureDirty = true;
    }
}

}  // namespace eng
