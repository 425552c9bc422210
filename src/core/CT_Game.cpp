/*
 * Drives the race through the controllers it reaches by way of controler, skipping those that are
 * absent. init chooses between gameStart and gameRestart by GamingStorageData::isStartPlay; both
 * set the clock and continue in commonInit. On a fresh start a delayed startReady runs the
 * countdown, and lateFixedUpdate calls playerStart when it ends. reachCheckPoint and gameEnd are
 * the entry points during the ride, and gameEnd schedules resutUIDisplay. GameData and
 * GamingStorageData hold the state shared with the other classes, while isGetReady and isStart
 * track the phase here.
 */
#include "core/CT_Game.h"

#include <string>

#include "audio/Audio.h"
#include "camera/CT_Particle.h"
#include "camera/FollowMotor.h"
#include "core/AdjustData.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_GetReady.h"
#include "core/CT_Mission.h"
#include "core/CT_Result.h"
#include "core/CT_Start.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/TrackBuilder.h"
#include "engine/core/Time.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "host/Platform.h"
#include "level/BuildScenes.h"
#include "level/CT_LightMapping.h"
#include "objects/StopMotorTrigger.h"
#include "progress/FileData.h"
#include "screens/menu/LoadingUI.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/PauseClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "screens/race/TeachUI.h"
#include "vehicle/Biker.h"
#include "vehicle/CT_Acceleration.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_BikerAnimation.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/CT_MotorCheck.h"
#include "vehicle/Motor.h"
#include "vehicle/Motor_Biker.h"

namespace {
// Null when either the motor controller or its link object is absent, so callers need a single
// test.
Motor_Biker* motorBiker(const Controler& hub) {
    CT_Motor* ct = hub.ct_motor.get();
    return ct ? ct->motorBiker.get() : nullptr;
}
}  // namespace

// Nothing is accumulated: the clock is shifted by moving startTime. A start at 20 read at time 35
// gives 15, and moving the start back to 15 gives 20.
float CT_Game::raceTime() { return eng::Time::time - GamingStorageData::startTime; }

void CT_Game::start() {
    init();
    GameData::isAllScreen = true;
    Platform::soundFlurrySend("music : " + std::to_string(FileData::music) + "  sound : " +
                              std::to_string(FileData::sounds) + ".  Screen : " + std::to_string(eng::Screen::width()) +
                              "  " + std::to_string(eng::Screen::height()));
}

// Also the way into a restart within the scene, since it does not depend on start having run. The
// phase flags are cleared before the branch because commonInit may set isGetReady again, and
// clearing them afterwards would undo that.
void CT_Game::init() {
    Platform::startGameFlurrySend("start level:" + std::to_string(GameData::levelNumber()) + " use car : " +
                                  std::to_string(GameData::motorIndex) +
                                  "  modeIsGravity : " + (GameData::isGravity ? "True" : "False"));
    Controler* hub = RF_NEED_HUB(controler);
    if (hub) {
        if (auto* audio = RF_NEED(*hub, myAudio)) audio->stopAllSound();
        if (auto* loading = hub->loadingUI.get()) {
            loading->desert = LoadingUI::GARAGE;
            loading->unDisplayLoading();
        }
    }
    isGetReady = false;
    isStart = false;
    if (GamingStorageData::isStartPlay) {
        gameStart();
    } else {
        gameRestart();
        // No countdown runs on a resume, so the start light is put straight into its final state,
        // after commonInit has built the level.
        if (hub)
            if (auto* ready = RF_NEED(*hub, ct_getReady)) ready->endReady();
    }
    // Comes last, when the new level already holds the resources it uses.
    eng::Resources::releaseUnused();
}

void CT_Game::gameStart() {
    GamingStorageData::init(eng::Time::time);
    commonInit();
}

// With a snapshot taken at 30 s and a current time of 100, init receives 70, and 100 - 70 gives 30
// again.
void CT_Game::gameRestart() {
    // The clock continues from the snapshot.
    GamingStorageData::init(eng::Time::time - GamingStorageData::checkPointReachTime);
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->extraAddTime();
    commonInit();
}

// The order is fixed: biker and motor are initialised before the level is built, and the object
// linking them is created after that. Mission, race display and camera follow once all of these
// are in place. Without a hub only the file data is initialised.
void CT_Game::commonInit() {
    FileData::init();
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    if (auto* biker = RF_NEED(*hub, ct_biker)) biker->init();
    if (auto* motor = RF_NEED(*hub, ct_motor)) motor->init();
    if (auto* lighting = RF_NEED(*hub, ct_lightMapping)) lighting->lightMappingStart();
    // A track that is set takes precedence over scene; reset makes the same choice, so the builder
    // that made the level is also the one that clears it.
    if (track)
        track->build(*hub);
    else if (auto* builder = scene.get())
        builder->sceneBuildInit();
    if (auto* link = motorBiker(*hub)) link->create();
    if (auto* mission = RF_NEED(*hub, ct_mission)) mission->init();
    if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) {
        hud->initUIOnce();
        hud->initUI();
    }
    if (auto* camera = RF_NEED(*hub, followMotor)) camera->lerpStart();
    // On a fresh start isGetReady stays false until the countdown ends. On a resume it is set at
    // once, which keeps lateFixedUpdate from starting the clock; isStart remains false until
    // playerStart is called from elsewhere.
    if (GamingStorageData::isStartPlay)
        invoke("startReady", READY_DELAY);
    else
        isGetReady = true;
}

void CT_Game::startReady() {
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* ready = RF_NEED(*hub, ct_getReady)) ready->startReady();
}

// isReady stays true after the countdown, so isGetReady acts as the latch that lets playerStart
// run from here only once.
void CT_Game::lateFixedUpdate() {
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    CT_GetReady* ready = RF_NEED(*hub, ct_getReady);
    if (!isGetReady && ready && ready->isReady) {
        playerStart();
        isGetReady = true;
    }
}

void CT_Game::update() {
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    // The display is refreshed each frame only while the clock runs and the race is neither won
    // nor lost, so its last values are not overwritten from here afterwards.
    if (!GameData::isOver && !GameData::isFail && isStart)
        if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->initUI();
    // Debug key: the result at once.
    if (eng::Input::getKeyDown(eng::Key::F9))
        if (auto* result = RF_NEED(*hub, ct_result)) {
            result->resultSetUnDisplayUI();
            result->result();
        }
}

// Sets the real start of the clock, replacing the provisional one from init, so time spent waiting
// before the ride is not counted.
void CT_Game::playerStart() {
    isStart = true;
    float now = eng::Time::time;
    if (GamingStorageData::isStartPlay) {
        GamingStorageData::startTime = now;
    } else {
        // A resume pays the retry penalty on the clock and in the snapshot.
        GamingStorageData::startTime = now - GamingStorageData::checkPointReachTime - AdjustData::retryExtraTime;
        GamingStorageData::checkPointReachTime = now - GamingStorageData::startTime;
    }
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* camera = RF_NEED(*hub, followMotor)) camera->zDamping = RIDING_Z_DAMPING;
}

// Only a checkpoint further along than the best so far counts. With a maximum of 2, riding through
// 1 or 2 again changes nothing, while reaching 4 directly is accepted even though 3 was skipped.
// Nothing is recorded once the run has failed.
void CT_Game::reachCheckPoint(eng::GameObject& checkPoint) {
    if (GameData::isFail) return;
    Controler* hub = RF_NEED_HUB(controler);
    CT_CheckPoint* checkPoints = hub ? RF_NEED(*hub, ct_checkPoint) : nullptr;
    if (!checkPoints) return;
    int index = checkPoints->compareCheckPoint(checkPoint);
    if (index <= GamingStorageData::checkPointMaxIndex) return;
    GamingStorageData::checkPointRefresh(index, checkPoint.transform().position());
    // Indices start at 0 and the display counts from 1, hence the + 1. The maximum is read after
    // the snapshot has been refreshed.
    if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->reachCheckPoint(GamingStorageData::checkPointMaxIndex + 1, true);
}

// A failed run cannot finish. isOver is set before anything else, so update stops refreshing the
// display even if the hub turns out to be absent and the rest is skipped.
void CT_Game::gameEnd() {
    if (GameData::isFail) return;
    GameData::isOver = true;
    GamingStorageData::countMessage();
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    CT_Motor* ctMotor = RF_NEED(*hub, ct_motor);
    if (Motor* motor = ctMotor ? ctMotor->myMotor.get() : nullptr) motor->brakeCoefficient = GOAL_BRAKE_COEFFICIENT;
    if (auto* ctBiker = RF_NEED(*hub, ct_biker))
        if (auto* biker = ctBiker->myBiker.get()) biker->stop();
    if (auto* pose = RF_NEED(*hub, ct_bikerAnimation)) pose->gravityOver();
    if (ctMotor) ctMotor->stop();
    if (auto* end = RF_NEED(*hub, ct_end)) end->lanucherStartLanuch();
    Audio* audio = RF_NEED(*hub, myAudio);
    if (audio) audio->over();
    if (auto* builder = scene.get()) builder->hideSth();
    if (auto* click = RF_NEED(*hub, gamingClickUI)) click->over();
    if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) {
        // The goal counts as one step past the last checkpoint: with a highest index of 3, that
        // checkpoint was shown as 4 and the goal is shown as 5.
        hud->reachCheckPoint(GamingStorageData::checkPointMaxIndex + 2, false);
        hud->over();
    }
    if (audio) audio->playSound(Audio::STATE_AUDIO_NAME::UI_CHEER_UP);
    if (auto* result = RF_NEED(*hub, ct_result)) result->resultSetUnDisplayUI();
    if (auto* camera = RF_NEED(*hub, followMotor)) camera->resultAnimation();
    // The wait of 2.5 s outlasts the last firework pair, which fires 1.4 s after the goal.
    invoke("resutUIDisplay", RESULT_DELAY);
}

// The stop trigger is fired by hand after the results are shown, so its action does not depend on
// the bike having ridden into it.
void CT_Game::resutUIDisplay() {
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    if (auto* result = RF_NEED(*hub, ct_result)) result->result();
    if (auto* end = RF_NEED(*hub, ct_end))
        if (auto* stop = end->stopMotorTrigger.get()) stop->trigger();
}

// Only undoes the race; init has to follow to begin another. Pending calls are cancelled first,
// since a leftover startReady or resutUIDisplay would otherwise run in the next race. Without a
// hub, just those calls and the two flags are cleared.
void CT_Game::reset() {
    cancelInvoke();
    isGetReady = false;
    isStart = false;
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    if (auto* audio = RF_NEED(*hub, myAudio)) audio->reset();
    if (auto* teach = hub->teachUI.get()) teach->reset();
    if (auto* pose = RF_NEED(*hub, ct_bikerAnimation)) pose->reset();
    if (auto* checkPoints = RF_NEED(*hub, ct_checkPoint)) checkPoints->reset();
    if (auto* coins = RF_NEED(*hub, ct_coin)) coins->reset();
    if (auto* particles = RF_NEED(*hub, ct_particle)) particles->reset();
    if (auto* camera = RF_NEED(*hub, followMotor)) camera->isShake = false;
    if (auto* motor = RF_NEED(*hub, ct_motor)) motor->reset();
    if (auto* biker = RF_NEED(*hub, ct_biker)) biker->reset();
    if (auto* start = RF_NEED(*hub, ct_start)) start->reset();
    if (auto* check = RF_NEED(*hub, ct_motorCheck)) check->reset();
    if (auto* end = RF_NEED(*hub, ct_end)) end->reset();
    if (auto* result = RF_NEED(*hub, ct_result)) result->isLockNewLevel = false;
    if (auto* ready = RF_NEED(*hub, ct_getReady)) ready->reset();
    if (auto* acc = RF_NEED(*hub, ct_acceleration)) acc->reset();
    // The level goes after the controllers that work with it and before the screens.
    if (track)
        track->reset(*hub);
    else if (auto* builder = scene.get())
        builder->reset();
    if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->reset();
    if (auto* click = RF_NEED(*hub, gamingClickUI)) click->reset();
    if (auto* result = hub->resultDisplayUI.get()) result->reset();
    if (auto* pause = hub->pauseDisplayUI.get()) pause->reset();
    if (auto* die = hub->dieClickUI.get()) die->reset();
    if (auto* camera = RF_NEED(*hub, followMotor)) camera->reset();
    // The link between motor and biker is reset last, after both of its ends.
    if (auto* link = motorBiker(*hub)) link->reset();
}
