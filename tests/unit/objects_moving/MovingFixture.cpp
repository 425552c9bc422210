/*
 * Builds the scene by hand for each test and steps it in a fixed order. Component types and layers
 * are registered once per suite; SetUp then empties the scene, makes its own physics world current
 * and links hub, game, controls and motorcycle to each other by raw pointers. Tests place the
 * motorcycle, call tick and look at what changed.
 */
#include "MovingFixture.h"

#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "core/RaceComponents.h"
#include "core/RaceScene.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "vehicle/BaseMotor.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Wheel.h"

using namespace eng;

// This runs before the first SetUp, which relies on it: the trigger template is loaded from the
// asset root, and setMotorLayer looks its layer up by name.
void MovingFixture::SetUpTestSuite() {
    Resources::setRoot(RF_ASSET_DIR);
    registerRenderComponents();
    registerPhysicsComponents();
    registerAnimComponents();
    registerRaceComponents();
    RaceScene::installLayers();
}

void MovingFixture::SetUp() {
    SceneManager::instance().resetForTests();
    Time::resetForTests();
    // The world is made current before any collider or body is created below.
    PhysicsWorld::setCurrent(&world);
    GameData::isOver = GameData::isFail = GameData::isStart = GameData::isHeavyObj = false;
    GameData::liftCount = GameData::rollCount = 0;
    GameData::isSmallScreen = false;
    hub = &activeScene().createObject("Controler").addComponent<Controler>();
    game = &activeScene().createObject("CT_Game").addComponent<CT_Game>();
    game->setEnabled(false);   // the hub's way back, not a race
    game->controler = hub;
    hub->ct_game = game;
    controls = &activeScene().createObject("CT_Motor").addComponent<CT_Motor>();
    controls->setEnabled(false);
    hub->ct_motor = controls;

    GameObject& bike = activeScene().createObject("motorBody");
    setMotorLayer(bike);
    bike.addComponent<BoxCollider>().setSize({0.6f, 0.6f, 1.6f});
    body = &bike.addComponent<Rigidbody>();
    body->setMass(150.f);
    // There is no floor in this scene, so with gravity the body would fall away from where a test
    // placed it.
    body->setUseGravity(false);
    motor = &bike.addComponent<BaseMotor>();
    motor->setEnabled(false);   // a body to act on, not a ride
    motor->motorRigidbody = body;
    motor->motorAllMass = 180.f;
    // Wheels are parts of the main body, as spheres under it that report their own contacts.
    auto wheel = [&](const char* name, float z, bool isBack) -> Wheel& {
        GameObject& go = activeScene().createObject(name, &bike.transform());
        setMotorLayer(go);
        go.transform().setLocalPosition({0.f, -0.4f, z});
        go.addComponent<SphereCollider>().setRadius(0.3f);
        auto& w = go.addComponent<Wheel>();
        w.setEnabled(false);
        w.myMotor = motor;
        w.isBack = isBack;
        return w;
    };
    frontWheel = &wheel(Motor::FRONT_WHEEL, 0.7f, false);
    backWheel = &wheel(Motor::BACK_WHEEL, -0.7f, true);
    motor->frontWheel = frontWheel;
    motor->backWheel = backWheel;
    motor->frontWheelTransform = &frontWheel->transform();
    motor->backWheelTransform = &backWheel->transform();
    controls->myMotor = motor;

    trigger = TemplateLoader::load("Scene/Model/baseCubeTrigger");
    // A failed assertion returns from this function alone: a derived SetUp still runs on, but
    // gtest then skips the test body.
    ASSERT_TRUE(trigger);
}

void MovingFixture::TearDown() {
    // The scene is emptied while the world is still current; the world is a member of the fixture
    // and is destroyed after TearDown.
    SceneManager::instance().resetForTests();
    PhysicsWorld::setCurrent(nullptr);
    GameData::isOver = GameData::isFail = GameData::isStart = GameData::isHeavyObj = false;
    GameData::liftCount = GameData::rollCount = 0;
}

void MovingFixture::tick(int n) {
    for (int i = 0; i < n; ++i) {
        // Time moves on by exactly one fixed step per frame, so tick(5) is five steps and five
        // frames. The clock is set before the updates that may read it, and the physics step comes
        // between fixedUpdate and lateFixedUpdate.
        Time::time += Time::kFixedDelta;
        Time::fixedTime = Time::time;
        Time::deltaTime = Time::kFixedDelta;
        SceneManager::instance().fixedUpdate();
        world.step();
        SceneManager::instance().lateFixedUpdate();
        SceneManager::instance().update();
        SceneManager::instance().lateUpdate();
        SceneManager::instance().endOfFrame();
    }
}

GameObject& MovingFixture::block(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject& go = activeScene().createObject(name);
    go.transform().setPosition(at);
    go.addComponent<MeshRenderer>().setSharedMesh(MeshBuilder::box(size));
    go.addComponent<BoxCollider>().setSize(size);
    return go;
}

Collision MovingFixture::touch(GameObject& other) const {
    Collision c;
    c.gameObject = &other;
    c.rigidbody = other.getComponent<Rigidbody>();
    return c;
}

// The wheels follow as children: a body at z 20 with no rotation has them at 20.7 and 19.3. The
// rotation is left as it is.
void MovingFixture::placeMotor(glm::vec3 at) {
    body->transform().setPosition(at);
    body->setVelocity(glm::vec3(0.f));
}

void MovingFixture::setMotorLayer(GameObject& go) const { go.setLayer(Layers::nameToLayer(Layer::MOTOR)); }
