// Base of every screen. A screen finds its elements and makes its buttons in findTransform
// (run once by init), installs each button's press and release clips, and binds the buttons'
// callbacks to its four button operations, where it decides what each button does by its sign.
#pragma once
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Rect.h"

class BaseButton;
class ClickButton;
namespace eng {
class GUITexture;
}

class BaseUILogic : public eng::Component {
public:
    // Names under which the press and release clips are installed on a button.
    static constexpr const char* cubePressAnimationStr = "CubeButtonPress";
    static constexpr const char* cubeUnPressAnimationStr = "CubeButtonUnpress";
    static constexpr const char* pausePressAnimationStr = "PauseButtonPressSmall";
    static constexpr const char* pauseUnPressAnimationStr = "PauseButtonUnpressBig";

    // Scene content.
    std::shared_ptr<eng::AnimationClip> cubePress;
    std::shared_ptr<eng::AnimationClip> cubeUnpress;
    std::shared_ptr<eng::AnimationClip> pausePress;
    std::shared_ptr<eng::AnimationClip> pauseUnpress;

    void init() { findTransform(); }

    virtual void findTransform() = 0;
    virtual bool commonTouchButton(BaseButton& button) = 0;
    virtual void commonLeaveButton(BaseButton& button) = 0;
    virtual void commonTapButton(BaseButton& button) = 0;
    virtual void commonDragButton(BaseButton& button) = 0;

    void commonCubeButtonAnimationSet(BaseButton& button);
    void commonPauseButtonAnimationSet(BaseButton& button);
    void commonClickButtonDelegateSet(BaseButton& button);
    // A tap button on the picture with the cube or the pause clip pair, this screen's callbacks
    // and, if given, an extra hit area authored for the design screen. Kept in `field`; nullptr
    // when there is no picture or the button exists already.
    ClickButton* makeClickButton(eng::GUITexture* picture, int sign, eng::Ref<ClickButton>& field, bool cube,
                                 const eng::Rect* designMargin = nullptr);
    // The same with the pause clip pair, for a screen that works while the race is paused (its
    // clips are driven by real time).
    ClickButton* makePauseButton(eng::GUITexture* picture, int sign, eng::Ref<ClickButton>& field);
    static bool checkIsListButton(const BaseButton& button);
    static bool checkIsClickButton(const BaseButton& button);

    // The button's press clip, unless that clip is playing already: by real time when the button
    // carries a PauseButtonAnimation (screens that work while the race is paused), otherwise on
    // its animation player.
    static void playPressAnimation(BaseButton& button);
    static void playUnPressAnimation(BaseButton& button);

protected:
    BaseUILogic() = default;
    BaseUILogic(const BaseUILogic&) = default;

private:
    void installClips(BaseButton& button, const char* pressName, const std::shared_ptr<eng::AnimationClip>& press,
                      const char* unPressName, const std::shared_ptr<eng::AnimationClip>& unPress);
};
