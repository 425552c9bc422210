// The rigid-body simulation behind Rigidbody, the colliders and the joints. The application
// makes one, sets it current, and per frame:
//   restoreSimulatedPoses();            // before the fixed steps (undoes `interpolate`)
//   for each fixed step: scene fixedUpdate, then step();
//   interpolate(alpha);                 // before drawing, alpha = leftover time / step length
// Tests make their own world and set it current. Components register with the current world
// when they are enabled; a component enabled while no world is current has no physics.
//
// Contact and trigger events are delivered at the end of `step` to every live component of
// both objects (and of the body's object for a part of a compound body), pair by pair in the
// order the colliders were registered: enter when a pair starts touching, stay every step
// while it touches, exit once when it stops, when a collider is disabled or destroyed, or when
// its layer pair is ignored. Contact events need a dynamic body on one side; trigger events a
// body (kinematic or not) on one side. An exit whose other collider was destroyed carries
// empty references (contacts) or is not delivered (triggers: there is nothing to name).
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();   ///< detaches every component still registered
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();
    static void setCurrent(PhysicsWorld* world);

    // One step of Time::kFixedDelta: syncTransforms, forces, solve, poses written back to the
    // Transforms (frozen axes held exactly), then contact and trigger events.
    void step();
    // Applies what game code changed since the last step: new or changed colliders, bodies and
    // joints, Transforms moved by hand (teleports), layers and parents changed.
    void syncTransforms();
    // What a query does first: when colliders, bodies or joints were made or changed since the
    // last step, brings everything into the world (as syncTransforms); otherwise nothing.
    void syncStructure();

    // Draws interpolated bodies at previous + alpha × (current − previous) pose (alpha 0..1).
    void interpolate(float alpha);
    // Puts the simulated pose back on bodies that `interpolate` moved (unless game code moved
    // them since), so that game logic sees the simulation.
    void restoreSimulatedPoses();

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);   ///< default (0, −9.81, 0)

    // The nearest collider hit by the ray within maxDistance whose object's layer is in
    // `layerMask` (bit i = layer i). Colliders added since the last step are included; moves
    // of Transforms since then are seen after syncTransforms. Triggers only when asked.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit& hit, bool hitTriggers = false);

    // Symmetric collision matrix of the 32 layers; takes effect at once, also for bodies
    // already touching (they get their exit events at the next step).
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    Impl& impl() { return *impl_; }
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
