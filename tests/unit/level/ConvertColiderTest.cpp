/*
 * Tests how a placed object's rough collider is swapped for a better shape chosen by its object
 * code: a copied collision template, a fixed box or a sphere fitted to the mesh. The fixture
 * builds small templates in a scene of their own and places instances in the active scene; its
 * tests call convertCollider with a code and look at the components and children left behind. Two
 * separate physics materials, one on the placed colliders and one on the converter, show what the
 * conversion has touched. The last two tests use no scene: they check the code table against
 * itself, the behaviour codes and the level generator's Python list.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "level/ConvertColider.h"
#include "level/GlobalDefine.h"
#include "level/ObjectCodes.h"

using namespace eng;

namespace {

class ConvertColiderTest : public ::testing::Test {
protected:
    // The scene manager is one instance shared by the whole process, so it is reset before
    // anything is created in the active scene. The templates live in a member scene, which is new
    // for every test because gtest builds a fresh fixture each time.
    void SetUp() override {
        SceneManager::instance().resetForTests();
        templates_.setDormant(true);
        GameObject& holder = activeScene().createObject("converCollider");
        conv = &holder.addComponent<ConvertColider>();
        conv->sceneMaterial = std::make_shared<PhysicMaterial>();
        conv->sceneMaterial->name = "conversion";
        normal = std::make_shared<PhysicMaterial>();
        normal->name = "sceneNormal";
        // The box counts feed the later checks. A converted "gt-b" must end with 2 colliders, and
        // a "car-a" with one wheel with 1 + 2 = 3.
        conv->cf_gtb_collider = &collisionTemplate("cf_gtb_collider", 2);
        conv->cf_sjtb_collider = &collisionTemplate("cf_sjtb_collider", 1);
        conv->cf_sntt_collider = &collisionTemplate("cf_sntt_collider", 1);
        conv->car_a_collider = &collisionTemplate("car_a_collider", 2);
    }
    void TearDown() override { SceneManager::instance().resetForTests(); }

    // A collision template: a root holding `boxes` children with one box collider each.
    GameObject& collisionTemplate(const char* name, int boxes) {
        // The root carries no collider itself, so the number of colliders found under a copy
        // equals `boxes`.
        GameObject& root = templates_.createObject(name);
        for (int i = 0; i < boxes; ++i) {
            GameObject& c = templates_.createObject(std::string(name) + "_" + std::to_string(i), &root.transform());
            // Each box is 0.5 high and sits 0.5 above the one before, so they stack without
            // overlapping: box 0 spans -0.25 to 0.25 and box 1 spans 0.25 to 0.75.
            c.transform().setLocalPosition({0.f, 0.5f * i, 0.f});
            c.addComponent<BoxCollider>().setSize({1.f, 0.5f, 2.f});
        }
        return root;
    }

    // A placed instance with a rough collider as it comes from its object template.
    GameObject& placed(const std::string& name, glm::vec3 pos = {0, 0, 0}) {
        GameObject& go = activeScene().createObject(name);
        go.transform().setPosition(pos);
        // The tilt and the scale of 2 keep the instance away from the identity pose. A template
        // copy that did not take on its parent's rotation or scale would then fail the
        // comparisons.
        go.transform().setRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)));
        go.transform().setLocalScale({2.f, 2.f, 2.f});
        // This box is the first collider on the object, which the test of the first-collider rule
        // depends on. Its material is a different object from conv->sceneMaterial, so comparing
        // the shared pointers tells a converted collider from an untouched one.
        go.addComponent<BoxCollider>().setSharedMaterial(normal);
        return go;
    }

    // Counts through the whole hierarchy. The boxes of a template copy sit two levels below the
    // instance, under the copy's root, and still have to be found.
    static int colliderCount(GameObject& go) {
        return static_cast<int>(go.getComponentsInChildren<Collider>(true).size());
    }

    Scene templates_{"collision templates"};
    // Points to a component owned by the active scene, so it is valid only until the reset in
    // TearDown.
    ConvertColider* conv = nullptr;
    std::shared_ptr<PhysicMaterial> normal;
};

TEST_F(ConvertColiderTest, SharedTemplateServesBothCodesAtTheInstancesPose) {
    // Two codes share one template. The code is handed to convertCollider separately, so the
    // "|3|1" parameters in the second name take no part in the lookup here.
    for (const char* name : {"gt-b_lying", "cf-gtb_1|3|1"}) {
        SCOPED_TRACE(name);
        GameObject& go = placed(name, {0.f, 1.f, 40.f});
        conv->convertCollider(name == std::string("gt-b_lying") ? "gt-b" : "cf-gtb", go);
        EXPECT_EQ(go.getComponent<Collider>(), nullptr);   // its own collider is gone
        ASSERT_EQ(go.transform().childCount(), 1);
        Transform& copy = *go.transform().child(0);
        EXPECT_EQ(copy.gameObject().name(), "cf_gtb_collider");
        EXPECT_NEAR(glm::length(copy.position() - go.transform().position()), 0.f, 1e-5f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(copy.rotation(), go.transform().rotation())), 1.f, 1e-5f);
        // The copy keeps a local scale of 1 and gets its size from the parent's 2, so a template
        // box of 1 x 0.5 x 2 covers 2 x 1 x 4 in the world.
        EXPECT_EQ(copy.localScale(), glm::vec3(1.f));
        EXPECT_EQ(copy.lossyScale(), glm::vec3(2.f));   // takes on the instance's scale
        EXPECT_EQ(colliderCount(go), 2);
    }
}

// The wheel's sphere is neither made nor removed by the conversion, yet it must change from
// `normal` to the conversion material. The material is therefore applied over the object's whole
// hierarchy and not just to the new shape, while a code without a conversion must leave even the
// material alone.
TEST_F(ConvertColiderTest, EveryColliderOfAConvertedObjectEndsWithTheConversionMaterial) {
    GameObject& car = placed("car-a_1");
    GameObject& wheel = activeScene().createObject("wheel", &car.transform());
    wheel.addComponent<SphereCollider>().setSharedMaterial(normal);
    conv->convertCollider("car-a", car);
    auto colliders = car.getComponentsInChildren<Collider>(true);
    ASSERT_EQ(colliders.size(), 3u);   // the wheel's and the template copy's two
    for (Collider* c : colliders) EXPECT_EQ(c->sharedMaterial(), conv->sceneMaterial);

    // Scenery without a conversion keeps everything it had.
    GameObject& scenery = placed("w-a_1");
    conv->convertCollider("w-a", scenery);
    ASSERT_NE(scenery.getComponent<Collider>(), nullptr);
    EXPECT_EQ(scenery.getComponent<Collider>()->sharedMaterial(), normal);
    EXPECT_EQ(scenery.transform().childCount(), 0);
}

// The order of adding decides which collider goes: placed() adds the box first and the test adds
// the mesh collider second. The box is removed, and the mesh collider stays but takes the
// conversion material.
TEST_F(ConvertColiderTest, OnlyTheFirstColliderIsReplaced) {
    // The template's own collider comes first; a suffix mesh collider added after it stays.
    GameObject& go = placed("car-a_1_meshCollider");
    go.addComponent<MeshCollider>();
    conv->convertCollider("car-a", go);
    EXPECT_EQ(go.getComponent<BoxCollider>(), nullptr);
    ASSERT_NE(go.getComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(go.getComponent<MeshCollider>()->sharedMaterial(), conv->sceneMaterial);
}

// Centre and size are in the instance's local units. With the scale of 2 from placed(), the
// cf-sjta box of 2.85 x 3.38 x 0.22 covers 5.7 x 6.76 x 0.44 in the world, but the component must
// still hold the unscaled numbers.
TEST_F(ConvertColiderTest, FixedBoxesInTheInstancesUnits) {
    struct Case {
        const char* code;
        glm::vec3 centre, size;
    } cases[] = {{"cf-jzx", {0, 0, -25.7f}, {6.4f, 14.2f, 6}}, {"cf-sjta", {0, 0, -0.4f}, {2.85f, 3.38f, 0.22f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GameObject& go = placed(std::string(c.code) + "_1");
        conv->convertCollider(c.code, go);
        auto boxes = go.getComponents<BoxCollider>();
        // Exactly one box may remain. Two would mean that the rough box had been left beside the
        // fixed one.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->center(), c.centre);
        EXPECT_EQ(boxes[0]->size(), c.size);
        EXPECT_EQ(boxes[0]->sharedMaterial(), conv->sceneMaterial);
    }
}

// The lift's root has no collider of its own, so the conversion has to work on its children.
// Platform and frame are built alike apart from their names, so the name alone decides which one
// is converted. A platform gets two things: a fixed box on itself and a template copy as its
// child.
TEST_F(ConvertColiderTest, LiftCagesConvertOnlyTheirPlatforms) {
    GameObject& lift = activeScene().createObject("cf-sjtb_1");
    GameObject& platform = activeScene().createObject("sjt-b_platform", &lift.transform());
    platform.addComponent<MeshCollider>();
    GameObject& frame = activeScene().createObject("frame", &lift.transform());
    frame.addComponent<MeshCollider>();
    conv->convertCollider("cf-sjtb", lift);
    auto box = platform.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(platform.getComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(box->center(), glm::vec3(0, 0, -1.17f));
    EXPECT_EQ(box->size(), glm::vec3(2.247f, 3.9f, 0.3f));
    ASSERT_EQ(platform.transform().childCount(), 1);
    EXPECT_EQ(platform.transform().child(0)->gameObject().name(), "cf_sjtb_collider");
    EXPECT_NE(frame.getComponent<MeshCollider>(), nullptr);   // not a platform: kept
    // The frame keeps its mesh collider but not its material: being kept as a shape does not
    // exempt a collider from the conversion material.
    for (Collider* c : lift.getComponentsInChildren<Collider>(true)) EXPECT_EQ(c->sharedMaterial(), conv->sceneMaterial);
}

// Unlike a lift platform, the plate is given only the template copy. The weight hangs under the
// same root and must keep its box.
TEST_F(ConvertColiderTest, SeesawPlateGetsItsTemplate) {
    GameObject& seesaw = activeScene().createObject("cf-sntt_1");
    GameObject& plate = activeScene().createObject("cf-ttd_plate", &seesaw.transform());
    plate.addComponent<MeshCollider>();
    GameObject& weight = activeScene().createObject("cf-sna_weight", &seesaw.transform());
    weight.addComponent<BoxCollider>();
    conv->convertCollider("cf-sntt", seesaw);
    EXPECT_EQ(plate.getComponent<MeshCollider>(), nullptr);
    ASSERT_EQ(plate.transform().childCount(), 1);
    EXPECT_EQ(plate.transform().child(0)->gameObject().name(), "cf_sntt_collider");
    EXPECT_NE(weight.getComponent<BoxCollider>(), nullptr);
}

// The radius is half the mesh's longest side: sides of 1, 1 and 3 give 3 / 2 = 1.5. The drum's
// scale of 2 is not part of the number, since the radius is in local units.
TEST_F(ConvertColiderTest, SpheresFitTheMesh) {
    GameObject& drum = placed("gt-a_1");
    auto& r = drum.addComponent<MeshRenderer>();
    r.setSharedMesh(MeshBuilder::box({1.f, 1.f, 3.f}));
    conv->convertCollider("gt-a", drum);
    EXPECT_EQ(drum.getComponent<BoxCollider>(), nullptr);
    auto* s = drum.getComponent<SphereCollider>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->radius(), 1.5f);
    EXPECT_EQ(s->sharedMaterial(), conv->sceneMaterial);
}

// Near misses must not convert: "gt-bb" is longer than a real code, "car" is the start of one, and
// the other two still carry parameters or a "_" part. In each case the rough box has to stay, with
// no child added.
TEST_F(ConvertColiderTest, CodesMatchExactly) {
    for (const char* code : {"gt-bb", "car", "cf-gtb|1", "xz-a_1"}) {
        SCOPED_TRACE(code);
        GameObject& go = placed(code);
        conv->convertCollider(code, go);
        EXPECT_NE(go.getComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(go.transform().childCount(), 0);
    }
}

// The code table: one row per code, every behaviour code of the format has its behaviour, and
// a conversion always leaves a shape in place of the collider it removes.
TEST(ObjectCodes, OneRowPerCodeWithBehaviourAndShape) {
    std::set<std::string_view> seen;
    for (const ObjectCode& row : ObjectCodes::all()) {
        SCOPED_TRACE(std::string(row.code));
        // insert() reports false in `second` when the code is already in the set, which is how a
        // repeated row shows up.
        EXPECT_TRUE(seen.insert(row.code).second) << "a second row";
        // Comparing addresses proves that find() returns the row in the table itself. With two
        // rows of one code, at least one of them could not be found this way.
        EXPECT_EQ(ObjectCodes::find(row.code), &row);
        EXPECT_TRUE(row.make || row.collider.converts) << "a row that does nothing";
        if (row.collider.converts) {
            EXPECT_TRUE(row.collider.shape != ColliderRule::Shape::None || row.collider.collisionTemplate)
                << "the collider is removed and nothing takes its place";
        }
        if (const char* tpl = row.collider.collisionTemplate) {
            // The row names its template as text, and templateField must know that name. A
            // misspelt name gives null here.
            EXPECT_NE(ConvertColider::templateField(tpl), nullptr) << "no collision template " << tpl;
        }
    }
    // The other direction: rows may exist for their collider alone, but a behaviour code must have
    // a row that makes something. The assertion ends the test on a missing row, because the next
    // check dereferences it.
    for (std::string_view code : GlobalDefine::BEHAVIOUR_CODES) {
        const ObjectCode* row = ObjectCodes::find(code);
        ASSERT_NE(row, nullptr) << code;
        EXPECT_NE(row->make, nullptr) << code;
    }
    EXPECT_EQ(ObjectCodes::find("cf-gtb_1"), nullptr) << "the code is the name up to its first \"_\"";
}

// The level generator gives a template the rough collider that its conversion removes, and
// shapes the collision template after the object: its list of whole-object conversions is the
// table's.
TEST(ObjectCodes, TheLevelGeneratorConvertsTheSameCodes) {
    // Runs python3 with tools/level first on its module path and has it print the sorted
    // code=template pairs on one line, so the test needs a python3 that the shell can find.
    const std::string cmd = std::string("python3 -c \"import sys; sys.path.insert(0, '") + RF_SOURCE_DIR +
                            "/tools/level'); import catalogue; "
                            "print(' '.join(sorted(c + '=' + t for c, t in catalogue.CONVERTED.items())))\"";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string generator;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, out)) generator.append(buf, n);
    // pclose waits for the command and returns its status, so a failed import shows up here and
    // not as a puzzling difference between the lists. The output has to be read to its end first.
    ASSERT_EQ(pclose(out), 0) << cmd;
    // The set sorts the pairs as the Python side does, so the two lists can be compared as plain
    // strings. Rows that act on a piece of an object or that have a shape of their own are left
    // out, because the generator lists only whole-object templates.
    std::set<std::string> table;
    for (const ObjectCode& row : ObjectCodes::all())
        if (row.collider.collisionTemplate && !row.collider.piece && row.collider.shape == ColliderRule::Shape::None)
            table.insert(std::string(row.code) + "=" + row.collider.collisionTemplate);
    std::string joined;
    for (const std::string& pair : table) joined += (joined.empty() ? "" : " ") + pair;
    // Python's print ends its line with a newline, so one is added before comparing.
    EXPECT_EQ(joined + "\n", generator) << "tools/level/catalogue.py CONVERTED and src/level/ObjectCodes.cpp differ";
}

}  // namespace
