/*
 * Wires tap buttons for a screen: it adds the button component to a picture, installs a press and
 * a release clip, binds the four callbacks to the screen's virtual operations and records the
 * button in the field the screen passed. The clip names stored on the button are what the play
 * functions later ask for, either on the real-time driver, when the object carries one, or on its
 * animation player. For a pause button the driver is attached before the button itself is made.
 */
#include "ui/BaseUILogic.h"

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUITexture.h"
#include "ui/ClickButton.h"
#include "ui/ListButton.h"
#include "ui/PauseButtonAnimation.h"
#include "ui/ScreenScale.h"

void BaseUILogic::installClips(BaseButton& button, const char* pressName,
                               const std::shared_ptr<eng::AnimationClip>& press, const char* unPressName,
                               const std::shared_ptr<eng::AnimationClip>& unPress) {
    button.pressAnimationStr = pressName;
    button.unPressAnimationStr = unPressName;
    eng::GameObject& go = button.gameObject();
    eng::Animation* player = go.getComponent<eng::Animation>();
    // A player already on the object is reused, so the object does not end up with two.
    if (!player) player = &go.addComponent<eng::Animation>();
    player->playAutomatically = false;
    if (press) player->addClip(press, pressName);
    if (unPress) player->addClip(unPress, unPressName);
}

void BaseUILogic::commonCubeButtonAnimationSet(BaseButton& button) {
    installClips(button, cubePressAnimationStr, cubePress, cubeUnPressAnimationStr, cubeUnpress);
}

void BaseUILogic::commonPauseButtonAnimationSet(BaseButton& button) {
    installClips(button, pausePressAnimationStr, pausePress, pauseUnPressAnimationStr, pauseUnpress);
}

void BaseUILogic::commonClickButtonDelegateSet(BaseButton& button) {
    // Through a checked handle: a button never calls into a screen that is gone.
    eng::Ref<BaseUILogic> screen(this);
    // Once the screen is gone a press is refused, and the other three callbacks do nothing.
    button.touchDelegate = [screen](BaseButton& b) { return screen ? screen->commonTouchButton(b) : false; };
    button.clickDelegate = [screen](BaseButton& b) {
        if (screen) screen->commonTapButton(b);
    };
    button.leaveDelegate = [screen](BaseButton& b) {
        if (screen) screen->commonLeaveButton(b);
    };
    button.dragDelegate = [screen](BaseButton& b) {
        if (screen) screen->commonDragButton(b);
    };
}

ClickButton* BaseUILogic::makeClickButton(eng::GUITexture* picture, int sign, eng::Ref<ClickButton>& field, bool cube,
                                          const eng::Rect* designMargin) {
    // A live reference in the field marks the button as made, so a repeated call adds no second
    // component.
    if (!picture || field) return nullptr;
    auto& b = picture->gameObject().addComponent<ClickButton>();
    b.sign = sign;
    if (cube)
        commonCubeButtonAnimationSet(b);
    else
        commonPauseButtonAnimationSet(b);
    commonClickButtonDelegateSet(b);
    if (designMargin) {
        b.addExtarRect(ScreenScale::margin(*designMargin));
        // Storing the margin leaves the hit rectangle as it was, so it has to be measured again
        // here.
        b.resetRect();
    }
    field = &b;
    return &b;
}

ClickButton* BaseUILogic::makePauseButton(eng::GUITexture* picture, int sign, eng::Ref<ClickButton>& field) {
    // The same test as in makeClickButton has to come first, or a refused call would still attach
    // a driver.
    if (!picture || field) return nullptr;
    PauseButtonAnimation::attachTo(&picture->gameObject());
    return makeClickButton(picture, sign, field, false);
}

bool BaseUILogic::checkIsListButton(const BaseButton& button) {
    // The answer comes from the components on the object, not from the button passed in.
    return button.gameObject().getComponent<ListButton>() != nullptr;
}

bool BaseUILogic::checkIsClickButton(const BaseButton& button) {
    return button.gameObject().getComponent<ClickButton>() != nullptr;
}

void BaseUILogic::playPressAnimation(BaseButton& button) {
    // A button of a screen that works while the race is paused carries a real-time driver.
    if (auto* realTime = button.gameObject().getComponent<PauseButtonAnimation>()) {
        // A clip that is running is left alone, so a repeated press does not throw it back to its
        // start.
        if (!realTime->isPlayAnimation(button.pressAnimationStr)) realTime->playAniamtion(button.pressAnimationStr);
        return;
    }
    eng::Animation* player = button.gameObject().getComponent<eng::Animation>();
    if (player && !player->isPlaying(button.pressAnimationStr)) player->play(button.pressAnimationStr);
}

void BaseUILogic::playUnPressAnimation(BaseButton& button) {
    if (auto* realTime = button.gameObject().getComponent<PauseButtonAnimation>()) {
        // Unlike the press clip, the release clip is started without asking whether it is playing
        // already.
        realTime->playAniamtion(button.unPressAnimationStr);
        return;
    }
    if (eng::Animation* player = button.gameObject().getComponent<eng::Animation>())
        player->play(button.unPressAnimationStr);
}
