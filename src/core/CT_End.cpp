/*
 * Builds the finish area in stages and runs its fireworks. Templates are loaded first, the two
 * triggers are made under endTransform, and loadLanuch then arms a step counter that lets
 * lateFixedUpdate build the decorations once. Ground rays place and tilt those pieces, which are
 * parented to the end object. At the goal, lanucherStartLanuch fires the launchers in pairs, with
 * smallLanucherIndex carrying the progress between the delayed calls.
 */
#include "core/CT_End.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "audio/Audio.h"
#include "camera/OverParticle.h"
#include "core/Controler.h"
#include "core/EndTrigger.h"
#include "core/Func.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/template/Template.h"
#include "objects/StopMotorTrigger.h"

namespace {
constexpr const char* LINE_PATH = "Race/End/line";
constexpr const char* DOOR_PATH = "Race/End/door";
constexpr const char* LAUNCHER_PATH = "Race/End/lanucher";
constexpr const char* SIDE_PATH = "Race/End/lanuchSide";   // + 0..9
constexpr int FLAT_FINISH_BIG_MAP = 1;
constexpr int FLAT_FINISH_BASE = 5;   // this terrain base's finish is levelled on its left point
constexpr float LINE_SINK = 0.2f;
constexpr float LAUNCHER_Y = 0.225f, LAUNCHER_Z = 3.7f;
constexpr float SIDE_Y = 0.2f, SIDE_Z = 1.5f;
constexpr float PAIR_SPACING = 4.f;
constexpr float DOOR_PITCH = 270.f;
constexpr std::array<float, 3> FIREWORK_DELAYS{0.4f, 0.9f, 1.4f};

// Lays pieces out in pairs, even k on the +x side and odd k on the -x side, with 4 units between
// pairs. For a launcher with k = 5 that is x = -2.6 and z = 4 * 2 + 3.7 = 11.7.
glm::vec3 sideOffset(int k, float y, float z0) {
    return {k % 2 == 0 ? CT_End::SIDE_X : -CT_End::SIDE_X, y, PAIR_SPACING * static_cast<float>(k / 2) + z0};
}
}  // namespace

// Only the first failure is kept in error, and loading goes on after it, so one absent template
// does not cost the others.
bool CT_End::loadTemplates(std::string& error) {
    error.clear();
    auto load = [&](const std::string& path) {
        std::string e;
        auto t = eng::TemplateLoader::load(path, &e);
        if (!t && error.empty()) error = e;
        return t;
    };
    line = load(LINE_PATH);
    door = load(DOOR_PATH);
    smallLanuchBase = load(LAUNCHER_PATH);
    for (int k = 0; k < SIDE_COUNT; ++k) lanuchSideBase[static_cast<size_t>(k)] = load(SIDE_PATH + std::to_string(k));
    return error.empty();
}

// Does nothing without an end object. Both triggers are placed at world positions, the stop
// trigger 4 units further along z than the goal.
void CT_End::createTrigger(const eng::GameObject& triggerTemplate) {
    eng::GameObject* end = endTransform.get();
    if (!end) return;
    glm::vec3 at = end->transform().position();
    eng::GameObject& goal = eng::instantiate(triggerTemplate, &end->transform());
    goal.setName(gameObject().name() + "_trigger");
    auto& goalTrigger = goal.addComponent<EndTrigger>();
    goalTrigger.createTrigger(at);
    eng::GameObject& stop = eng::instantiate(triggerTemplate, &end->transform());
    stop.setName(gameObject().name() + "_trigger_motorStop");
    auto& stopTrigger = stop.addComponent<StopMotorTrigger>();
    stopTrigger.createTrigger(at + glm::vec3(0.f, 0.f, STOP_TRIGGER_Z));
    if (Controler* hub = RF_NEED_HUB(controler)) {
        goalTrigger.ct_game = hub->ct_game;
        stopTrigger.ct_game = hub->ct_game;
    }
    endTrigger = &goalTrigger;
    stopMotorTrigger = &stopTrigger;
}

// loadLanuch sets frame to 1. The first step only raises it to 2, the second builds and raises it
// to 3, the third raises it to 4, and from then on the range check returns early, so the
// decorations are built once per arming.
void CT_End::lateFixedUpdate() {
    // The decorations wait a step so that the level's colliders are in the world for the rays.
    if (frame < 1 || frame > 3) return;
    if (frame == 2) buildDecorations();
    ++frame;
}

// The ray starts 10 above the point and is 100 long, so it finds ground from 10 above to 90 below.
// Only the baked-object and Default layers count.
glm::vec3 CT_End::groundPoint(const glm::vec3& point) {
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    eng::RaycastHit hit;
    unsigned mask = eng::Layers::mask(Layer::BAKED_OBJ) | eng::Layers::mask("Default");
    if (!world || !world->raycast(point + glm::vec3(0.f, RAY_HEIGHT, 0.f), {0.f, -1.f, 0.f}, RAY_LENGTH, mask, hit))
        return glm::vec3(0.f);
    tmpInfo = hit.point;
    return hit.point;
}

// Returns null for an absent template, which callers use to leave the piece out. The copy starts
// without a parent, so the position is set in world space before the caller attaches it.
eng::GameObject* CT_End::place(const std::shared_ptr<eng::Template>& tmpl, const glm::vec3& position) {
    if (!tmpl) return nullptr;
    eng::GameObject& copy = eng::instantiate(tmpl->root());
    copy.transform().setPosition(position);
    return &copy;
}

// Samples the ground 2.6 to either side of the end point; the line and the door sit at the
// midpoint and lean with the slope between the samples. Launchers and side pieces are dropped onto
// the ground one by one instead.
void CT_End::buildDecorations() {
    eng::GameObject* end = endTransform.get();
    if (!end) return;
    eng::Transform& endT = end->transform();
    glm::vec3 e = endT.position();
    glm::vec3 a = groundPoint(e + glm::vec3(SIDE_X, 0.f, 0.f));
    glm::vec3 b = groundPoint(e + glm::vec3(-SIDE_X, 0.f, 0.f));
    // Giving both points the same height makes the angle 0 for this one finish.
    if (GameData::bigMapIndex == FLAT_FINISH_BIG_MAP &&
        Func::getMapIndex(GameData::bigMapIndex, GameData::smallMapIndex) == FLAT_FINISH_BASE)
        b.y = a.y;
    // Both rays missing leave both points at the origin: keep the decorations level then.
    float dx = b.x - a.x;
    // With both rays hitting, dx is -5.2. If b lies 0.52 higher than a, the ratio is -0.1 and the
    // angle about -5.7 degrees. The test for 0 avoids a division by zero, which would put NaN into
    // the rotations.
    float angle = dx == 0.f ? 0.f : std::atan((b.y - a.y) / dx) * 180.f / glm::pi<float>();
    glm::vec3 mid = (a + b) * 0.5f;

    if (eng::GameObject* l = place(line, mid)) {
        l->transform().setLocalEulerAngles({0.f, 0.f, angle});
        // The downward shift of 0.2 is converted from world axes into the line's own, because the
        // line has already been tilted.
        l->transform().translate(-l->transform().inverseTransformDirection({0.f, LINE_SINK, 0.f}));
        l->transform().setParent(&endT);
        lineClone = l;
    }
    if (eng::GameObject* d = place(door, mid)) {
        d->transform().setLocalEulerAngles({DOOR_PITCH, 0.f, angle});
        d->transform().setParent(&endT);
        doorClone = d;
    }
    for (int k = 0; k < LAUNCHER_COUNT; ++k) {
        eng::GameObject* launcher = place(smallLanuchBase, e + sideOffset(k, LAUNCHER_Y, LAUNCHER_Z));
        // All launchers share one template, so if the first cannot be made none can. The side
        // pieces below have a template each and are therefore skipped singly.
        if (!launcher) break;
        if (auto* fx = launcher->getComponentInChildren<OverParticle>(true)) {
            // Both particle systems are held still here; firePair plays them later.
            if (auto* p = fx->myParticleSystem.get()) p->stop();
            if (auto* p = fx->spark.get()) p->stop();
        }
        // Grounding works on the world position and comes before the piece is attached to the end
        // object.
        setRightPosition(*launcher);
        launcher->transform().setParent(&endT);
        smallLanucher[static_cast<size_t>(k)] = launcher;
    }
    for (int k = 0; k < SIDE_COUNT; ++k) {
        eng::GameObject* side = place(lanuchSideBase[static_cast<size_t>(k)], e + sideOffset(k, SIDE_Y, SIDE_Z));
        if (!side) continue;
        setRightPosition(*side);
        side->transform().setParent(&endT);
        lanuchSide[static_cast<size_t>(k)] = side;
    }
}

// Drops the object onto the ground beneath it. When the ray meets nothing, the object keeps the
// position it was given, unlike groundPoint, which falls back to the origin.
void CT_End::setRightPosition(eng::GameObject& object) {
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    eng::RaycastHit hit;
    unsigned mask = eng::Layers::mask(Layer::BAKED_OBJ) | eng::Layers::mask("Default");
    glm::vec3 from = object.transform().position() + glm::vec3(0.f, RAY_HEIGHT, 0.f);
    if (!world || !world->raycast(from, {0.f, -1.f, 0.f}, RAY_LENGTH, mask, hit)) return;
    tmpInfo = hit.point;
    object.transform().setPosition(hit.point);
}

// Launchers that were never built are passed over, but the sound still plays and the index still
// moves on by 2, so the sequence keeps its rhythm without them.
void CT_End::firePair() {
    for (int index : {smallLanucherIndex, smallLanucherIndex + 1}) {
        if (index < 0 || index >= LAUNCHER_COUNT) continue;
        eng::GameObject* launcher = smallLanucher[static_cast<size_t>(index)].get();
        auto* fx = launcher ? launcher->getComponentInChildren<OverParticle>(true) : nullptr;
        if (!fx) continue;
        if (auto* p = fx->myParticleSystem.get()) p->play();
        if (auto* p = fx->spark.get()) p->play();
    }
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* audio = RF_NEED(*hub, myAudio)) audio->playSound(Audio::STATE_AUDIO_NAME::UI_FIRE_WORK);
    smallLanucherIndex += 2;
}

// One pair fires at once and three more follow after 0.4, 0.9 and 1.4 s, which makes 4 * 2 = 8
// launchers, exactly LAUNCHER_COUNT. The name passed to invoke has to match the operation
// registered in the header.
void CT_End::lanucherStartLanuch() {
    firePair();
    for (float delay : FIREWORK_DELAYS) invoke("startLanch", delay);
}

// The index runs 0, 2, 4, 6 and reaches 8 after the fourth pair; from then on a call neither fires
// nor plays the sound.
void CT_End::startLanch() {
    if (smallLanucherIndex > LAUNCHER_COUNT - 1) return;
    firePair();
}

// Pending firework calls are cancelled first so that none runs after the reset. Triggers and
// decorations are parented to the end object, so only that object is destroyed here and the
// references to the rest are cleared. With frame at 0, lateFixedUpdate stays idle until loadLanuch
// arms it again.
void CT_End::reset() {
    cancelInvoke();
    if (auto* end = endTransform.get()) eng::destroy(*end);
    endTransform.reset();
    endTrigger.reset();
    stopMotorTrigger.reset();
    lineClone.reset();
    doorClone.reset();
    for (auto& r : smallLanucher) r.reset();
    for (auto& r : lanuchSide) r.reset();
    smallLanucherIndex = 0;
    frame = 0;
}
