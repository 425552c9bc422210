// Turns a collider's shape description into a Bullet shape, owning the mesh data it refers to.
#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/physics/ColliderShape.h"

namespace eng {

struct BuiltShape {
    // Declared before the shape, which points into them.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
    std::unique_ptr<btCollisionShape> shape;
};

class ShapeFactory {
public:
    // nullptr for a shape that collides with nothing (no triangles, zero size). A triangle mesh
    // is built as its convex hull when `asHull`.
    static std::unique_ptr<BuiltShape> build(const ColliderShape& s, bool asHull);
};

}  // namespace eng
