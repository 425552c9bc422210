/*
 * Stretches a 2D ground profile into a collision mesh, creates the controllers and links them
 * through one Controler, then advances everything in fixed steps. The constructor resets the
 * process-wide state and makes world_ the current physics world before it builds; init then
 * creates the vehicle and runs a first frame. After that a test gives input through controls() and
 * moves time with run, runFor or runUntil, which all come down to frame. The readings at the end
 * come from the live Motor, so they need one to exist. Clocks, invoker, current world and game
 * records are shared by the process, so two rides must not be alive at once.
 */
#include "RideFixture.h"

#include <cmath>

#include "audio/CT_Audio.h"
#include "camera/CT_Particle.h"
#include "camera/Curve.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/Layer.h"
#include "core/RaceScene.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Acceleration.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/CT_MotorCheck.h"
#include "vehicle/Motor.h"
#include "vehicle/MotorBody.h"
#include "vehicle/Motor_Biker.h"
#include "vehicle/RideRandom.h"
#include "vehicle/Wheel.h"

namespace ride_test {

namespace {
constexpr float kWidth = 8.f;
constexpr float kDt = eng::Time::kFixedDelta;
}  // namespace

Profile Tracks::flat() { return {{-50.f, 0.f}, {600.f, 0.f}}; }

Profile Tracks::ramp30() {
    // Horizontal length of the slope: 25 / tan 30° is about 43.3, so the top begins near z = 53.3.
    float run = 25.f / std::tan(glm::radians(30.f));
    return {{-50.f, 0.f}, {10.f, 0.f}, {10.f + run, 25.f}, {200.f, 25.f}};
}

Profile Tracks::kicker2m(float angle) {
    // A circular transition up to the lip angle, then a straight face longer than the
    // wheelbase, so that both wheels leave along the same line; 2 m high at the lip.
    float a = glm::radians(angle);
    constexpr float kFace = 1.8f;
    // Solves radius · (1 − cos a) + kFace · sin a = 2 for the arc. At 40° the face takes 1.157 m
    // of the height, leaving 0.843 m for an arc of radius 3.6 m. An angle of 0 would divide by
    // zero.
    float radius = (2.f - kFace * std::sin(a)) / (1.f - std::cos(a));
    Profile p{{-80.f, 0.f}, {60.f, 0.f}};
    constexpr int kSteps = 12;
    // Starts at 1 because step 0 is the point {60, 0} already in the profile.
    for (int i = 1; i <= kSteps; ++i) {
        float t = a * static_cast<float>(i) / kSteps;
        p.push_back({60.f + radius * std::sin(t), radius * (1.f - std::cos(t))});
    }
    glm::vec2 lip = p.back() + kFace * glm::vec2(std::cos(a), std::sin(a));
    p.push_back(lip);
    // The 1 cm step keeps z rising, which the triangle winding in build relies on, while the back
    // of the kicker stays almost vertical.
    p.push_back({lip.x + 0.01f, 0.f});
    p.push_back({400.f, 0.f});
    return p;
}

Profile Tracks::drop(float depth) { return {{-50.f, 0.f}, {15.f, 0.f}, {15.01f, -depth}, {300.f, -depth}}; }

void resetGameState(const Selection& s, glm::vec3 start) {
    eng::Time::resetForTests();
    GamingStorageData::reset();
    // Set after the reset, so that the reset cannot overwrite the start position.
    GamingStorageData::checkPointStartPosition = start;
    GameData::isOver = GameData::isFail = GameData::isStart = false;
    GameData::isTeach = s.teach;
    GameData::isGravity = false;
    GameData::isSmallScreen = false;
    GameData::isHeavyObj = false;
    GameData::motorIndex = s.motor;
    GameData::bikerIndex = 0;
    GameData::motorSpeedLevel = s.speed;
    GameData::motorAccLevel = s.acc;
    GameData::motorFixbleLevel = s.handling;
    GameData::stablityLevel = s.stability;
    // A fixed seed gives each ride the same random sequence; the test that compares two poses
    // exactly depends on it.
    RideRandom::setRaceSeed(7);
    RideRandom::startRace();
}

Ride::Ride(const Profile& ground, Selection s, glm::vec3 start) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    RaceScene::installLayers();
    // The invoker is a process-wide singleton: calls still pending from an earlier ride would
    // otherwise fire into objects that are gone.
    eng::SceneManager::instance().invoker().clear();
    resetGameState(s, start);
    // Must come before build and init, so that the world is in place while they create colliders
    // and bodies.
    eng::PhysicsWorld::setCurrent(&world_);
    build(ground);
    init();
}

// Runs before the members are destroyed, so neither a delayed call nor the current-world pointer
// outlasts them.
Ride::~Ride() {
    eng::SceneManager::instance().invoker().clear();
    eng::PhysicsWorld::setCurrent(nullptr);
}

void Ride::build(const Profile& ground) {
    eng::GameObject& g = scene_.createObject("dimian");
    g.setLayer(eng::Layers::nameToLayer(Layer::BAKED_OBJ));
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    // Point i becomes vertices 2i (left) and 2i + 1 (right), and each point after the first closes
    // a strip of two triangles. For i = 1, a is 0 and the triangles are 0-2-1 and 1-2-3, whose
    // normals point up as long as z rises.
    for (size_t i = 0; i < ground.size(); ++i) {
        v.emplace_back(-kWidth / 2, ground[i].y, ground[i].x);
        v.emplace_back(kWidth / 2, ground[i].y, ground[i].x);
        if (i == 0) continue;
        auto a = static_cast<uint32_t>(2 * i - 2);
        idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    g.addComponent<eng::MeshCollider>().setTriangles(v, idx);

    auto add = [&](const char* name) -> eng::GameObject& { return scene_.createObject(name); };
    hub_ = &add("Controler").addComponent<Controler>();
    hub_->curve = &add("Curve").addComponent<Curve>();
    hub_->ct_audio = &add("CT_Audio").addComponent<CT_Audio>();
    hub_->ct_particle = &add("CT_Particle").addComponent<CT_Particle>();
    link_ = &add("Motor_Biker").addComponent<Motor_Biker>();
    link_->controler = hub_;
    controls_ = &add("CT_Motor").addComponent<CT_Motor>();
    controls_->motor = &scene_.createObject("motor", &controls_->transform());
    controls_->motorParent = &scene_.createObject("motorParent");
    controls_->motorBiker = link_;
    hub_->ct_motor = controls_;
    biker_ = &add("CT_Biker").addComponent<CT_Biker>();
    biker_->biker = &scene_.createObject("biker", &biker_->transform());
    biker_->bikerParent = &scene_.createObject("bikerParent");
    biker_->motorBiker = link_;
    hub_->ct_biker = biker_;
    check_ = &add("CT_MotorCheck").addComponent<CT_MotorCheck>();
    check_->controler = hub_;
    hub_->ct_motorCheck = check_;
    pose_ = &add("CT_BikerAnimation").addComponent<CT_BikerAnimation>();
    hub_->ct_bikerAnimation = pose_;
    tiltInput_ = &add("CT_Acceleration").addComponent<CT_Acceleration>();
    tiltInput_->controler = hub_;
    hub_->ct_acceleration = tiltInput_;
}

// Shared by the constructor and restart. Both halves are initialised before link_->create() is
// called, and motor() may still be null afterwards when the selection names no motorcycle.
void Ride::init() {
    GamingStorageData::init(eng::Time::time);
    biker_->init();
    controls_->init();
    link_->create();
    // The first frame settles the assembly (kinematic until the first input).
    frame();
}

// Does not touch eng::Time or the random seed, so the clock runs on and GamingStorageData::init
// receives the later time.
void Ride::restart() {
    pose_->reset();
    controls_->reset();
    biker_->reset();
    check_->reset();
    if (auto* acc = hub_->ct_acceleration.get()) acc->reset();
    link_->reset();
    GameData::isOver = GameData::isFail = GameData::isStart = false;
    init();
}

void Ride::frame() {
    // The clocks move first, so all code in this frame reads the new time. Real time advances by
    // the same step, which keeps results independent of how fast the machine runs.
    eng::Time::time += kDt;
    eng::Time::deltaTime = kDt;
    eng::Time::fixedTime += kDt;
    eng::Time::realtimeSinceStartup += kDt;
    eng::Time::inFixedStep = true;
    scene_.runFixedUpdate();
    world_.step();
    scene_.runLateFixedUpdate();
    // Delayed calls run after the physics step but still count as inside the fixed step; the flag
    // drops just before the per-frame updates.
    eng::SceneManager::instance().invoker().run(eng::Time::time);
    eng::Time::inFixedStep = false;
    scene_.runUpdate();
    scene_.runLateUpdate();
    scene_.endOfFrame();
    ++eng::Time::frameCount;
}

void Ride::run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

// Rounds to the nearest frame, because a float quotient just below a whole number would lose one
// if truncated.
void Ride::runFor(float seconds) { run(static_cast<int>(std::lround(seconds / kDt))); }

bool Ride::runUntil(const std::function<bool()>& done, float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) {
        frame();
        if (done()) return true;
    }
    return false;
}

Motor* Ride::motor() const { return controls_->myMotor.get(); }
Biker* Ride::rider() const { return biker_->myBiker.get(); }
// After a crash the motorcycle is one loose body, motorAllRigidbody, and the separate ones go
// away, so the combined body is preferred when it exists.
eng::Rigidbody& Ride::body() const {
    Motor* m = motor();
    return m->motorAllRigidbody ? *m->motorAllRigidbody : *m->motorRigidbody;
}
glm::vec3 Ride::position() const { return motor()->motorBody->transform().position(); }
glm::vec3 Ride::velocity() const { return body().velocity(); }

// Projects the frame's forward axis on the y-z plane: forward (0, 0.5, 0.866) gives 30°, and a
// motorcycle on its back gives about 180° in size.
float Ride::pitch() const {
    glm::vec3 f = motor()->motorBody->transform().rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.y, f.z));
}

bool Ride::anyWheelDown() const { return motor()->frontWheel->isContact || motor()->backWheel->isContact; }
bool Ride::bothWheelsDown() const { return motor()->frontWheel->isContact && motor()->backWheel->isContact; }
bool Ride::airborne() const { return !anyWheelDown() && !motor()->motorBody->isContact; }

void Ride::tilt(float noseUpDegrees) {
    // The sign is flipped because a positive turn about x takes +z towards −y, which is nose down.
    glm::quat q = glm::angleAxis(glm::radians(-noseUpDegrees), glm::vec3(1, 0, 0));
    for (eng::GameObject* parent : {controls_->motorParent.get(), biker_->bikerParent.get()}) {
        parent->transform().setRotation(q);
    }
}

}  // namespace ride_test
