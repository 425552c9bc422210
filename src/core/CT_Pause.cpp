/*
 * Switches the race between running and paused by changing myState together with the game's time
 * scale. pause and skip silence the race and hide its controls, then open the pause screen or, in
 * the teaching level, the skip panel; resume and skipResume are their counterparts. update turns
 * the Escape key and the host's notices into these calls. The state guards at the top of the four
 * entry methods make repeated requests harmless to the sequence.
 */
#include "core/CT_Pause.h"

#include "audio/Audio.h"
#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/PauseClickUI.h"
#include "ui/Shown.h"

namespace {
#ifdef __ANDROID__
constexpr bool kPausesOnFocusChange = true;
#else
// A desktop window losing the keyboard focus is not the player leaving the race.
constexpr bool kPausesOnFocusChange = false;
#endif
}  // namespace

// Asked by update for the Escape key only; pause repeats the teaching test itself, which covers
// the host's notices.
bool CT_Pause::checkCanPause() const { return !GameData::isTeach; }

void CT_Pause::checkMission() {
    if (GameData::isTeach) return;
    situation = FileData::smallMapSituation[GameData::bigMapIndex][GameData::smallMapIndex];
    // Unpacks the saved bits, lowest first: a situation of 5 (binary 101) becomes 1, 0, 1.
    for (size_t i = 0; i < completeSituation.size(); ++i) completeSituation[i] = (situation >> i) & 1;
}

// Leaves myState and the time scale alone; pause and skip set those themselves afterwards.
void CT_Pause::stopRace() {
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* audio = RF_NEED(*hub, myAudio)) audio->stopAllSound();
    pauseUnDisplayUI();
}

void CT_Pause::pause() {
    // Several notices can arrive for one departure from the screen; the state test lets the first
    // one through and drops the rest.
    if (GameData::isTeach || myState == STATE::pause) return;
    stopRace();
    checkMission();
    myState = STATE::pause;
    eng::Time::timeScale = 0.f;
    pauseDisplayUI();
}

void CT_Pause::skip() {
    // The mirror image of the guard in pause: this one works in the teaching level only, so for a
    // given level just one of the two can act.
    if (!GameData::isTeach || myState == STATE::pause) return;
    stopRace();
    myState = STATE::pause;
    eng::Time::timeScale = 0.f;
    Controler* hub = RF_NEED_HUB(controler);
    if (auto* screen = hub ? RF_NEED(*hub, pauseDisplayUI) : nullptr)
        if (auto* panel = screen->skipObj.get()) panel->setActive(true);
}

// Whatever the motor was doing before the stop, its sound starts again from the WAIT state.
void CT_Pause::restartRace() {
    if (Controler* hub = RF_NEED_HUB(controler))
        if (auto* audio = RF_NEED(*hub, myAudio)) {
            audio->resume();
            audio->motorState = Audio::MOTOR_STATE::WAIT;
            audio->playSound(Audio::STATE_AUDIO_NAME::MOTOR_NOT_ACC);
        }
}

void CT_Pause::resume() {
    if (myState != STATE::pause) return;
    restartRace();
    resumeUnDisplayUI();
    resumeState();
    // The delayed call goes by name, so resumeDisplayUI must stay listed in RF_OPERATIONS with
    // this spelling. Play is already running again when the controls come back.
    invoke("resumeDisplayUI", RESUME_DISPLAY_DELAY);
}

void CT_Pause::skipResume() {
    if (myState != STATE::pause) return;
    restartRace();
    Platform::hideFreatureView();
    Controler* hub = RF_NEED_HUB(controler);
    if (auto* screen = hub ? RF_NEED(*hub, pauseDisplayUI) : nullptr)
        if (auto* panel = screen->skipObj.get()) panel->setActive(false);
    resumeState();
    // Called directly, without the delay that resume uses.
    resumeDisplayUI();
}

void CT_Pause::resumeState() {
    myState = STATE::resume;
    eng::Time::timeScale = 1.f;
}

void CT_Pause::pauseUnDisplayUI() {
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    if (auto* click = RF_NEED(*hub, gamingClickUI)) click->pauseUnDisplayButton();
    if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->unDisplayUI();
}

void CT_Pause::pauseDisplayUI() {
    Controler* hub = RF_NEED_HUB(controler);
    auto* screen = hub ? RF_NEED(*hub, pauseDisplayUI) : nullptr;
    if (!screen) return;
    ui::setShown(screen->gray, false);
    screen->displayUI(false);
}

void CT_Pause::resumeUnDisplayUI() {
    Platform::hideFreatureView();
    Controler* hub = RF_NEED_HUB(controler);
    if (auto* screen = hub ? RF_NEED(*hub, pauseDisplayUI) : nullptr) screen->unDisplayUI(false);
}

void CT_Pause::resumeDisplayUI() {
    Controler* hub = RF_NEED_HUB(controler);
    if (!hub) return;
    if (auto* click = RF_NEED(*hub, gamingClickUI)) click->pauseDisplayButton();
    if (auto* hud = RF_NEED(*hub, gamingDisplayUI)) hud->diplayUI();
}

void CT_Pause::update() {
    // Once the race is over or failed, neither the key nor a host notice has any effect here.
    if (GameData::isOver || GameData::isFail) return;
    Controler* hub = RF_NEED_HUB(controler);
    CT_Game* game = hub ? RF_NEED(*hub, ct_game) : nullptr;
    GamingClickUI* click = hub ? RF_NEED(*hub, gamingClickUI) : nullptr;
    // From the countdown on: pausing holds the countdown too.
    bool ready = game != nullptr;
    // This is the button screen's own flag, separate from GameData::isTeach. While set it holds
    // back pausing by key and by notice; with no button screen it counts as false.
    bool hudTeaching = click && click->isTeach;
    if (eng::Input::getKeyDown(eng::Key::Escape)) {
        // With the settings open over the pause screen, Escape takes this branch and pause returns
        // at once because the state is already pause. The race therefore stays stopped instead of
        // resuming underneath the settings.
        if (myState == STATE::resume || isInSetting) {
            if (!hudTeaching && ready && checkCanPause()) pause();
        } else if (!GameData::isTeach) {
            resume();
        }
    }
    // Leaving the screen (a phone's background, a minimised window) pauses everywhere.
    const bool focusChange = eng::Input::focusLostThisFrame() || eng::Input::focusGainedThisFrame();
    const bool hostNotice = eng::Input::pausedThisFrame() || (kPausesOnFocusChange && focusChange);
    // Notices only ever pause. Coming back to the window does not resume the race; that takes a
    // separate call to resume.
    if (hostNotice && !hudTeaching && ready) pause();
}
