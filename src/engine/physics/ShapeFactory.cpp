/*
 * Turns a ColliderShape into a Bullet shape, returned in a BuiltShape together with the arrays the
 * shape points into. Hulls and meshes get the scale baked into their vertices, while boxes,
 * spheres and capsules take their sizes as given. A description with no usable size or triangles
 * yields null, which callers must expect.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/BulletConvert.h"

namespace eng {

namespace {

constexpr btScalar kHullMargin = 0.01f;   // hulls grow by their margin, so keep it thin

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis) {
    // Height includes both round caps, but Bullet wants the straight part: radius 0.5 and height 2
    // give 1, and height 0.5 gives 0, a sphere.
    float cylinder = std::max(0.f, height - 2.f * radius);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void buildHull(const ColliderShape& s, BuiltShape& out) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update per point; recalcLocalAabb does it once afterwards.
    for (const glm::vec3& v : *s.vertices) hull->addPoint(bt::vec(v * s.scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    out.shape = std::move(hull);
}

void buildTriangleMesh(const ColliderShape& s, BuiltShape& out) {
    out.vertices.reserve(s.vertices->size() * 3);
    for (const glm::vec3& v : *s.vertices) {
        glm::vec3 p = v * s.scale;
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
    }
    out.indices.assign(s.indices->begin(), s.indices->end());
    // A mirroring scale turns the triangles inside out; keep them facing outwards.
    if (s.scale.x * s.scale.y * s.scale.z < 0.f)
        for (size_t i = 0; i + 2 < out.indices.size(); i += 3) std::swap(out.indices[i + 1], out.indices[i + 2]);
    // Bullet keeps pointers into these arrays without copying, so they must be complete by now,
    // stay unresized and outlive the shape.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(s.vertices->size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    // Edge information keeps sliding and rolling bodies from catching on the inner edges
    // between neighbouring triangles.
    out.edgeInfo = std::make_unique<btTriangleInfoMap>();
    // Needs the finished shape, and leaves a pointer to the map in it, so the map must live as
    // long.
    btGenerateInternalEdgeInfo(shape.get(), out.edgeInfo.get());
    out.shape = std::move(shape);
}

}  // namespace

std::unique_ptr<BuiltShape> ShapeFactory::build(const ColliderShape& s, bool asHull) {
    auto out = std::make_unique<BuiltShape>();
    switch (s.kind) {
        case ColliderShape::Kind::None: return nullptr;
        case ColliderShape::Kind::Box:
            // One flat side is enough to refuse the box: (1, 0, 1) has a minimum of 0.
            if (!(std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z}) > 0.f)) return nullptr;
            out->shape = std::make_unique<btBoxShape>(bt::vec(s.halfExtents));
            break;
        case ColliderShape::Kind::Sphere:
            // Written as a negation so that a NaN radius is refused too.
            if (!(s.radius > 0.f)) return nullptr;
            out->shape = std::make_unique<btSphereShape>(s.radius);
            break;
        case ColliderShape::Kind::Capsule:
            if (!(s.radius > 0.f)) return nullptr;
            out->shape = makeCapsule(s.radius, s.height, s.axis);
            break;
        case ColliderShape::Kind::TriangleMesh:
        case ColliderShape::Kind::ConvexHull:
            if (!s.vertices || !s.indices || s.indices->size() < 3) return nullptr;
            // Bullet's BVH mesh is meant for objects that are not dynamic; asHull swaps in the
            // convex hull, which fills any hollows.
            if (asHull || s.kind == ColliderShape::Kind::ConvexHull)
                buildHull(s, *out);
            else
                buildTriangleMesh(s, *out);
            break;
    }
    return out;
}

}  // namespace eng
