// The tutorial of the teaching level: a chain of lessons. At each lesson the race freezes (time
// scale 0), the sounds stop, a hint with an animated finger points at the control to use and
// the race controls let only that control act (GamingClickUI follows teachState); using it ends
// the lesson and the ride goes on to the next teaching trigger. It begins with the choice of the
// control mode. Its clips run on real time (PauseButtonAnimation), since game time stands still.
// On a desktop every hint also names the keys and controller buttons that do the same.
//
// Started by the count-down's end (CT_GetReady); lessons opened by the teaching triggers (by
// operation name), the checkpoint trigger, the back wheel's landing and the tilt reading; ended
// by the race controls; rewound by the race reset.
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/BaseUILogic.h"

class ClickButton;
class Controler;
class GamingClickUI;
namespace eng {
class GUITexture;
}

class TeachUI : public BaseUILogic {
    RF_COMPONENT(TeachUI)
    RF_OPERATIONS(TeachUI, RF_OP(brakeStart), RF_OP(titlStart), RF_OP(NitroStart), RF_OP(handleStart))
public:
    enum class STATE : int32_t {
        chooseMode = 0, Acc = 1, AccToBrake = 2, Brake = 3, BrakeToTitl = 4, Titl = 5, TitlToNitroTips = 6,
        NitroTips = 7, NitroTipsToPoint = 8, Point = 9, PointToNitro = 10, Nitro = 11, NitroToHandle = 12,
        Handle = 13, HandleToResult = 14,
    };
    // Button signs.
    static constexpr int32_t OK = 141, MODE_GRAVITY = 142, MODE_BUTTON = 143, NITRO_TIPS_CLOSE = 144,
                             POINT_CLOSE = 145;
    // Where a finger sits from its control's element (viewport x, y and depth).
    static constexpr glm::vec3 ACC_FINGER_OFFSET{0.06f, -0.12f, 10.f};
    static constexpr glm::vec3 FINGER_OFFSET{0.06f, -0.16f, 10.f};
    static constexpr float NITRO_TIPS_STORE = 2.f;   ///< s of nitro given when the store is empty
    // Clips, driven by real time.
    static constexpr const char* FINGER = "finger";
    static constexpr const char* TITL_GRAVITY = "TitlGravity";
    static constexpr const char* NITRO_TIPS = "notirTips";
    static constexpr const char* POINT = "point";

    eng::Ref<Controler> controler;
    STATE myState = STATE::chooseMode;
    // Scene content.
    eng::Ref<eng::GameObject> chooseModeObj;
    eng::Ref<eng::GUITexture> modeGravityPic, modeButtonPic, okPic;
    eng::Ref<eng::GUITexture> buttonDuihao, gravityDuihao;   ///< ticks beside button mode and tilt mode
    eng::Ref<eng::GameObject> accObj, accFinger, brakeObj, brakeFinger;
    eng::Ref<eng::GameObject> titlButtonobj, titlGravityobj, titlFinger, titlGravity;
    eng::Ref<eng::GameObject> nitroButtonObj, nitroFinger, nitroTipsObj, nitroHandPic;
    eng::Ref<eng::GUITexture> nitroTipsPic;
    eng::Ref<eng::GameObject> pointObj;
    eng::Ref<eng::GUITexture> pointPic, pointTipsPic;
    eng::Ref<eng::GameObject> handleButtonObj, handleGravityObj, handleButtonFinger, handleGravityFinger;
    // Made at set-up.
    eng::Ref<ClickButton> modeGravityButton, modeButtonButton, okButton, nitroTipsButton, pointButton;
    float titlStartTime = 0.f;        ///< real time the tilt hint started
    bool isFirstDropGround = false;   ///< the landing that opens the nitro explanation has happened
    bool isReachPoint = false;        ///< the checkpoint explanation has been shown

    void start() override { init(); }
    void update() override;

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void startTeach();
    void chooseModeStart();
    void chooseModeEnd(int useGravity);   ///< the chooser's tilt (1) or button (0) mode, saved
    void setDuihao(int useGravity);
    void accStart();
    void accEnd();
    void brakeStart();
    void brakeEnd();
    void titlStart();
    void titlEnd();
    void titlTipsEnd();
    void NitroTipsStart();
    void NitroTipsEnd();
    void pointStart();
    void pointEnd();
    void NitroStart();
    void NitroEnd();
    void handleStart();
    void handleEnd();
    void reset();

private:
    // What every lesson does when it opens and when it is done.
    void lessonStart(STATE step, eng::GameObject* hint);
    // Ends `step` (only when it is the current one) for `next`; false when it was not.
    bool lessonEnd(STATE step, STATE next, eng::GameObject* hint);
    void setStep(STATE step);
    void chooserOk();
    GamingClickUI* controls() const;
    // Puts a finger on its control's element and starts its clip.
    void pointFinger(eng::GameObject* finger, eng::Ref<ClickButton> GamingClickUI::*control, const glm::vec3& offset);
    void hideLeanHints();
    void readDesktopKeys();
    eng::GameObject* raiseHint() const;
    eng::GameObject* raiseFinger() const;
};
