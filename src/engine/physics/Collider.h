// Base of the collision shapes attached to objects. A collider with no Rigidbody on its object
// or a parent is static (level geometry); with one it is part of that body. Centre and sizes
// are in the object's frame and follow its world scale. A trigger collides with nothing and
// reports overlaps through onTriggerEnter/Stay/Exit instead (with a body on one side: two
// static colliders never meet). Friction: static friction while the surfaces stick (speed at
// the contact under 5 cm/s at the end of the last step, as for a rolling wheel), dynamic friction
// while they slide.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);
    // nullptr: the default material.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<PhysicMaterial> m) { material_ = std::move(m); }
    const PhysicMaterial& materialOrDefault() const {
        return material_ ? *material_ : PhysicMaterial::defaultMaterial();
    }

    // The body this collider belongs to (its object's or the nearest parent's), nullptr when static.
    Rigidbody* attachedRigidbody() const;

    // What the collider collides as, for the given world scale of its object.
    virtual ColliderShape shape(const glm::vec3& lossyScale) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Subclasses call this when a size changes; the world rebuilds the shape before its next step.
    void shapeChanged();

private:
    friend struct PhysicsWorld::Impl;
    void unregister();
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
    std::shared_ptr<PhysicMaterial> material_;
    PhysicsLink<ColliderState> link_;
};

}  // namespace eng
