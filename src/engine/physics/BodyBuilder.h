// Works out a body's collision shape and mass distribution from its colliders: each part's
// pose relative to the body's object, the centre of mass, the inertia and the (compound or
// single) Bullet shape. Leaves the Bullet body itself to the caller.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Transform;
struct BodyState;
struct ColliderState;

class BodyBuilder {
public:
    // `parts` and `triggers` of the body are filled; stale part shapes are rebuilt.
    static void build(BodyState& b);
    // Pose of a collider's shape in the frame of its body's object (unscaled), centre included.
    static void placement(const ColliderState& c, const Transform& bodyTransform, glm::vec3& position,
                          glm::quat& rotation);
};

}  // namespace eng
