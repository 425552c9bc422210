// Collider shapes: sizes under scale, meshes, hulls.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace physics_test;

namespace {

// Checks that each collider's physical shape matches its settings, mostly by dropping a body and
// reading the height at which its centre comes to rest. The fixture supplies the meshes: a flat
// grid to serve as ground and the corner points of a cube. Other tests roll or shoot a ball at the
// grid, feed the mesh collider bad triangles, or resize a collider whose body is already resting.
// Expected heights count from ground whose top is at y = 0.
struct ShapeTest : PhysicsFixture {
    // A flat grid of n × n squares of `cell` metres, two triangles each, top at y = 0.
    MeshCollider& grid(int n, float cell) {
        std::vector<glm::vec3> v;
        std::vector<uint32_t> idx;
        // The halving is integer division, so the grid is centred only for even n: n = 4 with cell
        // 5 runs from −10 to 10, while n = 3 would run from −1 to 2 cells.
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x) v.emplace_back((x - n / 2) * cell, 0.f, (z - n / 2) * cell);
        // Each row holds n + 1 corners, and x runs fastest, as in the loop that filled the
        // vertices.
        auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
        // Both triangles of a square are wound so that their normals point up, along +y.
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        auto& m = object("grid", glm::vec3(0.f)).addComponent<MeshCollider>();
        EXPECT_TRUE(m.setTriangles(std::move(v), std::move(idx)));
        return m;
    }
    static std::vector<glm::vec3> cubePoints(float half) {
        std::vector<glm::vec3> p;
        // The bits of i pick the signs of x, y and z: i = 5 gives (half, −half, half). Index lists
        // over these points depend on this order.
        for (int i = 0; i < 8; ++i) p.emplace_back(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
        return p;
    }
    float restingHeight(Rigidbody& rb) {
        // Three seconds, ample for the drops of a few metres used here, with time left to settle.
        steps(150);
        return rb.transform().position().y;
    }
};

TEST_F(ShapeTest, CollidersRestAtTheHeightOfTheirScaledShape) {
    staticBox();
    struct Case {
        const char* name;
        int kind;   // 0 box, 1 sphere, 2 capsule along y, 3 capsule along z
        glm::vec3 scale;
        float height;
    };
    const Case cases[] = {
        {"box scaled", 0, {2, 0.5f, 1}, 0.25f},            // unit box squashed to half height
        {"sphere scaled", 1, {1, 3, 1}, 1.5f},             // radius follows the largest scale
        {"capsule upright", 2, {1, 1, 1}, 1.f},            // height 2 along y
        {"capsule lying", 3, {1, 1, 1}, 0.25f},            // radius 0.25 along z
        {"capsule stretched", 2, {1, 2, 1}, 2.f},
    };
    float x = -8.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // x grows before it is used, giving −5, −2, 1, 4 and 7. Earlier bodies stay in the scene,
        // so each needs its own spot.
        GameObject& go = object(c.name, {x += 3.f, 4, 0});
        go.transform().setLocalScale(c.scale);
        if (c.kind == 0) go.addComponent<BoxCollider>();
        if (c.kind == 1) go.addComponent<SphereCollider>();
        if (c.kind >= 2) {
            auto& cap = go.addComponent<CapsuleCollider>();
            if (c.kind == 3) {
                cap.setRadius(0.25f);
                cap.setDirection(CapsuleCollider::Z);
            }
        }
        Rigidbody& rb = go.addComponent<Rigidbody>();
        // Keeps a capsule from toppling, which would change its resting height.
        rb.setConstraints(RigidbodyConstraints::FreezeRotation);
        EXPECT_NEAR(restingHeight(rb), c.height, 0.02f);
    }
}

TEST_F(ShapeTest, BallRollsOverATriangleMeshWithoutCatchingOnItsEdges) {
    grid(40, 1.f);
    Rigidbody& ball = sphereBody("wheel", {-15, 0.33f, 0.3f}, 0.33f);
    ball.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // Rolling needs about 30 rad/s (10 / 0.33), so the cap has to lie above that.
    ball.setMaxAngularVelocity(100.f);
    ball.setAngularDrag(0.f);
    steps(10);
    ball.setVelocity({10, 0, 0});
    // Turning at this rate moves the lowest point back at 10 m/s, which cancels the forward speed,
    // so the ball starts without slipping.
    ball.setAngularVelocity({0, 0, -10 / 0.33f});   // rolling
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        world.step();
        lowest = std::min(lowest, ball.transform().position().y);
        highest = std::max(highest, ball.transform().position().y);
    }
    // 2.4 s at 10 m/s is 24 m, from x −15 to about 9, still well within the grid's edge at 20.
    EXPECT_GT(ball.transform().position().x, 5.f);
    EXPECT_LT(highest - lowest, 0.01f);   // no hop at the triangles' edges
    EXPECT_NEAR(lowest, 0.33f, 0.02f);
}

TEST_F(ShapeTest, FastSmallBodyDoesNotTunnelThroughThinGroundWithContinuousDetection) {
    grid(4, 5.f);
    Rigidbody& ball = sphereBody("wheel", {0, 3, 0}, 0.2f);
    ball.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    ball.setVelocity({0, -60, 0});   // 1.2 m per step, six radii
    // The ball reaches the ground in the third step; had it slipped through, it would end far
    // below zero.
    steps(30);
    EXPECT_GT(ball.transform().position().y, 0.f);
}

TEST_F(ShapeTest, ConvexMeshCollidesAsItsHullAndDynamicBodiesTreatMeshesAsHulls) {
    staticBox();
    // A dynamic body must use the hull even with convex off, so both runs expect the same height.
    for (bool convex : {true, false}) {
        SCOPED_TRACE(convex);
        GameObject& go = object(convex ? "hull" : "mesh", {convex ? -2.f : 2.f, 3, 0});
        auto& m = go.addComponent<MeshCollider>();
        m.setConvex(convex);
        // These four triangles cover only the two faces across z. The bottom face the body rests
        // on comes from the hull alone.
        std::vector<uint32_t> idx{0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};   // any triangles over the cube's corners
        ASSERT_TRUE(m.setTriangles(cubePoints(0.5f), idx));
        Rigidbody& rb = go.addComponent<Rigidbody>();
        rb.setConstraints(RigidbodyConstraints::FreezeRotation);
        EXPECT_NEAR(restingHeight(rb), 0.5f, 0.03f);
    }
}

TEST_F(ShapeTest, MeshTrianglesAreCheckedAndAnEmptyMeshCollidesWithNothing) {
    auto& m = object("mesh", glm::vec3(0.f)).addComponent<MeshCollider>();
    std::string error;
    EXPECT_FALSE(m.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, &error));
    EXPECT_NE(error.find("not a whole number of triangles"), std::string::npos) << error;
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(m.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, &error));
    EXPECT_NE(error.find("index 3"), std::string::npos) << error;
    // A refused call must leave no vertices behind; the fall below relies on the mesh still being
    // empty.
    EXPECT_TRUE(m.vertices().empty());
    Rigidbody& ball = sphereBody("ball", {0, 1, 0});
    steps(30);
    EXPECT_LT(ball.transform().position().y, 0.f);   // fell through the empty mesh
}

TEST_F(ShapeTest, ResizingAColliderReshapesItsBody) {
    staticBox();
    Rigidbody& rb = sphereBody("ball", {0, 0.5f, 0});
    steps(20);
    // The centre is at 0.5, so the grown ball starts half a metre deep in the ground and has to be
    // pushed up to y 1.
    rb.gameObject().getComponent<SphereCollider>()->setRadius(1.f);
    steps(60);
    EXPECT_NEAR(rb.transform().position().y, 1.f, 0.02f);
    // Scale multiplies the radius set above: 1 × 2 puts the centre at 2.
    rb.transform().setLocalScale(glm::vec3(2.f));
    steps(60);
    EXPECT_NEAR(rb.transform().position().y, 2.f, 0.02f);
}

}  // namespace
