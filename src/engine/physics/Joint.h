// Base of the joints. A joint ties its object's Rigidbody to `connectedBody`, or to the world
// when that is empty. The joint frame sits at `anchor` (in the object's frame) with its x axis
// along `axis`; the relative pose at the moment the joint is set up is its rest pose. With
// `autoConfigureConnectedAnchor` the connected anchor is taken from that moment too (and written
// to `connectedAnchor`). Angles are measured as the rotation of this body about the joint axis
// relative to the connected body.
//
// Fields are read before each physics step: changing the anchor, axes or connected body sets
// the joint up again at the current poses; other settings apply as they are. A joint whose
// connected body is destroyed stops acting (it does not fall back to the world).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/JointAxes.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Rigidbody;
struct JointState;

class Joint : public Component {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.f};
    glm::vec3 axis{1.f, 0.f, 0.f};
    glm::vec3 connectedAnchor{0.f};       ///< connected body's frame, or world when none
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;         ///< whether the two bodies still collide with each other
    bool enablePreprocessing = true;      ///< accepted, no effect

    // The frame's y axis (orthogonalised against `axis`).
    virtual glm::vec3 frameSecondaryAxis() const;
    virtual JointAxes axes() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    Joint() = default;
    Joint(const Joint&) = default;

private:
    friend struct PhysicsWorld::Impl;
    void unregister();
    PhysicsLink<JointState> link_;
};

}  // namespace eng
