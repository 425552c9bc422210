/*
 * Builds small levels from files written to a temporary directory and checks what BuildScenes
 * makes of them. The fixture writes prefabs, a terrain and a record list, points Resources at
 * them, wires the race controllers to a Controler and loads the builder's templates. A test then
 * calls sceneBuildInit and inspects the roots, the controllers' lists and the reported problems.
 * The map indices in GameData choose the files, and isRestartScene chooses how much a reset
 * discards, so both must be set before the call that reads them. The last test skips the build and
 * feeds single objects to extraAddPrefabMessage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/CT_Start.h"
#include "core/CheckPointTrigger.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "core/RaceScene.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/StaticBatch.h"
#include "engine/resources/Resources.h"
#include "level/BuildScenes.h"
#include "level/ConvertColider.h"
#include "camera/BaseParticle.h"
#include "camera/CT_Particle.h"
#include "vehicle/BaseBiker.h"
#include "vehicle/CT_Biker.h"
#include "engine/render/ParticleSystem.h"
#include "objects/Bomb.h"
#include "objects/Bouncing.h"
#include "objects/Brige.h"
#include "objects/Concretepipe.h"
#include "objects/CrashPlate.h"
#include "objects/Fan.h"
#include "objects/Fire.h"
#include "objects/JointMoveObj.h"
#include "objects/Lift.h"
#include "objects/MoveObj.h"
#include "objects/MoveObjTrigger.h"
#include "objects/RotateBucket.h"
#include "objects/TriggerBucket.h"
#include "vehicle/BaseMotor.h"
#include "vehicle/CT_Motor.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The size 2, 1, 4 comes back in the first test as the size of the collider added by name suffix,
// so a change here has to be made there too.
const char* kBox = R"({"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2, 1, 4]}, "material": {"kind": "lightmapped"}})";

// Returns one complete JSON object, ready to be passed to markerAt as a child. The marker gets a
// lamp with two parts, one named shang and one named xia.
std::string lamp(const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "children": [{"name": "shang"}, {"name": "xia"}]})";
}

// Builds a marker as JSON text with x fixed at 0. `children` must already be JSON objects joined
// by commas, since it is pasted between the brackets unchecked; when it is empty the key is left
// out altogether.
std::string markerAt(const char* name, float y, float z, const std::string& children = "") {
    std::string s = std::string(R"({"name": ")") + name + R"(", "position": [0, )" + std::to_string(y) + ", " +
                    std::to_string(z) + "]";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

// A small level on disk, built through the real race controllers: two static records (one with
// a suffix collider), one dynamic record, and a terrain with every kind of marker.
class BuildScenesTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Prefabs name their components by type string
    // and the tests look layers up by name, so the registrations and the layer table must exist
    // before anything is loaded.
    static void SetUpTestSuite() {
        registerRenderComponents();
        registerPhysicsComponents();
        RaceScene::installLayers();
    }

    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        // Within one process the path repeats from test to test, so whatever is left there is
        // removed first.
        root = fs::temp_directory_path() / ("rf_build_scenes_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The friction 0.8 identifies this material later: the ice test reads it back from the
        // colliders to tell the normal material from the ice one.
        write("Scene/Physics/sceneNormal.physmat.json", R"({"dynamicFriction": 0.8})");
        write("Scene/Model/gold.prefab.json", R"({"name": "gold", "components": [{"type": "SphereCollider", "isTrigger": true}]})");
        // The template is a trigger on purpose. The walls at the start and the goal are made from
        // it and must be solid, so a wall whose isTrigger is false proves that the builder
        // switched the flag.
        write("Scene/Model/baseCubeTrigger.prefab.json",
              R"({"name": "baseCubeTrigger", "scale": [10, 60, 1], "components": [{"type": "BoxCollider", "isTrigger": true}]})");
        write("Scene/Model/basePipeTrigger.prefab.json", R"({"name": "basePipeTrigger", "components": [{"type": "BoxCollider", "isTrigger": true}]})");
        write("Scene/Materials/huoyan.mat.json", R"({"kind": "additive"})");
        for (const char* glow : {"RedFlare", "GreenFlare"})
            write(std::string("Scene/Particle/") + glow + ".prefab.json",
                  std::string(R"({"name": ")") + glow + R"(", "components": [{"type": "LensFlare"}]})");
        const std::string daoju = "Scene/DecomposeScene/prefabs/daoju/daoju/";
        write(daoju + "w-a_1.prefab.json", std::string(R"({"name": "w-a_1", "components": [)") + kBox + "]}");
        // The object inside is called xz-b while the record and the file are called
        // xz-b_1_boxCollider. The tests find the group under the longer name, so a group takes its
        // name from the record and not from the prefab.
        write(daoju + "xz-b_1_boxCollider.prefab.json", std::string(R"({"name": "xz-b", "components": [)") + kBox + "]}");
        write(daoju + "cf-hq_1.prefab.json", std::string(R"({"name": "cf-hq_1", "components": [)") + kBox + "]}");
        write(daoju + "cf-zz_1.prefab.json", std::string(R"({"name": "cf-zz_1", "components": [)") + kBox +
                                                 R"(, {"type": "Rigidbody", "isKinematic": true}]})");
        // The flare below bounds is what the builder keeps as boundsFlare. Tests that move to
        // another level write a base file of their own with the same two nested children.
        write("Scene/DecomposeScene/prefabs/scene/base_1.prefab.json",
              R"({"name": "base_1", "children": [{"name": "bounds", "children": [{"name": "flare"}]}]})");
        // The coins stand at z 60, 30, 90 and the checkpoints at z 150, 80, out of order on
        // purpose: only then do the checks on coinList and checkPointList show that the builder
        // sorts by z.
        std::string terrain = R"({"name": "motor0_1", "children": [
            {"name": "dimian", "children": [{"name": "dimian_0", "components": [{"type": "MeshRenderer",
                "mesh": {"shape": "groundStrip", "points": [[1, -20], [1, 320]], "width": 8}}]}]},
            {"name": "tiankong", "children": [{"name": "cloud"}]},
            {"name": "unMesh"},)" +
            markerAt("start", 1, 20, lamp("startLight")) + "," + markerAt("end", 1, 300) + "," +
            markerAt("sign_a", 1, 150, lamp("checkLight")) + "," + markerAt("sign_b", 1, 80, lamp("checkLight")) + "," +
            markerAt("coin", 2, 60) + "," + markerAt("coin", 2, 30) + "," + markerAt("coin", 2, 90) + "," +
            markerAt("brakeTrigger", 1, 40) + "]}";
        write("Scene/DecomposeScene/prefabs/scene/motor0_1.prefab.json", terrain);
        // One entry for the first ground piece: lightmap index 1, then the four scale and offset
        // values 0.5, 0.25, 0.125, 0, which the ground test expects on the piece's renderer.
        write("Scene/LightMap/Ground/0_1_txt.txt", "1:0.5:0.25:0.125:0;");
        writeLevel(2, 1);
        Resources::setRoot(root);
        Resources::clearCache();
        SceneManager::instance().resetForTests();
        // The pair 0 and 1 selects motor0_1 for the terrain and the records, 0_1 for the ground
        // lightmap and base_1 for the surroundings. These are globals that outlive a test, so they
        // are set afresh for each one.
        GameData::bigMapIndex = 0;
        GameData::smallMapIndex = 1;
        GameData::isRestartScene = 0;

        // Fetched only after resetForTests, so that the controllers are created in the new scene
        // and not in one left from the test before.
        Scene& s = activeScene();
        hub = &s.createObject("Controler").addComponent<Controler>();
        hub->ct_start = &s.createObject("CT_Start").addComponent<CT_Start>();
        hub->ct_end = &s.createObject("CT_End").addComponent<CT_End>();
        // The link runs both ways: the hub points to the controller and the controller back to the
        // hub. A controller added to this fixture needs both ends set before a build or a reset
        // uses them.
        hub->ct_end->controler = hub;
        hub->ct_checkPoint = &s.createObject("CT_CheckPoint").addComponent<CT_CheckPoint>();
        hub->ct_checkPoint->controler = hub;
        hub->ct_coin = &s.createObject("CT_Coin").addComponent<CT_Coin>();
        game = &s.createObject("CT_Game").addComponent<CT_Game>();
        game->controler = hub;
        game->setEnabled(false);   // the race flow is not under test
        hub->ct_game = game;
        builder = &s.createObject("BuildScenes").addComponent<BuildScenes>();
        builder->ct_game = game;
        // Needs the prefab and material files written above and the root already set. A fatal
        // failure here makes GoogleTest skip the test body, while TearDown still runs and removes
        // the directory.
        ASSERT_TRUE(builder->loadTemplates());
    }

    // The scene goes first, then the cache, then the files. bigMapIndex is not restored here;
    // SetUp sets it to 0 before the next test of this fixture.
    void TearDown() override {
        SceneManager::instance().resetForTests();
        Resources::clearCache();
        GameData::smallMapIndex = 0;
        GameData::isRestartScene = 0;
        fs::remove_all(root);
    }

    // Creates missing parent folders and replaces a file that already exists, which lets a test
    // change a level between two builds. The temporary stream closes at the end of the statement,
    // so the text is on disk before the next read.
    void write(const std::string& rel, const std::string& text) {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // `statics` static w-a instances (15 values each), `dynamics` dynamic ones (10 values).
    void writeLevel(int statics, int dynamics, const std::string& extra = "") {
        std::string t = "w-a_1:";
        // The 15 values are position (3), rotation (4), scale (3), lightmap index (1) and lightmap
        // scale and offset (4). With `statics` at 2 the walls stand at z 100 and 110; the goal
        // test depends on that step of 10.
        for (int i = 0; i < statics; ++i) t += "0;0.5;" + std::to_string(100 + 10 * i) + ";0;0;0;1;1;1;1;1;0.25;0.25;0.5;0.5;";
        t += "^xz-b_1_boxCollider:0;0.5;200;0;0;0;1;2;2;2;0;0.1;0.1;0;0;^cf-zz_1|3:";
        // Ten values only, position, rotation and scale, because a dynamic object carries no
        // lightmap data. The first mover stands at z 250, each further one 5 later.
        for (int i = 0; i < dynamics; ++i) t += "0;3;" + std::to_string(250 + 5 * i) + ";0;0;0;1;1;1;1;";
        // The three fixture records come first, so the first record in `extra` is record 4 in a
        // problem message. Dropping the cache makes the next build read the new text.
        write("Scene/DecomposeScene/txt/motor0_1.txt", t + "^" + extra);
        Resources::clearCache();
    }
    // As the loading screen does: the mode is chosen first, then the race resets.
    void restart(int mode) {
        GameData::isRestartScene = mode;
        // The coin, checkpoint, start and goal controllers hold objects of the level, so they are
        // reset along with the builder. After a restart and a rebuild the lists again hold 3 coins
        // and 2 checkpoints, with nothing left over from the first build.
        hub->ct_start->reset();
        hub->ct_end->reset();
        hub->ct_checkPoint->reset();
        hub->ct_coin->reset();
        builder->reset();
    }
    // Returns null when no child has that name. Tests that use the result without checking it rely
    // on the record having been built, so a missing group there ends in a crash and not in a
    // failed expectation.
    GameObject* group(GameObject& rootObj, const char* name) {
        Transform* t = rootObj.transform().find(name);
        return t ? &t->gameObject() : nullptr;
    }

    fs::path root;
    // These point at components owned by the scene, and resetForTests in TearDown ends their life.
    // GoogleTest creates a new fixture object for each test, so the stale values are not carried
    // over.
    Controler* hub = nullptr;
    CT_Game* game = nullptr;
    BuildScenes* builder = nullptr;
};

TEST_F(BuildScenesTest, BuildsWithTheStartAtTheOriginAndTheStaticSplit) {
    ASSERT_TRUE(builder->sceneBuildInit());
    // Adds one failure per problem and goes on, so a broken fixture file shows all its messages at
    // once and not just the first.
    for (const LevelProblem& p : builder->problems) ADD_FAILURE() << p.text();
    ASSERT_TRUE(hub->ct_start->startTransform);
    // The start is authored at y 1, z 20 and must end up at the origin. The whole level moves by
    // the same amount, which is why expected positions in these tests are the authored ones less 1
    // in y and less 20 in z.
    EXPECT_NEAR(glm::length(hub->ct_start->startTransform->transform().position()), 0.f, 1e-4f);

    GameObject& st = *builder->sceneStaticRootCombine;
    GameObject& dyn = *builder->sceneRootUnCombine;
    EXPECT_EQ(st.name(), "motor0_1_stattcCombineMesh");
    EXPECT_EQ(dyn.name(), "motor0_1_unCombiineMesh");
    EXPECT_EQ(builder->parent->name(), "sceneParent");
    EXPECT_EQ(st.transform().parent(), &builder->parent->transform());

    GameObject* walls = group(st, "w-a_1");
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->transform().childCount(), 2);
    GameObject& wall = walls->transform().child(0)->gameObject();
    EXPECT_EQ(wall.name(), "w-a_1");
    EXPECT_EQ(wall.getComponent<MeshRenderer>()->lightmapIndex, 1);
    EXPECT_EQ(wall.getComponent<MeshRenderer>()->lightmapScaleOffset, glm::vec4(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(wall.layer(), Layers::nameToLayer(Layer::BAKED_OBJ));
    // Placed relative to the start: authored z 100, start at z 20.
    EXPECT_NEAR(wall.transform().position().z, 80.f, 1e-4f);
    EXPECT_NEAR(wall.transform().position().y, -0.5f, 1e-4f);

    GameObject& crate = group(st, "xz-b_1_boxCollider")->transform().child(0)->gameObject();
    auto* box = crate.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);   // the name suffix
    // The record scales this crate by 2 on each axis, yet the size stays 2, 1, 4: the collider is
    // measured in the mesh's own units and the transform does the scaling.
    EXPECT_EQ(box->size(), glm::vec3(2, 1, 4));
    EXPECT_EQ(box->sharedMaterial(), builder->sceneNormalPhysicsMaterial);

    GameObject* movers = group(dyn, "cf-zz_1");
    ASSERT_NE(movers, nullptr);   // "cf": dynamic
    // The part after the bar stays in the instance's name but not in the group's: record cf-zz_1|3
    // is filed under cf-zz_1. Code that looks a group up must therefore use the name without the
    // bar.
    EXPECT_EQ(movers->transform().child(0)->gameObject().name(), "cf-zz_1|3");
    EXPECT_EQ(movers->transform().child(0)->gameObject().getComponent<MeshRenderer>()->lightmapIndex, -1);

    EXPECT_NE(group(st, "terrain"), nullptr);
    // These markers sit under the dynamic root, so a restart throws them away and the terrain's
    // markers have to be read again. That is what the restart test below relies on.
    EXPECT_NE(group(dyn, "start"), nullptr);
    EXPECT_NE(group(dyn, "unMesh"), nullptr);
    EXPECT_NE(group(dyn, "brakeTrigger"), nullptr);
    EXPECT_EQ(hub->ct_end->endTransform->transform().parent(), &st.transform());   // the goal joins the static part
    EXPECT_NE(st.getComponent<StaticBatch>(), nullptr);
}

TEST_F(BuildScenesTest, MarkersBecomeSortedCoinsCheckpointsAndTheGround) {
    ASSERT_TRUE(builder->sceneBuildInit());
    auto& coins = hub->ct_coin->coinList;
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_LT(coins[0]->transform().position().z, coins[1]->transform().position().z);
    EXPECT_LT(coins[1]->transform().position().z, coins[2]->transform().position().z);
    // The marker itself must not draw anything; the visible coin is its single child, copied from
    // the gold template. A second child would mean that the same marker had been filled twice.
    EXPECT_EQ(coins[0]->getComponent<MeshRenderer>(), nullptr);
    ASSERT_EQ(coins[0]->transform().childCount(), 1);   // the coin copy
    auto& checks = hub->ct_checkPoint->checkPointList;
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0]->name(), "sign_b");   // z 80 before z 150
    EXPECT_EQ(checks[1]->name(), "sign_a");

    ASSERT_TRUE(builder->ground);
    EXPECT_EQ(builder->ground->name(), "dimian");
    GameObject& piece = builder->ground->transform().child(0)->gameObject();
    EXPECT_NE(piece.getComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(piece.getComponent<MeshRenderer>()->lightmapIndex, 1);
    EXPECT_EQ(piece.getComponent<MeshRenderer>()->lightmapScaleOffset, glm::vec4(0.5f, 0.25f, 0.125f, 0.f));
    EXPECT_EQ(piece.layer(), Layers::nameToLayer(Layer::BAKED_OBJ));

    GameObject* sky = group(*builder->terrain, "tiankong");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->layer(), Layers::nameToLayer(Layer::SKYBOX));
    EXPECT_EQ(sky->transform().child(0)->gameObject().layer(), Layers::nameToLayer(Layer::SKYBOX));
    ASSERT_TRUE(builder->boundsFlare);
    // The flare starts hidden. The crash test shows that over() switches it on and that a restart
    // hides it again.
    EXPECT_FALSE(builder->boundsFlare->activeSelf());

    // Solid walls behind the start and after the goal.
    Transform* startWall = hub->ct_start->startTransform->transform().find("baseCubeTrigger");
    ASSERT_NE(startWall, nullptr);
    EXPECT_FALSE(startWall->gameObject().getComponent<BoxCollider>()->isTrigger());
    // The start is at the origin, so its wall stands 12 units behind it.
    EXPECT_NEAR(startWall->position().z, -12.f, 1e-4f);
}

TEST_F(BuildScenesTest, RestartKeepsTheStaticPartAndRebuildsTheDynamicOne) {
    ASSERT_TRUE(builder->sceneBuildInit());
    // A Ref turns false once its object is destroyed, unlike a plain pointer. That lets the test
    // ask after the restart which of these objects survived.
    Ref<GameObject> wall(&group(*builder->sceneStaticRootCombine, "w-a_1")->transform().child(0)->gameObject());
    Ref<GameObject> terrain = builder->terrain;
    Ref<GameObject> mover(&group(*builder->sceneRootUnCombine, "cf-zz_1")->transform().child(0)->gameObject());

    // The file changes: a third static instance and a second dynamic one.
    writeLevel(3, 2);
    restart(1);
    EXPECT_FALSE(mover);   // the dynamic part went with the reset
    ASSERT_TRUE(builder->sceneBuildInit());
    for (const LevelProblem& p : builder->problems) ADD_FAILURE() << p.text();
    EXPECT_TRUE(wall);
    EXPECT_TRUE(terrain);
    // The file now lists three walls, the new one at z 120, but mode 1 keeps the static part as it
    // was built, so the count stays 2. Only the dynamic records are read again.
    EXPECT_EQ(group(*builder->sceneStaticRootCombine, "w-a_1")->transform().childCount(), 2);   // not re-read
    EXPECT_EQ(group(*builder->sceneRootUnCombine, "cf-zz_1")->transform().childCount(), 2);     // re-read
    EXPECT_EQ(hub->ct_coin->coinList.size(), 3u);
    EXPECT_EQ(hub->ct_checkPoint->checkPointList.size(), 2u);
    EXPECT_NEAR(glm::length(hub->ct_start->startTransform->transform().position()), 0.f, 1e-4f);
    // The kept part was already shifted by 20 in the first build. If the rebuild moved it once
    // more, the wall would stand at 60 and slide further with each restart.
    EXPECT_NEAR(wall->transform().position().z, 80.f, 1e-4f);
    // One terrain only: the copy read for its markers is gone.
    int terrains = 0;
    for (GameObject* go : activeScene().objects())
        if (go && go->name() == "terrain") ++terrains;
    EXPECT_EQ(terrains, 1);
}

TEST_F(BuildScenesTest, NextLevelDiscardsEverythingButTheEmptyRoots) {
    ASSERT_TRUE(builder->sceneBuildInit());
    Ref<GameObject> staticRoot = builder->sceneStaticRootCombine;
    Ref<GameObject> wall(&group(*staticRoot, "w-a_1")->transform().child(0)->gameObject());
    // Unlike mode 1, mode 3 also empties the static part. The root objects stay and the next build
    // fills them again, so a Ref to a root remains valid from level to level.
    restart(3);
    EXPECT_FALSE(wall);
    EXPECT_TRUE(staticRoot);
    EXPECT_EQ(staticRoot->transform().childCount(), 0);
    ASSERT_TRUE(builder->sceneBuildInit());
    EXPECT_EQ(builder->sceneStaticRootCombine.get(), staticRoot.get());
    EXPECT_EQ(group(*staticRoot, "w-a_1")->transform().childCount(), 2);
}

TEST_F(BuildScenesTest, BadContentIsReportedAndLeftOut) {
    // Three faulty records, one per kind of error: a value that is no number (x, the third value,
    // reported as value 2 because values count from 0), a name without a prefab, and a list of 3
    // values where 10 are needed. The build still returns true.
    writeLevel(2, 1, "w-a_1:0;1;x^nosuch_1:0;0;0;0;0;0;1;1;1;1^cf-zz_1:0;0;0^");
    ASSERT_TRUE(builder->sceneBuildInit());
    ASSERT_EQ(builder->problems.size(), 3u);
    EXPECT_NE(builder->problems[0].text().find("record 4 'w-a_1': value 2"), std::string::npos) << builder->problems[0].text();
    EXPECT_NE(builder->problems[1].text().find("record 5 'nosuch_1': template"), std::string::npos) << builder->problems[1].text();
    EXPECT_NE(builder->problems[2].text().find("value list: 3 values"), std::string::npos) << builder->problems[2].text();
    EXPECT_NE(group(*builder->sceneStaticRootCombine, "w-a_1"), nullptr);   // the good records still stand

    // No level file: nothing to build, said so.
    restart(0);
    fs::remove(root / "Scene/DecomposeScene/txt/motor0_1.txt");
    // The text was read by the first build, so the cache has to go as well as the file, or the
    // builder could still find the level.
    Resources::clearCache();
    EXPECT_FALSE(builder->sceneBuildInit());
    ASSERT_FALSE(builder->problems.empty());
    EXPECT_NE(builder->problems[0].text().find("motor0_1"), std::string::npos);
}

TEST_F(BuildScenesTest, CrashMakesLevelBodiesHeavyAndFreeAndShowsTheFlare) {
    ASSERT_TRUE(builder->sceneBuildInit());
    auto* rb = group(*builder->sceneRootUnCombine, "cf-zz_1")->transform().child(0)->gameObject().getComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // A mass of 4 and one frozen axis give over() something to change: the mass must come out ten
    // times larger, 40, and the constraint must be gone.
    rb->setMass(4.f);
    rb->setConstraints(RigidbodyConstraints::FreezePositionX);
    builder->over();
    EXPECT_FLOAT_EQ(rb->mass(), 40.f);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::None);
    EXPECT_TRUE(builder->boundsFlare->activeSelf());
    restart(1);
    EXPECT_FALSE(builder->boundsFlare->activeSelf());
}

TEST_F(BuildScenesTest, BurningObjectsFlameUnlessTheScreenIsSmall) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small);
        GameData::isSmallScreen = small;
        // The second pass runs in the same scene, so the first pass's objects must be gone before
        // the build. Otherwise child(0) below could be the drum that was built with a flame.
        restart(0);
        writeLevel(2, 1, "cf-hq_1:0;1;60;0;0;0;1;1;1;1^");
        ASSERT_TRUE(builder->sceneBuildInit());
        GameObject& drum = group(*builder->sceneRootUnCombine, "cf-hq_1")->transform().child(0)->gameObject();
        auto* flame = drum.getComponent<ParticleSystem>();
        EXPECT_EQ(flame != nullptr, !small);
        EXPECT_EQ(drum.getComponent<Fire>() != nullptr, !small);
        if (!flame) continue;
        EXPECT_EQ(flame->settings.shape, EmitterShape::MeshSurface);
        EXPECT_FLOAT_EQ(flame->settings.emissionRate.min, 35.f);
        EXPECT_FLOAT_EQ(flame->settings.emissionRate.max, 45.f);
        EXPECT_EQ(flame->settings.localVelocity, glm::vec3(0, 0, 2.5f));
        EXPECT_EQ(flame->material, builder->huoyanMaterial);
    }
    // The loop ends with the flag set to true, and neither SetUp nor TearDown touches it, so later
    // tests would run as if on a small screen.
    GameData::isSmallScreen = false;
}

TEST_F(BuildScenesTest, AtTheGoalStaticObjectsFarBehindGoDarkUntilARestart) {
    ASSERT_TRUE(builder->sceneBuildInit());
    auto& controls = activeScene().createObject("CT_Motor").addComponent<CT_Motor>();
    hub->ct_motor = &controls;
    GameObject& bike = activeScene().createObject("motorBody");
    auto& motor = bike.addComponent<BaseMotor>();
    // Only the motor's position matters to hideSth, so its own behaviour is switched off and the
    // bike stays where the test puts it.
    motor.setEnabled(false);
    motor.motorRigidbody = &bike.addComponent<Rigidbody>();
    controls.myMotor = &motor;
    // The bike is placed by hand after the build, so its position is already relative to the
    // start: 285 here matches 305 in the level file. The limit for hiding lies between 195 and 205
    // behind it, with one wall on each side.
    bike.transform().setPosition({0, 0, 285});   // authored z 305
    builder->hideSth();
    GameObject* walls = group(*builder->sceneStaticRootCombine, "w-a_1");
    GameObject& first = walls->transform().child(0)->gameObject();    // z 80: 205 behind
    GameObject& second = walls->transform().child(1)->gameObject();   // z 90: 195 behind
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_TRUE(builder->terrain->activeSelf());
    restart(1);
    // Mode 1 does not rebuild the static part, so the reset itself must switch the hidden objects
    // on again.
    EXPECT_TRUE(first.activeSelf());
}

TEST_F(BuildScenesTest, OneCheckpointOfTheLastSnowLevelHasAShortReach) {
    // Copies the fixture level under another address.
    auto copyLevel = [&](int big, int small, int base) {
        const std::string name = "motor" + std::to_string(big) + "_" + std::to_string(small);
        fs::copy_file(root / "Scene/DecomposeScene/txt/motor0_1.txt", root / ("Scene/DecomposeScene/txt/" + name + ".txt"),
                      fs::copy_options::overwrite_existing);
        std::ifstream in(root / "Scene/DecomposeScene/prefabs/scene/motor0_1.prefab.json");
        write("Scene/DecomposeScene/prefabs/scene/" + name + ".prefab.json",
              std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        write("Scene/DecomposeScene/prefabs/scene/base_" + std::to_string(base) + ".prefab.json",
              R"({"name": "base", "children": [{"name": "bounds", "children": [{"name": "flare"}]}]})");
        Resources::clearCache();
        GameData::bigMapIndex = big;
        GameData::smallMapIndex = small;
    };
    // Measures the height of the checkpoint's trigger in world scale, parents included. It gives
    // -1 when the marker or its trigger is missing, a value that no expectation here accepts.
    auto reach = [&](const char* marker) {
        for (const auto& cp : hub->ct_checkPoint->checkPointList)
            if (cp->name() == marker)
                for (Transform* c : cp->transform().children())
                    if (c->gameObject().getComponent<CheckPointTrigger>()) return c->lossyScale().y;
        return -1.f;
    };
    copyLevel(3, 14, 11);
    ASSERT_TRUE(builder->sceneBuildInit());
    // sign_a comes first in the terrain, sign_b second: only the second is cut to -15..15.
    EXPECT_FLOAT_EQ(reach("sign_a"), 200.f);
    // In checkPointList sign_b comes first, as it stands at z 80. The cut goes by the order in the
    // terrain, so it has to be chosen before the list is sorted.
    EXPECT_FLOAT_EQ(reach("sign_b"), 30.f);
    // The old level is discarded before copyLevel changes the address. Mode 3 is needed, since
    // mode 1 would keep the static part of level 3, 14.
    restart(3);
    copyLevel(3, 13, 10);
    ASSERT_TRUE(builder->sceneBuildInit());
    EXPECT_FLOAT_EQ(reach("sign_b"), 200.f);
    GameData::bigMapIndex = 0;
}

// The gorge's and the desert's wind zones get their own wind effects; the port has none, so its
// zones would stay off.
TEST_F(BuildScenesTest, TheGorgeAndTheDesertLoadTheirOwnWindEffects) {
    struct Case {
        int big, small, base;
        const char* wind;   // name part of the effects, or none
    };
    // The port comes last on purpose: it runs after two levels that did load wind effects, so the
    // check that both are unset also proves that the reset dropped the desert's. Its files are the
    // fixture's own, so the loop below skips it.
    const Case cases[] = {{1, 0, 3, "Gorge"}, {2, 0, 6, "Desert"}, {0, 1, 1, nullptr}};
    std::ifstream in(root / "Scene/DecomposeScene/prefabs/scene/motor0_1.prefab.json");
    const std::string terrain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        if (!c.wind) continue;
        for (const char* dir : {"forward", "negative"}) {
            const std::string name = std::string(dir) + c.wind + "Wind";
            write("Scene/Particle/" + name + ".prefab.json",
                  R"({"name": ")" + name + R"(", "components": [{"type": "ParticleSystem", "rate": 20}]})");
        }
        const std::string level = "motor" + std::to_string(c.big) + "_" + std::to_string(c.small);
        fs::copy_file(root / "Scene/DecomposeScene/txt/motor0_1.txt", root / ("Scene/DecomposeScene/txt/" + level + ".txt"),
                      fs::copy_options::overwrite_existing);
        write("Scene/DecomposeScene/prefabs/scene/" + level + ".prefab.json", terrain);
        write("Scene/DecomposeScene/prefabs/scene/base_" + std::to_string(c.base) + ".prefab.json",
              R"({"name": "base", "children": [{"name": "bounds", "children": [{"name": "flare"}]}]})");
    }
    Resources::clearCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big);
        restart(3);
        GameData::bigMapIndex = c.big;
        GameData::smallMapIndex = c.small;
        ASSERT_TRUE(builder->sceneBuildInit());
        if (c.wind) {
            ASSERT_TRUE(builder->forwardDirectionSnowWind && builder->negativeDirectionSnowWind);
            EXPECT_EQ(builder->forwardDirectionSnowWind->name(), std::string("forward") + c.wind + "Wind");
            EXPECT_EQ(builder->negativeDirectionSnowWind->name(), std::string("negative") + c.wind + "Wind");
            EXPECT_FALSE(builder->forwardDirectionSnowWind->activeSelf());   // shown by its zone
            EXPECT_FALSE(builder->snow);
        } else {
            EXPECT_FALSE(builder->forwardDirectionSnowWind || builder->negativeDirectionSnowWind);
        }
    }
    GameData::bigMapIndex = 0;
    GameData::smallMapIndex = 0;
}

// The snow mountain's ice pieces (named with "bingmian") collide with the ice's own physics
// material; the other pieces, and every piece off the snow big map, with the normal one.
TEST_F(BuildScenesTest, IcePiecesOfTheSnowMountainGetTheIcesMaterial) {
    write("Scene/Physics/ice.physmat.json", R"({"dynamicFriction": 0.09, "staticFriction": 0.12})");
    // A printf pattern, so a percent sign added to this JSON would have to be doubled. strip fills
    // in the name and the z values of the strip's two ends.
    const std::string piece = R"({"name": "%s", "components": [{"type": "MeshRenderer",
        "mesh": {"shape": "groundStrip", "points": [[1, %d], [1, %d]], "width": 8}}]})";
    auto strip = [&](const char* name, int from, int to) {
        // The 64 extra bytes leave room for a name and two numbers longer than their placeholders.
        // snprintf cuts off what does not fit, which would leave broken JSON, so much longer names
        // need a larger margin.
        std::vector<char> buf(piece.size() + 64);
        std::snprintf(buf.data(), buf.size(), piece.c_str(), name, from, to);
        return std::string(buf.data());
    };
    const std::string terrain = R"({"name": "t", "children": [{"name": "dimian", "children": [)" + strip("dimian_0", -20, 100) +
                                "," + strip("dimian_bingmian_1", 100, 320) + "]}," + markerAt("start", 1, 20, lamp("startLight")) +
                                "," + markerAt("end", 1, 300) + "]}";
    // Both levels get the same terrain, ice piece included. The name alone must not select the ice
    // material: on big map 0 the bingmian piece has to report 0.8 and not 0.09.
    for (const auto& [big, small, base] : {std::tuple{3, 0, 9}, std::tuple{0, 1, 1}}) {
        SCOPED_TRACE(big);
        const std::string name = "motor" + std::to_string(big) + "_" + std::to_string(small);
        write("Scene/DecomposeScene/prefabs/scene/" + name + ".prefab.json", terrain);
        write("Scene/DecomposeScene/txt/" + name + ".txt", "");
        write("Scene/DecomposeScene/prefabs/scene/base_" + std::to_string(base) + ".prefab.json",
              R"({"name": "base", "children": [{"name": "bounds", "children": [{"name": "flare"}]}]})");
        Resources::clearCache();
        restart(3);
        GameData::bigMapIndex = big;
        GameData::smallMapIndex = small;
        ASSERT_TRUE(builder->sceneBuildInit());
        // Returns -1 when the piece, its collider or its material is missing, so that a collider
        // without a material is not mistaken for one with low friction.
        auto friction = [&](const char* piece) {
            GameObject* go = activeScene().find(piece);
            auto* mc = go ? go->getComponent<MeshCollider>() : nullptr;
            return mc && mc->sharedMaterial() ? mc->sharedMaterial()->dynamicFriction : -1.f;
        };
        EXPECT_FLOAT_EQ(friction("dimian_0"), 0.8f);
        EXPECT_FLOAT_EQ(friction("dimian_bingmian_1"), big == 3 ? 0.09f : 0.8f);
    }
    GameData::bigMapIndex = 0;
}

TEST_F(BuildScenesTest, RainFallsOnItsThreePortLevelsOnly) {
    write("Scene/Particle/yu.prefab.json", R"({"name": "yu", "components": [{"type": "ParticleSystem", "rate": 200}]})");
    // The rain runs at the rider and is filed with the particle controller, which clears it.
    auto& riders = activeScene().createObject("CT_Biker").addComponent<CT_Biker>();
    hub->ct_biker = &riders;
    GameObject& rider = activeScene().createObject("biker");
    auto& biker = rider.addComponent<BaseBiker>();
    biker.setEnabled(false);
    // The rain follows the rider, so a biker with a root transform has to be in place before a
    // rain level is built. The biker component is disabled, as only its root is used.
    biker.root = &activeScene().createObject("Bip01", &rider.transform()).transform();
    riders.myBiker = &biker;
    auto& effects = activeScene().createObject("CT_Particle").addComponent<CT_Particle>();
    effects.controler = hub;
    hub->ct_particle = &effects;
    for (int small : {2, 3}) {
        SCOPED_TRACE(small);
        const std::string name = "motor0_" + std::to_string(small);
        fs::copy_file(root / "Scene/DecomposeScene/txt/motor0_1.txt", root / ("Scene/DecomposeScene/txt/" + name + ".txt"),
                      fs::copy_options::overwrite_existing);
        std::ifstream in(root / "Scene/DecomposeScene/prefabs/scene/motor0_1.prefab.json");
        std::string terrainText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        write("Scene/DecomposeScene/prefabs/scene/" + name + ".prefab.json", terrainText);
        write("Scene/DecomposeScene/prefabs/scene/base_" + std::string(small == 2 ? "2" : "0") + ".prefab.json",
              R"({"name": "base", "children": [{"name": "bounds", "children": [{"name": "flare"}]}]})");
        Resources::clearCache();
        // The rain is filed with this controller and not only with the builder, so `restart`,
        // which does not include it, is not enough. Level 3 runs second and must show no trace of
        // the rain from level 2.
        effects.reset();
        restart(3);
        GameData::smallMapIndex = small;
        ASSERT_TRUE(builder->sceneBuildInit());
        EXPECT_EQ(static_cast<bool>(builder->yu), small == 2);
        if (small == 2) {
            ASSERT_TRUE(builder->yuParticle);
            EXPECT_TRUE(builder->yuParticle->isStart);
            EXPECT_EQ(builder->yuParticle->particle.get(), builder->yu.get());
        }
    }
}

}  // namespace

// Each object code makes its behaviour, on the instance or on the pieces the code names, with
// the variant (lift direction, drum and plate kind, staying block) the code selects.
TEST_F(BuildScenesTest, ObjectCodesMakeTheirBehaviour) {
    struct Case {
        const char* name;    // record name
        const char* piece;   // a direct child, or none
        // std::function gives the different lambdas below one common type, so that they fit in one
        // table.
        std::function<bool(GameObject& instance, GameObject* piece)> made;
    };
    // Looks for the Lift on the piece when the row names one, otherwise on the instance. A Lift on
    // the wrong object therefore fails the row, as does a wrong direction.
    auto lift = [](int dir) {
        return [dir](GameObject& i, GameObject* p) {
            auto* l = (p ? *p : i).getComponent<Lift>();
            return l && l->dir == dir;
        };
    };
    auto drum = [](int index) {
        // Also requires that there is no Fire, so a plain drum that starts to burn fails its row
        // even if the index is right.
        return [index](GameObject& i, GameObject*) {
            auto* d = i.getComponent<RotateBucket>();
            return d && d->index == index && !i.getComponent<Fire>();
        };
    };
    auto plate = [](int index) {
        return [index](GameObject& i, GameObject*) {
            auto* j = i.getComponent<JointMoveObj>();
            return j && j->index == index;
        };
    };
    // Checks all three flags in both directions, so a fire or a trigger that should not be there
    // fails as surely as one that is absent. The inner lambda copies the flags because it outlives
    // this call.
    auto block = [](bool fire, bool trigger, bool stay) {
        return [=](GameObject& i, GameObject*) {
            auto* b = i.getComponent<MoveObj>();
            return b && (i.getComponent<Fire>() != nullptr) == fire && (b->moveObjTrigger != nullptr) == trigger &&
                   b->isStay == stay;
        };
    };
    // The component type travels in the tag's type, since a generic lambda called like this cannot
    // be given a template argument. With onPiece the piece is used without a null check, so such
    // rows must name one.
    auto has = [](auto tag, bool onPiece = false) {
        return [=](GameObject& i, GameObject* p) {
            using T = typename decltype(tag)::type;
            return (onPiece ? p->getComponent<T>() : i.getComponent<T>()) != nullptr;
        };
    };
    auto nothing = [](GameObject& i, GameObject*) {
        return !i.getComponent<MoveObj>() && !i.getComponent<Lift>() && !i.getComponent<Fire>() &&
               !i.getComponent<RotateBucket>() && !i.getComponent<JointMoveObj>();
    };
    // The code is the part before the underscore: cf-jzx_1|5 has the code cf-jzx, and the number
    // after the bar is left for the behaviour. Rows that share a behaviour but differ in variant,
    // such as cf-gtb, cf-gtg and cf-gtea, keep codes from being swapped unnoticed.
    const Case cases[] = {
        {"cf-fsab_1", "fs-b_blades", has(std::type_identity<Fan>{}, true)},
        {"sn-a_1", nullptr, has(std::type_identity<Concretepipe>{})},
        {"cf-zd_1", nullptr, has(std::type_identity<Bomb>{})},
        {"cf-sjtc_1", "sjt-b_deck", lift(0)},
        {"cf-sjtb_1", "sjt-b_deck", lift(1)},
        {"cf-sjtcd_1", "sjt-c_pad", has(std::type_identity<Bouncing>{}, true)},
        {"cf-sjta_1|10", nullptr, lift(2)},
        {"cf-jzx_1|5", nullptr, lift(3)},
        {"cf-sjtz_1|-5", nullptr, lift(3)},
        {"cf-yta_1", nullptr, block(true, true, false)},
        {"cf-ytb_1", nullptr, block(false, true, false)},
        {"cf-gte_1", nullptr, block(false, true, false)},
        {"cf-xza_1", nullptr, block(false, true, false)},
        {"cf-snc_1", nullptr, block(false, true, false)},
        {"yt-a_1", nullptr, block(true, false, false)},
        {"cf-xzb_1", nullptr, block(false, false, false)},
        {"cf-xze_1", nullptr, block(false, false, false)},
        {"cf-gtaa_1", nullptr, block(false, false, false)},
        {"cf-dlmb_1", nullptr, block(false, false, true)},
        {"cf-gtb_1", nullptr, drum(0)},
        {"cf-tbca_1", nullptr, drum(0)},
        {"cf-gtg_1", nullptr, drum(1)},
        {"cf-gtea_1", nullptr, drum(2)},
        {"cf-ttb_1", nullptr, plate(0)},
        {"cf-tbe_1", nullptr, plate(0)},
        {"cf-jzxb_1", nullptr, plate(1)},
        {"cf-tqa_1", nullptr, has(std::type_identity<Brige>{})},
        {"cf-sntt_1", nullptr, has(std::type_identity<TriggerBucket>{})},
        {"cf-hbe_1", nullptr, has(std::type_identity<CrashPlate>{})},
        {"cf-hq_1", nullptr, has(std::type_identity<Fire>{})},
        {"w-a_1", nullptr, nothing},
        {"cf-gtb|3|1", nullptr, nothing},   // no "_": the whole name is the code, which has no row
    };
    testing::internal::CaptureStderr();   // the pieces' effect templates are not in this level
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& instance = activeScene().createObject(c.name);
        // The instance is made bare, with nothing but a renderer and no prefab, so a behaviour
        // found afterwards can only come from extraAddPrefabMessage.
        instance.addComponent<MeshRenderer>();
        GameObject* piece = c.piece ? &activeScene().createObject(c.piece, &instance.transform()) : nullptr;
        builder->extraAddPrefabMessage(instance);
        EXPECT_TRUE(c.made(instance, piece));
    }
    // Ends the capture and drops the text. GoogleTest allows one stderr capture at a time, so each
    // start needs its matching end before another can begin.
    testing::internal::GetCapturedStderr();
    // One row makes a Fan and one a Concretepipe, so each list must hold exactly one entry after
    // the whole table: the builder files these objects once and adds no others to the lists.
    EXPECT_EQ(builder->fanList.size(), 1u);
    EXPECT_EQ(builder->concretePipeList.size(), 1u);
}
