// Physics components read from templates.
#include "PhysicsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/template/Template.h"

using namespace physics_test;

namespace {

// A kinematic rig with a weight hanging from it on a sprung slider, and a one-triangle floor.
const char* kRig = R"({
  "name": "rig",
  "components": [
    { "type": "Rigidbody", "mass": 3, "isKinematic": true, "interpolation": "Interpolate",
      "constraints": ["FreezePositionX", "FreezeRotation"] },
    { "type": "BoxCollider", "size": [1, 0.2, 1], "center": [0, 0.5, 0] }
  ],
  "children": [
    { "name": "weight", "position": [0, -1, 0], "components": [
      { "type": "Rigidbody", "mass": 2, "collisionDetection": "Continuous" },
      { "type": "SphereCollider", "radius": 0.2 },
      { "type": "ConfigurableJoint", "connectedBody": "",
        "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked",
        "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Locked",
        "linearLimitSpring": { "spring": 200, "damper": 40 } } ] },
    { "name": "floor", "position": [0, -3, 0], "components": [
      { "type": "MeshCollider", "vertices": [-5, 0, -5, 5, 0, -5, 0, 0, 5], "indices": [0, 2, 1] } ] }
  ]
})";

// Registration happens in the constructor, so the component types are known before a test body
// first calls the parser.
struct PhysicsTemplateTest : PhysicsFixture {
    PhysicsTemplateTest() { registerPhysicsComponents(); }
};

TEST_F(PhysicsTemplateTest, CopiesOfATemplateEachJointToTheirOwnBody) {
    std::string error;
    auto tpl = TemplateLoader::parse(kRig, "rig.prefab.json", &error);
    ASSERT_TRUE(tpl) << error;
    // Both copies start at y 5, so each weight, placed at -1 under its rig, starts at y 4. They
    // stand 10 apart in x, which makes a joint tied to the wrong rig show up as a wrong position.
    GameObject& a = scene.instantiate(tpl->root(), {0, 5, 0}, glm::quat(1, 0, 0, 0));
    GameObject& b = scene.instantiate(tpl->root(), {10, 5, 0}, glm::quat(1, 0, 0, 0));
    auto* jb = b.transform().find("weight")->gameObject().getComponent<ConfigurableJoint>();
    ASSERT_TRUE(jb);
    // The second copy is the one checked: a reference still pointing into the template or at the
    // first copy would differ from b's own body.
    EXPECT_TRUE(jb->connectedBody.get() == b.getComponent<Rigidbody>());
    EXPECT_EQ(b.getComponent<Rigidbody>()->constraints(),
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    // Time for the slider to come to rest. With mass 2 and spring 200, the damper of 40 is the
    // critical value, 2 * sqrt(2 * 200) = 40, so the weight settles without swinging.
    steps(300);
    for (GameObject* rig : {&a, &b}) {
        Transform& weight = *rig->transform().find("weight");
        // At rest the spring carries the weight: the sag is m * g / k = 2 * 9.81 / 200 = 0.0981,
        // so y ends near 3.9019. The rig is kinematic and stays at 5.
        EXPECT_NEAR(weight.position().y, 4.f - 2 * 9.81f / 200, 2e-3f) << rig->transform().position().x;
        EXPECT_NEAR(weight.position().x, rig->transform().position().x, 1e-4f);
    }
    RaycastHit hit;
    // Straight down the middle the box comes first: its centre is at 5.5 and its half height is
    // 0.1, so the ray meets it at 5.6, above the weight and the floor.
    ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, 20.f, ~0u, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "rig");
    // At x 1 the ray passes the box (half width 0.5) and the weight (radius 0.2). The floor
    // triangle is 2.5 wide to either side at z 0, so it is still hit there.
    ASSERT_TRUE(world.raycast({1, 10, 0}, {0, -1, 0}, 20.f, ~0u, hit));
    // The floor hangs under the rig, so it is part of the rig's body.
    EXPECT_EQ(hit.collider->gameObject().name(), "floor");
    EXPECT_TRUE(hit.rigidbody.get() == a.getComponent<Rigidbody>());
    // The rig's 5 plus the floor's local -3 gives 2.
    EXPECT_NEAR(hit.point.y, 2.f, 1e-4f);
}

TEST_F(PhysicsTemplateTest, FaultsNameTheObjectAndTheField) {
    struct Case {
        const char* component;
        // A fragment to look for, not the whole message, so the wording around it may change.
        const char* says;
    };
    // "plain" exists but has no components, which separates a path that leads nowhere from one
    // that leads to an object without a body. In the first mesh, six numbers make two vertices, so
    // indices 0 and 1 pass and the 2 in place 2 is the one refused.
    const Case cases[] = {
        {R"({ "type": "BoxCollider", "sizee": [1, 1, 1] })", "field \"sizee\": unknown field"},
        {R"({ "type": "SphereCollider", "radius": "big" })", "field \"radius\": expected a number"},
        {R"({ "type": "Rigidbody", "constraints": ["FreezeEverything"] })", "unknown constraint \"FreezeEverything\""},
        {R"({ "type": "Rigidbody", "interpolation": "Smooth" })", "expected one of None, Interpolate"},
        {R"({ "type": "ConfigurableJoint", "xMotion": "Loose" })", "expected one of Locked, Limited, Free"},
        {R"({ "type": "ConfigurableJoint", "linearLimit": { "limit": 1, "spring": 2 } })",
         "field \"linearLimit.spring\": unknown field"},
        {R"({ "type": "HingeJoint", "connectedBody": "nowhere" })", "no object at path \"nowhere\""},
        {R"({ "type": "HingeJoint", "connectedBody": "plain" })", "object at \"plain\" has no Rigidbody"},
        {R"({ "type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0], "indices": [0, 1, 2] })", "index 2 at 2 is past the 2 vertices"},
        {R"({ "type": "MeshCollider", "vertices": [0, 0], "indices": [0] })", "three per vertex"},
        {R"({ "type": "BoxCollider", "material": "Scene/Physics/none" })", "missing resource \"Scene/Physics/none\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The case's component goes in after a Rigidbody, so a joint under test already has a body
        // of its own beside it. "plain" is a sibling of "part", there for the connectedBody paths.
        std::string text = std::string(R"({ "name": "root", "children": [ { "name": "plain" },
            { "name": "part", "components": [ { "type": "Rigidbody" }, )") + c.component + "] } ] }";
        std::string error;
        EXPECT_FALSE(TemplateLoader::parse(text, "bad.prefab.json", &error));
        // The message must lead an author to the spot: the fault itself, the file name given to
        // parse, and the object's path from the root.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("bad.prefab.json"), std::string::npos) << error;
        EXPECT_NE(error.find("root/part"), std::string::npos) << error;
    }
}

}  // namespace
