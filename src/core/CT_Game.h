// Runs a race inside the race scene: initialises every race controller in a fixed order,
// starts the countdown, keeps the race clock, takes the checkpoint snapshots, ends the race
// at the goal and shows its result, and returns everything to its pre-race state for a
// restart inside the scene.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Controler;
class BuildScenes;
class TrackBuilder;

class CT_Game : public eng::Component {
    RF_COMPONENT(CT_Game)
    RF_OPERATIONS(CT_Game, RF_OP(startReady), RF_OP(resutUIDisplay))
public:
    static constexpr float READY_DELAY = 0.5f;    ///< s from initialisation to the countdown
    static constexpr float RESULT_DELAY = 2.5f;   ///< s from the goal to the results screen
    static constexpr float RIDING_Z_DAMPING = 6.f;
    static constexpr float GOAL_BRAKE_COEFFICIENT = 0.25f;

    eng::Ref<Controler> controler;
    eng::Ref<BuildScenes> scene;
    // Builds the level instead of the level builder when set (test tracks).
    std::shared_ptr<TrackBuilder> track;
    bool isGetReady = false;   ///< the countdown is over or skipped: controls and pausing are live
    bool isStart = false;      ///< the race clock runs

    // The race scene has started.
    void start() override;
    void lateFixedUpdate() override;   ///< the controls go live at the step the countdown ends
    void update() override;

    void init();
    void reset();
    void gameStart();
    void gameRestart();
    void commonInit();
    void startReady();
    void playerStart();
    void reachCheckPoint(eng::GameObject& checkPoint);
    void gameEnd();
    void resutUIDisplay();

    // The race clock: game time since the clock read zero.
    static float raceTime();
};
