/*
 * Runs the tutorial as a chain of steps held in myState, where a frozen lesson alternates with a
 * ride to the next one. The Start methods open a lesson through lessonStart, which stops game
 * time, and the End methods close it through lessonEnd, which acts only if that lesson is the
 * current one and then lets time run again. The mode chooser comes first and has its own opening
 * and closing, handing over directly to the first lesson. Taps and desktop keys end up in the same
 * methods, so both obey the same step checks. GameData::isGravity decides which of the paired tilt
 * and button hints is used.
 */
#include "screens/race/TeachUI.h"

#include "audio/Audio.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "progress/FileData.h"
#include "screens/race/DesktopPrompts.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/OverlayKeys.h"
#include "ui/ClickButton.h"
#include "ui/PauseButtonAnimation.h"
#include "vehicle/CT_Motor.h"

namespace {

using STATE = TeachUI::STATE;

// A part the scene does not supply is skipped, so callers need no check of their own.
void showPart(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->setActive(shown);
}

// The object is made active before its clip is started. One without a PauseButtonAnimation is
// simply shown, without movement.
void driveClip(eng::GameObject* go, const char* clip) {
    if (!go) return;
    go->setActive(true);
    if (auto* driver = go->getComponent<PauseButtonAnimation>()) driver->playAniamtion(clip);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void TeachUI::findTransform() {
    struct Entry {
        eng::Ref<eng::GUITexture>* picture;
        eng::Ref<ClickButton>* button;
        int32_t sign;
    };
    for (const Entry& e : {Entry{&okPic, &okButton, OK}, Entry{&modeGravityPic, &modeGravityButton, MODE_GRAVITY},
                           Entry{&modeButtonPic, &modeButtonButton, MODE_BUTTON},
                           Entry{&nitroTipsPic, &nitroTipsButton, NITRO_TIPS_CLOSE},
                           Entry{&pointPic, &pointButton, POINT_CLOSE}}) {
        eng::GUITexture* picture = e.picture->get();
        // A picture that already has its button is passed over, so running the set-up again does
        // not add a second ClickButton to it.
        if (!picture || *e.button) continue;
        auto& button = picture->gameObject().addComponent<ClickButton>();
        *e.button = &button;
        // The sign is the only link between a picture and its action: commonTapButton chooses by
        // it.
        button.sign = e.sign;
        commonCubeButtonAnimationSet(button);
        commonClickButtonDelegateSet(button);
        // The race is frozen while these are up: their clips run on real time.
        if (!button.gameObject().getComponent<PauseButtonAnimation>())
            button.gameObject().addComponent<PauseButtonAnimation>();
    }
    DesktopPrompts::apply(gameObject());
    // Everything starts hidden; each hint is shown again by the step it belongs to.
    for (auto* hint : {&chooseModeObj, &accObj, &brakeObj, &titlButtonobj, &titlGravityobj, &nitroButtonObj,
                       &nitroTipsObj, &pointObj, &handleButtonObj, &handleGravityObj})
        showPart(*hint, false);
}

// ---------------------------------------------------------------- common steps

void TeachUI::setStep(STATE step) {
    // The race controls keep their own copy of the step, so a lesson changes both here; setting
    // myState alone would leave them following the old step.
    myState = step;
    if (GamingClickUI* click = controls()) click->teachState = step;
}

// Opens a lesson whatever the current step is, so calling it at the right moment is up to the
// callers. The time scale is set even when the hub is missing, and only the matching lessonEnd
// sets it back to 1.
void TeachUI::lessonStart(STATE step, eng::GameObject* hint) {
    Controler* hub = controler.get();
    if (Audio* audio = hub ? hub->myAudio.get() : nullptr) audio->stopAllSound();
    eng::Time::timeScale = 0.f;
    setStep(step);
    if (hint) hint->setActive(true);
    // Every control is let go: the lesson's control must be pressed anew. The buttons show
    // their normal pictures again, as the releases that follow are held back.
    if (CT_Motor* motor = hub ? hub->ct_motor.get() : nullptr) motor->teachSetNoUse();
    if (GamingClickUI* click = hub ? hub->gamingClickUI.get() : nullptr) click->over();
}

bool TeachUI::lessonEnd(STATE step, STATE next, eng::GameObject* hint) {
    // A control may be used at any time, so its End method can be called outside its lesson.
    // Leaving here keeps time, sound and step untouched, and a second call for the same lesson
    // does nothing.
    if (myState != step) return false;
    Controler* hub = controler.get();
    if (Audio* audio = hub ? hub->myAudio.get() : nullptr) audio->resume();
    eng::Time::timeScale = 1.f;
    setStep(next);
    // Callers that keep their hint up, or hide several themselves, pass null and act on the
    // returned value.
    if (hint) hint->setActive(false);
    return true;
}

GamingClickUI* TeachUI::controls() const {
    const Controler* hub = controler.get();
    return hub ? hub->gamingClickUI.get() : nullptr;
}

// The control is named by a member pointer, so one helper serves every button of the race
// controls. Its position is read at the moment of the call: a control at (0.8, 0.2, 0) with
// FINGER_OFFSET puts the finger at (0.86, 0.04, 10). Without the control the finger stays where it
// was, but its clip still plays.
void TeachUI::pointFinger(eng::GameObject* finger, eng::Ref<ClickButton> GamingClickUI::*control,
                          const glm::vec3& offset) {
    if (!finger) return;
    const GamingClickUI* click = controls();
    if (const ClickButton* c = click ? (click->*control).get() : nullptr)
        finger->transform().setPosition(c->transform().position() + offset);
    driveClip(finger, FINGER);
}

// ---------------------------------------------------------------- the control mode

void TeachUI::startTeach() { chooseModeStart(); }

// Does its own freezing instead of using lessonStart, because no control is being taught yet. The
// race buttons and the race display are both hidden behind the chooser; accStart brings them back
// through their teachDisplayUI.
void TeachUI::chooseModeStart() {
    Controler* hub = controler.get();
    myState = STATE::chooseMode;
    eng::Time::timeScale = 0.f;
    if (GamingClickUI* click = hub ? hub->gamingClickUI.get() : nullptr) click->unDisplayButton();
    if (GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr) hud->unDisplayUI();
    showPart(chooseModeObj, true);
    setDuihao(FileData::isUseGravity != 0 ? 1 : 0);
    if (Audio* audio = hub ? hub->myAudio.get() : nullptr) audio->stopAllSound();
}

void TeachUI::chooseModeEnd(int useGravity) {
    // Saved for the races to come; this one keeps the mode it started with (GameData::isGravity).
    const bool raceMode = GameData::isGravity;
    // Read before the save and written back after it, so the mode of the running race holds
    // whatever the save does to it. The lessons pick their hints by that value and must not switch
    // halfway. Choosing saves at once, while OK only closes the chooser.
    FileData::isUseGravity = useGravity != 0 ? 1 : 0;
    FileData::saveIsUseGravity();
    GameData::isGravity = raceMode;
    setDuihao(FileData::isUseGravity);
}

void TeachUI::setDuihao(int useGravity) {
    // The two conditions are opposites, so one tick is shown and the other hidden for any value
    // passed.
    if (eng::GUITexture* tick = gravityDuihao.get()) tick->gameObject().setActive(useGravity != 0);
    if (eng::GUITexture* tick = buttonDuihao.get()) tick->gameObject().setActive(useGravity == 0);
}

void TeachUI::chooserOk() {
    // Confirming twice is harmless: after the first time the step is Acc and the panel is hidden,
    // so the second call stops here.
    if (myState != STATE::chooseMode || !chooseModeObj || !chooseModeObj->activeSelf()) return;
    // Time is released only within this call, as accStart freezes it again through lessonStart
    // before returning. The ride first moves when accEnd is called.
    eng::Time::timeScale = 1.f;
    showPart(chooseModeObj, false);
    accStart();
}

// ---------------------------------------------------------------- the lessons

void TeachUI::accStart() {
    Controler* hub = controler.get();
    if (GamingClickUI* click = controls()) {
        // This flag belongs to the race controls and is separate from GameData::isTeach, which
        // update() tests.
        click->isTeach = false;
        click->teachDisplayUI(STATE::Acc);
    }
    if (GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr) hud->teachDisplayUI(STATE::Acc);
    lessonStart(STATE::Acc, accObj.get());
    pointFinger(accFinger.get(), &GamingClickUI::accButton, ACC_FINGER_OFFSET);
}

// The steps with "To" in their names, such as AccToBrake, are the rides between lessons: time runs
// and the next Start method is awaited.
void TeachUI::accEnd() { lessonEnd(STATE::Acc, STATE::AccToBrake, accObj.get()); }

void TeachUI::brakeStart() {
    lessonStart(STATE::Brake, brakeObj.get());
    pointFinger(brakeFinger.get(), &GamingClickUI::brakeButton, FINGER_OFFSET);
}

void TeachUI::brakeEnd() { lessonEnd(STATE::Brake, STATE::BrakeToTitl, brakeObj.get()); }

void TeachUI::titlStart() {
    if (GamingClickUI* click = controls()) click->teachDisplayUI(STATE::Titl);
    if (GameData::isGravity) {
        lessonStart(STATE::Titl, titlGravityobj.get());
        // Taken from real time because lessonStart has just stopped game time, so a game clock
        // would show no time passing during the lesson.
        titlStartTime = eng::Time::realtimeSinceStartup;
        driveClip(titlGravity.get(), TITL_GRAVITY);
    } else {
        lessonStart(STATE::Titl, titlButtonobj.get());
        pointFinger(titlFinger.get(), &GamingClickUI::pitchUpButton, FINGER_OFFSET);
    }
}

void TeachUI::titlEnd() {
    // The step check has to come before the hints are touched; otherwise a lean later in the ride
    // would bring the reminder back.
    if (!lessonEnd(STATE::Titl, STATE::TitlToNitroTips, nullptr)) return;
    hideLeanHints();
    // While riding on to the jump the hint stays up as a reminder, until the first flip.
    if (GameData::isGravity) {
        showPart(titlGravityobj, true);
        driveClip(titlGravity.get(), TITL_GRAVITY);
    } else {
        showPart(titlButtonobj, true);
        driveClip(titlFinger.get(), FINGER);
    }
}

void TeachUI::titlTipsEnd() {
    // The step is checked so that a call during the lean lesson itself cannot take away the hint
    // the player still needs.
    if (myState == STATE::TitlToNitroTips) hideLeanHints();
}

void TeachUI::hideLeanHints() {
    showPart(titlButtonobj, false);
    showPart(titlGravityobj, false);
}

void TeachUI::NitroTipsStart() {
    hideLeanHints();
    // Only an empty store is filled: a rider with 0.5 s left keeps 0.5 s, and one with none gets 2
    // s. The display is told at once, as the lesson is about to stop the race.
    if (GamingStorageData::flamePushTime <= 0.f) {
        // Enough for the nitro lesson that follows.
        GamingStorageData::flamePushTime = NITRO_TIPS_STORE;
        const Controler* hub = controler.get();
        if (GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr)
            hud->displayFlamePush(GamingStorageData::flamePushTime);
    }
    lessonStart(STATE::NitroTips, nitroTipsObj.get());
    driveClip(nitroHandPic.get(), NITRO_TIPS);
    const Controler* hub = controler.get();
    if (GamingDisplayUI* hud = hub ? hub->gamingDisplayUI.get() : nullptr) {
        // The air time and flip count of the jump just made are cleared from the screen while the
        // explanation is up.
        hud->unDisplayInAirTime();
        if (eng::GUIText* flips = hud->rotateCount.get()) flips->gameObject().setActive(false);
        for (const auto& sign : hud->rotateCountSign)
            if (eng::GUITexture* s = sign.get()) s->gameObject().setActive(false);
    }
}

void TeachUI::NitroTipsEnd() { lessonEnd(STATE::NitroTips, STATE::NitroTipsToPoint, nitroTipsObj.get()); }

void TeachUI::pointStart() {
    // The checkpoint is explained once only. reset() leaves this flag set, so passing the
    // checkpoint again after a crash does not stop the race.
    if (isReachPoint) return;
    isReachPoint = true;
    lessonStart(STATE::Point, pointObj.get());
    if (eng::GUITexture* picture = pointTipsPic.get()) driveClip(&picture->gameObject(), POINT);
}

void TeachUI::pointEnd() { lessonEnd(STATE::Point, STATE::PointToNitro, pointObj.get()); }

void TeachUI::NitroStart() {
    lessonStart(STATE::Nitro, nitroButtonObj.get());
    // The race controls keep the nitro button hidden in the tutorial until this lesson.
    GamingClickUI* click = controls();
    if (ClickButton* nitro = click ? click->flamePushButton.get() : nullptr) nitro->gameObject().setActive(true);
    pointFinger(nitroFinger.get(), &GamingClickUI::flamePushButton, FINGER_OFFSET);
}

void TeachUI::NitroEnd() { lessonEnd(STATE::Nitro, STATE::NitroToHandle, nitroButtonObj.get()); }

// Hint and finger are chosen by the same flag and so belong together.
eng::GameObject* TeachUI::raiseHint() const { return (GameData::isGravity ? handleGravityObj : handleButtonObj).get(); }
eng::GameObject* TeachUI::raiseFinger() const {
    return (GameData::isGravity ? handleGravityFinger : handleButtonFinger).get();
}

void TeachUI::handleStart() {
    lessonStart(STATE::Handle, raiseHint());
    pointFinger(raiseFinger(), &GamingClickUI::raiseButton, FINGER_OFFSET);
}

void TeachUI::handleEnd() {
    // No hint is passed, as both variants are hidden below, whichever one was shown.
    if (!lessonEnd(STATE::Handle, STATE::HandleToResult, nullptr)) return;
    showPart(handleButtonObj, false);
    showPart(handleGravityObj, false);
}

void TeachUI::reset() {
    // Cleared so that the next landing can open the nitro explanation again.
    isFirstDropGround = false;
    // A crash sends the ride back to the last checkpoint: the lessons on the way there again.
    switch (myState) {
        case STATE::TitlToNitroTips:
        case STATE::NitroTipsToPoint: myState = STATE::AccToBrake; break;
        case STATE::NitroToHandle: myState = STATE::PointToNitro; break;
        default: break;
    }
    hideLeanHints();
}

// ---------------------------------------------------------------- buttons

bool TeachUI::commonTouchButton(BaseButton& button) {
    // A press only animates the button; the action waits for commonTapButton.
    playPressAnimation(button);
    return true;
}

void TeachUI::commonLeaveButton(BaseButton&) {}

void TeachUI::commonTapButton(BaseButton& button) {
    // chooserOk, NitroTipsEnd and pointEnd check the step themselves, so a tap that arrives after
    // its panel's step is over has no effect.
    switch (button.sign) {
        case OK: chooserOk(); break;
        case MODE_GRAVITY: chooseModeEnd(1); break;
        case MODE_BUTTON: chooseModeEnd(0); break;
        case NITRO_TIPS_CLOSE: NitroTipsEnd(); break;
        case POINT_CLOSE: pointEnd(); break;
        default: break;
    }
}

// ---------------------------------------------------------------- desktop keys

void TeachUI::update() {
    if (GameData::isTeach) readDesktopKeys();
}

void TeachUI::readDesktopKeys() {
    // Only the steps with a panel to answer are read here. The other lessons end when their
    // control is used, which the race controls report.
    switch (myState) {
        case STATE::chooseMode:
            // myState is chooseMode from the start, even before startTeach opens the panel.
            // Without this check a left or right press in that time would already save a control
            // mode.
            if (!chooseModeObj || !chooseModeObj->activeSelf()) return;
            // Left selects tilt and right selects buttons. One key is handled per update, with
            // left first, so a choice and a confirmation are never taken together.
            if (OverlayKeys::left())
                chooseModeEnd(1);
            else if (OverlayKeys::right())
                chooseModeEnd(0);
            else if (OverlayKeys::confirm())
                chooserOk();
            break;
        case STATE::NitroTips:
            if (OverlayKeys::confirm()) NitroTipsEnd();
            break;
        case STATE::Point:
            if (OverlayKeys::confirm()) pointEnd();
            break;
        default: break;
    }
}
