// The physics world's record of one registered collider.
#pragma once
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseWatch.h"
#include "engine/physics/ShapeFactory.h"

namespace eng {

class Collider;
struct BodyState;

struct ColliderState {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    uint32_t id = 0;                 ///< registration order; orders events
    size_t slot = 0;                 ///< index in the world's collider list
    BodyState* body = nullptr;       ///< the body it is part of, nullptr while static
    std::unique_ptr<BuiltShape> shape;
    bool shapeDirty = true;          ///< sizes, scale or kind changed since `shape` was built
    bool builtAsHull = false;
    // Static colliders and the triggers of bodies are collision objects of their own; solid
    // parts of a body are children of the body's shape.
    std::unique_ptr<btCollisionObject> object;
    int layer = 0;
    glm::vec3 scale{1.f};            ///< world scale the shape was built for
    PoseWatch watch;
    // Parts and body triggers: pose of the shape relative to the body's object (centre included).
    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};


    bool isTrigger() const;
};

}  // namespace eng
