/*
 * Registers the race and middle scenes and puts the race scene together. registerScenes names the
 * collision layers and registers the component factories before the scenes; build then creates the
 * controllers, mostly one object each, and ties them together through the Controler hub. The hub
 * holds pointers to its collaborators, and many of them get a pointer back to it. Loading problems
 * are logged and the build goes on, ending with the wiring check.
 */
#include "core/RaceScene.h"

#include <cstdio>
#include <string>

#include "audio/Audio.h"
#include "audio/CT_Audio.h"
#include "camera/CT_Particle.h"
#include "camera/FollowMotor.h"
#include "camera/Curve.h"
#include "core/ApplicationLevel.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/CT_GetReady.h"
#include "core/CT_Mission.h"
#include "core/CT_Pause.h"
#include "core/CT_Result.h"
#include "core/CT_Start.h"
#include "core/Controler.h"
#include "core/HubWiring.h"
#include "core/Layer.h"
#include "core/RaceComponents.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "level/BuildScenes.h"
#include "level/CT_LightMapping.h"
#include "level/CT_Material.h"
#include "level/ConvertColider.h"
#include "screens/menu/LoadingUI.h"
#include "screens/menu/MenuScreenComponents.h"
#include "screens/menu/MiddleUI.h"
#include "screens/race/RaceLayout.h"
#include "ui/SaveNotice.h"
#include "vehicle/CT_Acceleration.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/CT_MotorCheck.h"
#include "vehicle/Motor_Biker.h"
#include "vehicle/RideRandom.h"

namespace {
template <class T> T& addOn(eng::Scene& scene, const char* name) {
    return scene.createObject(name).addComponent<T>();
}
}  // namespace

// Gives each layer name that has no number yet the next free one from 8 upwards. If 8 is already
// taken, the first missing name gets 9.
void RaceScene::installLayers() {
    // Numbers 1..7 are left to the engine's own uses.
    constexpr const char* names[] = {Layer::SKYBOX,        Layer::BIKER,        Layer::MOTOR,       Layer::TRIGGER,
                                     Layer::MOVE_OBJ,      Layer::ROTATE_BUCKET, Layer::ROTATE_PLATE, Layer::FIRE_BUCKET,
                                     Layer::ROLL_BUCKET,   Layer::FIXED_PLATE,  Layer::BAKED_OBJ};
    int next = 8;
    for (const char* n : names) {
        // Names already in the table keep their number, which makes a repeated call harmless.
        if (eng::Layers::nameToLayer(n) >= 0) continue;
        while (next < eng::Layers::kCount && !eng::Layers::layerToName(next).empty()) ++next;
        // With the table full, the remaining names stay without a number.
        if (next >= eng::Layers::kCount) return;
        eng::Layers::setName(next++, n);
    }
}

void RaceScene::registerScenes(std::shared_ptr<TrackBuilder> track) {
    // Layers and component factories come before the scenes, so they are in place when a scene is
    // built.
    installLayers();
    registerRaceComponents();
    registerMenuScreenComponents();
    eng::SceneManager& scenes = eng::SceneManager::instance();
    // The lambda holds its own shared_ptr, so the track builder lives as long as the registered
    // function and serves every build of the race scene.
    scenes.registerScene(ApplicationLevel::PLAY_GAME, "race", [track](eng::Scene& s) { build(s, track); });
    scenes.registerScene(ApplicationLevel::MIDDLE, "middle", MiddleUI::buildScene);
}

void RaceScene::build(eng::Scene& scene, const std::shared_ptr<TrackBuilder>& track) {
    RideRandom::startRace();
    addOn<SaveNotice>(scene, "SaveNotice");
    // The hub is created ahead of the controllers because they store its address.
    auto& hub = addOn<Controler>(scene, "Controler");
    hub.curve = &addOn<Curve>(scene, "Curve");
    hub.ct_audio = &addOn<CT_Audio>(scene, "CT_Audio");

    // One Motor_Biker is shared: both CT_Motor and CT_Biker point to it, which is why it is made
    // before them.
    auto& link = addOn<Motor_Biker>(scene, "Motor_Biker");
    link.controler = &hub;

    auto& motor = addOn<CT_Motor>(scene, "CT_Motor");
    motor.motor = &scene.createObject("motor", &motor.transform());
    motor.motorParent = &scene.createObject("motorParent");
    motor.motorBiker = &link;
    hub.ct_motor = &motor;

    auto& biker = addOn<CT_Biker>(scene, "CT_Biker");
    biker.biker = &scene.createObject("biker", &biker.transform());
    biker.bikerParent = &scene.createObject("bikerParent");
    biker.motorBiker = &link;
    hub.ct_biker = &biker;

    auto& audio = addOn<Audio>(scene, "Audio");
    audio.controler = &hub;
    hub.myAudio = &audio;
    auto& effects = addOn<CT_Particle>(scene, "CT_Particle");
    effects.controler = &hub;
    hub.ct_particle = &effects;
    std::string rigError;
    // followMotor is not assigned in this function, and neither are the race screens; createRig
    // and RaceLayout::load receive the hub itself.
    if (!FollowMotor::createRig(scene, hub, &rigError)) eng::logProblem(rigError);
    std::string layoutError;
    if (!RaceLayout::load(hub, &layoutError)) eng::logProblem(layoutError);
    // make returns null on failure, in which case hub.loadingUI is not set here and the reason is
    // logged.
    if (LoadingUI* loading = LoadingUI::make(scene, &layoutError)) {
        loading->controler = &hub;
        hub.loadingUI = loading;
    } else {
        eng::logProblem(layoutError);
    }

    auto& check = addOn<CT_MotorCheck>(scene, "CT_MotorCheck");
    check.controler = &hub;
    hub.ct_motorCheck = &check;
    hub.ct_bikerAnimation = &addOn<CT_BikerAnimation>(scene, "CT_BikerAnimation");
    auto& acc = addOn<CT_Acceleration>(scene, "CT_Acceleration");
    acc.controler = &hub;
    hub.ct_acceleration = &acc;

    auto& ready = addOn<CT_GetReady>(scene, "CT_GetReady");
    ready.controler = &hub;
    hub.ct_getReady = &ready;
    hub.ct_start = &addOn<CT_Start>(scene, "CT_Start");
    auto& end = addOn<CT_End>(scene, "CT_End");
    end.controler = &hub;
    std::string error;
    // A failed load is only logged; the component stays in the scene and is still linked below.
    if (!end.loadTemplates(error)) eng::logProblem(error);
    hub.ct_end = &end;
    auto& checkPoints = addOn<CT_CheckPoint>(scene, "CT_CheckPoint");
    checkPoints.controler = &hub;
    hub.ct_checkPoint = &checkPoints;
    hub.ct_coin = &addOn<CT_Coin>(scene, "CT_Coin");
    auto& pause = addOn<CT_Pause>(scene, "CT_Pause");
    pause.controler = &hub;
    hub.ct_pause = &pause;
    auto& mission = addOn<CT_Mission>(scene, "CT_Mission");
    mission.controler = &hub;
    hub.ct_mission = &mission;
    auto& result = addOn<CT_Result>(scene, "CT_Result");
    result.controler = &hub;
    // The result also gets a direct pointer to the mission component, so CT_Mission has to be
    // created first.
    result.ctMission = &mission;
    hub.ct_result = &result;

    hub.ct_lightMapping = &addOn<CT_LightMapping>(scene, "CT_LightMapping");
    auto& material = addOn<CT_Material>(scene, "CT_Material");
    // Collects the problems of the materials and the collider templates; they are logged together
    // near the end.
    std::vector<LevelProblem> problems;
    material.loadMaterials(&problems);
    hub.ct_material = &material;
    auto& convert = addOn<ConvertColider>(scene, "ConvertColider");
    convert.loadTemplates(&problems);
    hub.converCollider = &convert;

    BuildScenes* builder = nullptr;
    // BuildScenes is created only when no track builder was passed in. Otherwise builder stays
    // null and game.scene is not set here.
    if (!track) {
        builder = &addOn<BuildScenes>(scene, "BuildScenes");
        builder->loadTemplates();
    }
    // Made last: its start initialises the race once every other controller is in place.
    auto& game = addOn<CT_Game>(scene, "CT_Game");
    game.controler = &hub;
    game.track = track;
    hub.ct_game = &game;
    if (builder) {
        // These two point at each other, so the link has to wait until both exist.
        builder->ct_game = &game;
        game.scene = builder;
    }
    for (const LevelProblem& p : problems) eng::logProblem(p.text());
    // Runs after the last assignment to the hub, so a link found empty here was really left unset
    // by the steps above.
    checkHubWiring(hub);
}
