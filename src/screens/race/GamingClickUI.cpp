/*
 * Turns touches, keys and controller input during a race into ride commands, pauses, help, skips
 * and restarts. Touch callbacks and readDesktopControls() meet in press(), release() and tap(),
 * which work by button sign and write to CT_Motor's command, so both kinds of input obey the same
 * locks. Those locks are isStart, which arms the controls, the race's end flags, and the member
 * isTeach, set when help is opened. GameData::isTeach is a different flag: it marks a tutorial
 * race, where teachState decides which controls work. findTransform() builds the buttons, and
 * reset() readies them for another race.
 */
#include "screens/race/GamingClickUI.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "audio/Audio.h"
#include "core/CT_Game.h"
#include "core/CT_Pause.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "core/UiSign.h"
#include "engine/core/Time.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "level/GlobalDefine.h"
#include "screens/menu/LoadingUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/HelpUI.h"
#include "screens/race/PauseClickUI.h"
#include "ui/ClickButton.h"
#include "ui/ControlBindings.h"
#include "ui/ScreenScale.h"
#include "vehicle/CT_Motor.h"

namespace {

using STATE = TeachUI::STATE;
using eng::Key;

bool in(STATE s, std::initializer_list<STATE> states) { return std::find(states.begin(), states.end(), s) != states.end(); }

// Tutorial steps in which each driving control is held back (press and release alike).
bool drivingHeldBack(int32_t sign, STATE s) {
    // The steps between lessons, such as AccToBrake, stand in none of these lists, so no driving
    // control is held back in them. In the Brake step, for example, the throttle and raise differ:
    // the throttle is refused, raise passes.
    switch (sign) {
        case UiSign::PLAY_GAME_UI_ACC:
            return in(s, {STATE::Brake, STATE::Titl, STATE::NitroTips, STATE::Point, STATE::Nitro, STATE::Handle});
        case UiSign::PLAY_GAME_UI_BRAKE:
            return in(s, {STATE::Acc, STATE::Titl, STATE::NitroTips, STATE::Point, STATE::Nitro, STATE::Handle});
        case UiSign::PLAY_GAME_UI_PITCHUP:
        case UiSign::PLAY_GAME_UI_PITCHDOWN:
            return in(s, {STATE::NitroTips, STATE::Point, STATE::Nitro, STATE::Handle});
        case UiSign::PLAY_GAME_UI_RAISE:
            return in(s, {STATE::Titl, STATE::Nitro, STATE::NitroTips, STATE::Point});
        default: return false;
    }
}

// The driving signs must stay consecutive, with ACC first and RAISE last. This range test and the
// index into desktopPressed_ both depend on it.
bool isDriving(int32_t sign) { return sign >= UiSign::PLAY_GAME_UI_ACC && sign <= UiSign::PLAY_GAME_UI_RAISE; }

// The driving buttons and the controls that press them from a keyboard or a controller.
struct DrivingControl {
    int32_t sign;
    const char* control;
};
const DrivingControl kDrivingControls[] = {
    {UiSign::PLAY_GAME_UI_ACC, ControlBindings::THROTTLE},
    {UiSign::PLAY_GAME_UI_BRAKE, ControlBindings::BRAKE},
    {UiSign::PLAY_GAME_UI_PITCHUP, ControlBindings::LEAN_BACK},
    {UiSign::PLAY_GAME_UI_PITCHDOWN, ControlBindings::LEAN_FORWARD},
    {UiSign::PLAY_GAME_UI_RAISE, ControlBindings::RAISE},
};
constexpr Key kTestNitroKey = Key::F2;   ///< fills the nitro store and burns it (testing)

bool held(const char* control) {
    return ControlBindings::current().held(control, GamingClickUI::PAD_TRIGGER, GamingClickUI::PAD_STICK_DEAD_ZONE);
}

bool pressedNow(const char* control) { return ControlBindings::current().down(control); }

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for characters beyond ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Sets the flag on each object in the tree, not just the root, so buttons that were switched off
// one by one come back as well.
void setActiveTree(eng::GameObject& go, bool active) {
    go.setActive(active);
    for (eng::Transform* child : go.transform().children()) setActiveTree(child->gameObject(), active);
}

void show(const eng::Ref<ClickButton>& button, bool shown) {
    if (ClickButton* b = button.get()) b->gameObject().setActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- state

bool GamingClickUI::raceReady() const {
    // A missing hub or game counts as not ready, which keeps all buttons but the pause button
    // dead.
    const Controler* hub = controler.get();
    const CT_Game* game = hub ? hub->ct_game.get() : nullptr;
    return game && game->isGetReady;
}

// The pause button works from the countdown on (the countdown holds while paused); the others
// once the race is ready.
bool GamingClickUI::livesFor(int32_t sign) const { return sign == UiSign::PLAY_GAME_UI_RESET || raceReady(); }

bool GamingClickUI::raceEnded() const { return GameData::isFail || GameData::isOver; }

bool GamingClickUI::paused() const {
    const Controler* hub = controler.get();
    const CT_Pause* pauser = hub ? hub->ct_pause.get() : nullptr;
    return pauser && pauser->myState == CT_Pause::STATE::pause;
}

bool GamingClickUI::canAskSkip() const {
    // The skip asks its question on the pause screen; without one a skip would only stop the race.
    const Controler* hub = controler.get();
    const PauseClickUI* screen = hub ? hub->pauseDisplayUI.get() : nullptr;
    return screen && screen->skipObj;
}

TeachUI* GamingClickUI::teach() const {
    const Controler* hub = controler.get();
    return hub ? hub->teachUI.get() : nullptr;
}

// TeachUI's own state comes first; without a TeachUI the step last stored in teachState is used.
TeachUI::STATE GamingClickUI::tutorialStep() const {
    const TeachUI* t = teach();
    return t ? t->myState : teachState;
}

// Gives null for an unknown sign and for a button the layout has no picture for. Keys work without
// a button on screen, so callers must test the result.
ClickButton* GamingClickUI::buttonFor(int32_t sign) const {
    switch (sign) {
        case UiSign::PLAY_GAME_UI_ACC: return accButton.get();
        case UiSign::PLAY_GAME_UI_BRAKE: return brakeButton.get();
        case UiSign::PLAY_GAME_UI_PITCHUP: return pitchUpButton.get();
        case UiSign::PLAY_GAME_UI_PITCHDOWN: return pitchDownButton.get();
        case UiSign::PLAY_GAME_UI_RAISE: return raiseButton.get();
        case UiSign::PLAY_GAME_UI_RESET: return resetButton.get();
        case UiSign::PLAY_GAME_UI_FLAME_PUSH: return flamePushButton.get();
        case UiSign::PLAY_GAME_UI_HELP: return helpButton.get();
        case UiSign::PLAY_GAME_UI_SKIP: return skipButton.get();
        default: return nullptr;
    }
}

// ---------------------------------------------------------------- set-up and layout

void GamingClickUI::chooseControlMode() {
    // Tilt riding needs an accelerometer (a phone's, or a controller's motion sensor); without one
    // the race is ridden with the lean buttons, keys or stick. The saved setting is left as it is.
    if (GameData::isGravity && !eng::Input::hasAccelerometer()) GameData::isGravity = false;
}

void GamingClickUI::findTransform() {
    // The layout may be made before the hub has its rider controls.
    if (!ct_motor)
        if (const Controler* hub = controler.get()) ct_motor = hub->ct_motor;
    // Starts the ARM_DELAY count that update() checks. If isStartPlay is already set, the controls
    // are armed at once and the delay plays no part.
    startTime = eng::Time::time;
    isStart = GamingStorageData::isStartPlay;
    // Must come before the tests of isGravity below, since it may switch tilt riding off and so
    // bring the lean buttons back into use.
    chooseControlMode();
    setActiveTree(gameObject(), true);

    struct Entry {
        const char* name;
        int32_t sign;
        eng::Ref<ClickButton>* field;
        std::shared_ptr<eng::Texture>* normalPicture;
        bool pausePair;
        eng::Rect margin;   ///< design pixels
    };
    const Entry entries[] = {
        {ACC, UiSign::PLAY_GAME_UI_ACC, &accButton, &accButtonPic, false, {}},
        {BRAKE, UiSign::PLAY_GAME_UI_BRAKE, &brakeButton, &brakeButtonPic, false, {-40.f, 0.f, 30.f, 0.f}},
        {PITCH_UP, UiSign::PLAY_GAME_UI_PITCHUP, &pitchUpButton, &pitchUpButtonPic, false, {}},
        {PITCH_DOWN, UiSign::PLAY_GAME_UI_PITCHDOWN, &pitchDownButton, &pitchDownButtonPic, false, {0.f, 0.f, 80.f, 0.f}},
        {RAISE, UiSign::PLAY_GAME_UI_RAISE, &raiseButton, &raiseButtonPic, false, {0.f, 0.f, 40.f, 60.f}},
        {RESET, UiSign::PLAY_GAME_UI_RESET, &resetButton, nullptr, true, {}},
        {FLAME_PUSH, UiSign::PLAY_GAME_UI_FLAME_PUSH, &flamePushButton, nullptr, false, {}},
        {HELP, UiSign::PLAY_GAME_UI_HELP, &helpButton, nullptr, false, {}},
    };
    for (eng::GUITexture* element : gameObject().getComponentsInChildren<eng::GUITexture>(true)) {
        // Object names are lowered before they are compared, so the names in the table have to be
        // lower case to match.
        const std::string name = lower(element->gameObject().name());
        for (const Entry& e : entries) {
            // The first picture with a name gets the button; further ones with that name, and
            // later calls, find the field filled and add nothing.
            if (name != e.name || *e.field) continue;
            auto& button = element->gameObject().addComponent<ClickButton>();
            *e.field = &button;
            button.sign = e.sign;
            if (e.pausePair)
                commonPauseButtonAnimationSet(button);
            else
                commonCubeButtonAnimationSet(button);
            commonClickButtonDelegateSet(button);
            // Keeps the picture the layout came with, which release() and over() put back after a
            // press has changed it.
            if (e.normalPicture) *e.normalPicture = element->texture();
            const eng::Rect& m = e.margin;
            // Margins are written in design pixels and pass through ScreenScale before they widen
            // the hit area. An all-zero margin leaves the area as it is.
            if (m != eng::Rect{}) button.addExtarRect(ScreenScale::margin(m));
        }
    }
    // Tilt does the leaning in this mode, so the two lean buttons are hidden again after the whole
    // tree was activated.
    if (GameData::isGravity) {
        show(pitchUpButton, false);
        show(pitchDownButton, false);
    }
    placeRaise();
    if (eng::GUITexture* skip = skipPic.get()) {
        // Only a tutorial race gets a skip button, and a repeated call does not add another.
        if (GameData::isTeach && !skipButton) {
            auto& button = skip->gameObject().addComponent<ClickButton>();
            skipButton = &button;
            button.sign = UiSign::PLAY_GAME_UI_SKIP;
            commonCubeButtonAnimationSet(button);
            commonClickButtonDelegateSet(button);
        }
        // Shown by the tutorial's steps only (the whole tree was just activated).
        skip->gameObject().setActive(false);
    }
    // The tutorial shows its controls step by step, from none during the count-down on.
    if (GameData::isTeach) teachDisplayUI(tutorialStep());
}

void GamingClickUI::placeRaise() {
    ClickButton* raise = raiseButton.get();
    if (!raise) return;
    eng::Transform& t = raise->transform();
    glm::vec3 p = t.position();
    // Tilt mode sets the height by itself, whatever the screen width. Otherwise a width up to and
    // including RAISE_NARROW_WIDTH takes the narrow height, and a wider screen takes RAISE_Y.
    p.y = GameData::isGravity ? RAISE_Y_TILT : (eng::Screen::width() <= RAISE_NARROW_WIDTH ? RAISE_Y_NARROW : RAISE_Y);
    t.setPosition(p);
    // Follows the move, so that the button's rectangle is worked out from its new position.
    raise->resetRect();
}

void GamingClickUI::showDrivingButtons() {
    show(accButton, true);
    show(brakeButton, true);
    if (!GameData::isGravity) {
        show(pitchUpButton, true);
        show(pitchDownButton, true);
    }
    placeRaise();
    show(raiseButton, true);
}

void GamingClickUI::reset() {
    // Lifts the lock that opening help put on the buttons.
    isTeach = false;
    // A restart from a checkpoint arms the controls only after the rider has settled.
    startTime = eng::Time::time;
    isStart = GamingStorageData::isStartPlay;
    // A key still held from before now counts as a new press, so it takes effect again once
    // press() accepts it.
    desktopPressed_.fill(false);
    // Whatever was held belongs to the race before; the controls are pressed again once armed.
    if (CT_Motor* motor = ct_motor.get()) motor->command = RideCommand{};
    chooseControlMode();
    setActiveTree(gameObject(), true);
    if (ClickButton* pauseButton = resetButton.get()) pauseButton->transform().setLocalScale(glm::vec3(0.f));
    // Comes after chooseControlMode(), because the height depends on whether tilt is in use.
    placeRaise();
    if (GameData::isGravity) {
        show(pitchUpButton, false);
        show(pitchDownButton, false);
    }
    if (GameData::isTeach)
        teachDisplayUI(tutorialStep());
    else if (eng::GUITexture* skip = skipPic.get())
        skip->gameObject().setActive(false);
}

void GamingClickUI::unDisplayButton() {
    for (auto* b : {&accButton, &brakeButton, &pitchUpButton, &pitchDownButton, &raiseButton, &resetButton, &helpButton,
                    &flamePushButton})
        show(*b, false);
    // The skip picture is hidden here only in a tutorial race; in other races findTransform() and
    // reset() have already switched it off.
    if (GameData::isTeach)
        if (eng::GUITexture* skip = skipPic.get()) skip->gameObject().setActive(false);
}

void GamingClickUI::pauseDisplayButton() {
    // A tutorial race gets back only what its current step allows. Any other race gets the full
    // set, without lean buttons in tilt mode.
    if (GameData::isTeach) {
        teachDisplayUI(tutorialStep());
        show(skipButton, canAskSkip());
    } else {
        showDrivingButtons();
        show(resetButton, true);
        show(helpButton, true);
        show(flamePushButton, true);
    }
    if (ClickButton* pauseButton = resetButton.get()) playUnPressAnimation(*pauseButton);
}

void GamingClickUI::teachDisplayUI(TeachUI::STATE step) {
    // Keeps the step for press(), release() and tap(), which judge by teachState and not by
    // TeachUI's own state.
    teachState = step;
    // Starts from nothing and adds by step: chooseMode leaves at most the skip picture, steps
    // before Titl add throttle and brake, and from Titl on the lean and raise buttons and the
    // HUD's part follow.
    unDisplayButton();
    if (eng::GUITexture* skip = skipPic.get()) skip->gameObject().setActive(canAskSkip());
    if (step == STATE::chooseMode) return;
    show(accButton, true);
    show(brakeButton, true);
    // Compares the enum's numeric values, so the order in which the steps are declared matters:
    // those whose lesson needs no leaning must stand before Titl.
    if (static_cast<int>(step) < static_cast<int>(STATE::Titl)) return;
    showDrivingButtons();
    const Controler* hub = controler.get();
    if (GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr) hud->teachDisplayUI(step);
}

void GamingClickUI::setPicture(ClickButton* button, const std::shared_ptr<eng::Texture>& picture) {
    // With no picture to set, the button keeps the one it shows.
    if (!button || !picture) return;
    if (auto* element = button->gameObject().getComponent<eng::GUITexture>()) element->setTexture(picture);
}

// release() does nothing once the race has ended, so a button held at that moment would keep its
// pressed picture if this did not put the normal one back.
void GamingClickUI::over() {
    setPicture(accButton.get(), accButtonPic);
    setPicture(brakeButton.get(), brakeButtonPic);
    setPicture(pitchUpButton.get(), pitchUpButtonPic);
    setPicture(pitchDownButton.get(), pitchDownButtonPic);
    setPicture(raiseButton.get(), raiseButtonPic);
}

void GamingClickUI::pause() {
    const Controler* hub = controler.get();
    if (CT_Pause* pauser = hub ? hub->ct_pause.get() : nullptr) pauser->pause();
}

void GamingClickUI::playButtonSound() {
    const Controler* hub = controler.get();
    if (Audio* audio = hub ? hub->myAudio.get() : nullptr) audio->playSound(Audio::STATE_AUDIO_NAME::GUI_BUTTON);
}

// ---------------------------------------------------------------- button operations

bool GamingClickUI::commonTouchButton(BaseButton& button) { return press(button.sign); }
void GamingClickUI::commonLeaveButton(BaseButton& button) { release(button.sign); }
void GamingClickUI::commonTapButton(BaseButton& button) { tap(button.sign); }

bool GamingClickUI::press(int32_t sign) {
    // False means the controls are locked, and readDesktopControls() then asks again in the next
    // frame.
    if (!isStart || isTeach || !livesFor(sign)) return false;
    // True means the press is dealt with, even when it is ignored here or by a tutorial step. A
    // key held during such a step therefore has to be let go and pressed again to act.
    if (raceEnded()) return true;
    const bool teaching = GameData::isTeach;
    const STATE step = teachState;
    ClickButton* button = buttonFor(sign);
    if (isDriving(sign)) {
        if (teaching && drivingHeldBack(sign, step)) return true;
        CT_Motor* motor = ct_motor.get();
        switch (sign) {
            case UiSign::PLAY_GAME_UI_ACC:
                if (teaching && step == STATE::Acc) {
                    if (TeachUI* t = teach()) t->accEnd();
                    // Moving on to the in-between step keeps a second press from ending the same
                    // lesson twice. Brake and lean do likewise.
                    teachState = STATE::AccToBrake;
                }
                if (motor) motor->command.acc = true;
                setPicture(button, accButtonClickPic);
                break;
            case UiSign::PLAY_GAME_UI_BRAKE:
                if (teaching && step == STATE::Brake) {
                    if (TeachUI* t = teach()) t->brakeEnd();
                    teachState = STATE::BrakeToTitl;
                }
                if (motor) motor->command.brake = true;
                setPicture(button, brakeButtonClickPic);
                break;
            case UiSign::PLAY_GAME_UI_PITCHUP:
            case UiSign::PLAY_GAME_UI_PITCHDOWN: {
                const bool up = sign == UiSign::PLAY_GAME_UI_PITCHUP;
                if (teaching && step == STATE::Titl) {
                    if (TeachUI* t = teach()) t->titlEnd();
                    teachState = STATE::TitlToNitroTips;
                }
                // The conditional yields one of the two flags itself, not a copy, so the
                // assignment sets the flag that matches the sign.
                if (motor) (up ? motor->command.pitchUp : motor->command.pitchDown) = true;
                setPicture(button, up ? pitchUpButtonClickPic : pitchDownButtonClickPic);
                break;
            }
            case UiSign::PLAY_GAME_UI_RAISE:
                if (teaching && step == STATE::Handle)
                    if (TeachUI* t = teach()) t->handleEnd();
                if (motor) motor->command.raise = true;
                setPicture(button, raiseButtonClickPic);
                break;
        }
        if (button) playPressAnimation(*button);
        return true;
    }
    // A press on these two gives only the animation and the sound; the pause or the help itself
    // comes from tap(). In a tutorial race tap() refuses both, so there is no feedback either.
    if (sign == UiSign::PLAY_GAME_UI_RESET || sign == UiSign::PLAY_GAME_UI_HELP) {
        if (teaching) return true;
        if (button) playPressAnimation(*button);
        playButtonSound();
    }
    return true;
}

void GamingClickUI::release(int32_t sign) {
    // Uses the same locks as press(). After the race has ended no flag is cleared here, and over()
    // takes care of the pictures.
    if (!livesFor(sign) || isTeach || !isStart || raceEnded()) return;
    const bool teaching = GameData::isTeach;
    ClickButton* button = buttonFor(sign);
    if (isDriving(sign)) {
        if (teaching && drivingHeldBack(sign, teachState)) return;
        CT_Motor* motor = ct_motor.get();
        switch (sign) {
            case UiSign::PLAY_GAME_UI_ACC:
                setPicture(button, accButtonPic);
                if (motor) motor->command.acc = false;
                break;
            case UiSign::PLAY_GAME_UI_BRAKE:
                setPicture(button, brakeButtonPic);
                if (motor) motor->command.brake = false;
                break;
            case UiSign::PLAY_GAME_UI_PITCHUP:
                setPicture(button, pitchUpButtonPic);
                if (motor) motor->command.pitchUp = false;
                break;
            case UiSign::PLAY_GAME_UI_PITCHDOWN:
                setPicture(button, pitchDownButtonPic);
                if (motor) motor->command.pitchDown = false;
                break;
            // Only the picture goes back. Unlike the other four cases, this one does not clear its
            // command flag.
            case UiSign::PLAY_GAME_UI_RAISE: setPicture(button, raiseButtonPic); break;
        }
        if (button) playUnPressAnimation(*button);
        return;
    }
    if ((sign == UiSign::PLAY_GAME_UI_RESET || sign == UiSign::PLAY_GAME_UI_HELP) && !teaching && button)
        playUnPressAnimation(*button);
}

void GamingClickUI::tap(int32_t sign) {
    if (!livesFor(sign) || isTeach || !isStart) return;
    const bool teaching = GameData::isTeach;
    const STATE step = teachState;
    const Controler* hub = controler.get();
    switch (sign) {
        case UiSign::PLAY_GAME_UI_RESET:
            // Goes through invoke(), so the pause comes PAUSE_DELAY after the tap, whereas the
            // pause key in togglePause() acts at once.
            if (!teaching && !raceEnded()) invoke("pause", PAUSE_DELAY);
            break;
        case UiSign::PLAY_GAME_UI_FLAME_PUSH:
            if (raceEnded()) return;
            if (teaching) {
                // In these steps the tap is dropped before it reaches the motorcycle. In the Nitro
                // step it ends the lesson and still sets the command, so the learner gets the
                // burst that was asked for.
                if (in(step, {STATE::Titl, STATE::TitlToNitroTips, STATE::NitroTips, STATE::NitroTipsToPoint, STATE::Point,
                              STATE::PointToNitro, STATE::Handle}))
                    return;
                if (step == STATE::Nitro)
                    if (TeachUI* t = teach()) t->NitroEnd();
            }
            if (CT_Motor* motor = ct_motor.get()) motor->command.nitro = true;
            break;
        case UiSign::PLAY_GAME_UI_HELP:
            if (teaching || GameData::isFail || GameData::isOver) return;
            if (HelpUI* help = hub ? hub->helpUI.get() : nullptr) help->startHelp();
            // From here on press(), release() and tap() return early, and neither the pause key
            // nor the restart key starts anything until the flag is cleared.
            isTeach = true;
            break;
        case UiSign::PLAY_GAME_UI_SKIP:
            if (!teaching) return;
            // No skipping in the middle of a lesson; it is taken in the steps not listed here,
            // such as AccToBrake.
            if (in(step, {STATE::Acc, STATE::Brake, STATE::Titl, STATE::NitroTips, STATE::Point, STATE::Nitro,
                          STATE::Handle}))
                return;
            if (CT_Pause* pauser = hub ? hub->ct_pause.get() : nullptr) pauser->skip();
            if (eng::GUITexture* skip = skipPic.get()) skip->gameObject().setActive(false);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- per frame

void GamingClickUI::update() {
    // The tilt goes into every step's command; CT_Motor decides whether it leans.
    if (GameData::isGravity)
        if (CT_Motor* motor = ct_motor.get()) motor->command.tilt = eng::Input::acceleration().x;
    // Read before the raceReady() test, so that the pause key works during the countdown as the
    // pause button does.
    if (!raceEnded() && pressedNow(ControlBindings::PAUSE)) togglePause();
    if (!raceReady()) return;
    // Both conditions must hold: the race is ready and more than ARM_DELAY has passed since set-up
    // or reset. If the countdown outlasts the delay, the controls are armed in the first ready
    // frame.
    if (!isStart && eng::Time::time - startTime > ARM_DELAY) isStart = true;
    if (isStart && !raceEnded()) readDesktopControls();
}

void GamingClickUI::readDesktopControls() {
    // The pressed states are kept during a pause, so a key let go meanwhile is released in the
    // first frame read after resuming.
    if (paused()) return;
    for (const DrivingControl& b : kDrivingControls) {
        // A reference into the array, indexed by the distance from ACC: the throttle uses slot 0.
        // What is stored here is compared with the key in the next frame, so press() and release()
        // are called on changes and not for each frame of a hold.
        bool& pressed = desktopPressed_[static_cast<size_t>(b.sign - UiSign::PLAY_GAME_UI_ACC)];
        const bool isHeld = held(b.control);
        if (isHeld && !pressed) {
            // A refused press (controls locked) is asked again next frame, as a finger held on
            // the button would be once it moves.
            pressed = press(b.sign);
        } else if (isHeld && b.sign == UiSign::PLAY_GAME_UI_RAISE && !GameData::isTeach) {
            // Raise again while held, as often as the motorcycle allows.
            if (CT_Motor* motor = ct_motor.get()) motor->command.raise = true;
        } else if (!isHeld && pressed) {
            pressed = false;
            release(b.sign);
        }
    }
    // Nitro goes through tap() like the button on screen, so the tutorial's limits hold for the
    // key too.
    if (pressedNow(ControlBindings::NITRO)) tap(UiSign::PLAY_GAME_UI_FLAME_PUSH);
    if (eng::Input::getKey(kTestNitroKey)) {
        // Written again in each frame the key is down, so the store stays at 3 for as long as it
        // is held.
        GamingStorageData::flamePushTime = 3.f;
        if (CT_Motor* motor = ct_motor.get()) motor->command.nitro = true;
    }
    if (pressedNow(ControlBindings::RESTART)) restartFromCheckPoint();
}

void GamingClickUI::togglePause() {
    const Controler* hub = controler.get();
    CT_Pause* pauser = hub ? hub->ct_pause.get() : nullptr;
    // While the settings are open the key does nothing, neither pausing nor resuming.
    if (!pauser || pauser->isInSetting) return;
    // A tutorial race is neither paused nor resumed by the key. The lock set by help stops only a
    // new pause; a race that is already paused can still be resumed.
    if (pauser->myState == CT_Pause::STATE::pause) {
        if (!GameData::isTeach) pauser->resume();
    } else if (!isTeach && !GameData::isTeach) {
        pause();
    }
}

void GamingClickUI::restartFromCheckPoint() {
    if (GameData::isTeach || isTeach) return;
    const Controler* hub = controler.get();
    LoadingUI* loading = hub ? hub->loadingUI.get() : nullptr;
    // Checked before anything is changed, so without a loading screen the stored progress and the
    // restart flag stay as they were.
    if (!loading) return;
    // Before the first checkpoint there is nothing to resume from: the level starts over.
    if (GamingStorageData::checkPointMaxIndex < 0) GamingStorageData::reset();
    GameData::isRestartScene = GlobalDefine::OWN_SCENE;
    // hub needs no test of its own here: loading was reached through it and is not null.
    if (Audio* audio = hub->myAudio.get()) audio->stopAllSound();
    loading->displyLoading(2);
}
