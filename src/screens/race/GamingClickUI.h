// The race controls: throttle, brake, the two lean buttons (pitch up leans back, pitch down
// leans forward), raise, nitro, pause, help and, in the tutorial, skip. Presses and releases
// write the rider controls' command for the next physics step (CT_Motor::command), so that
// they act at that step whatever the frame rate; the tutorial holds back every control but the one its
// lesson teaches. Desktop players also drive with the keyboard and a game controller: a key or
// controller input acts exactly as a press and release of its on-screen button (so the holds,
// lessons, pictures and clips apply to it too). The bindings are in GamingClickUI.cpp and in the
// README's Controls section.
//
// Driven by the race flow (reset, over, the pause's hide and show), the rider body on a crash,
// the death and results screens and the tutorial; reaches the race through the hub.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/race/TeachUI.h"
#include "ui/BaseUILogic.h"

class CT_Motor;
class ClickButton;
class Controler;
namespace eng {
class GUITexture;
class Texture;
}  // namespace eng

class GamingClickUI : public BaseUILogic {
    RF_COMPONENT(GamingClickUI)
    RF_OPERATIONS(GamingClickUI, RF_OP(pause))
public:
    // Element names of the buttons, compared in lower case.
    static constexpr const char* ACC = "acc";
    static constexpr const char* BRAKE = "brake";
    static constexpr const char* PITCH_UP = "pitchup";
    static constexpr const char* PITCH_DOWN = "pitchdown";
    static constexpr const char* RAISE = "raise";
    static constexpr const char* RESET = "reset";
    static constexpr const char* FLAME_PUSH = "flamepush";
    static constexpr const char* HELP = "help";

    static constexpr float ARM_DELAY = 1.2f;           ///< s of game time before a restart's controls work
    static constexpr float PAUSE_DELAY = 1.f / 60.f;   ///< s from the pause tap to the pause
    // Viewport heights of the raise button.
    static constexpr float RAISE_Y_TILT = 0.05f;
    static constexpr float RAISE_Y_NARROW = 0.26f;     ///< screens at most RAISE_NARROW_WIDTH wide
    static constexpr float RAISE_Y = 0.22f;
    static constexpr int RAISE_NARROW_WIDTH = 400;
    static constexpr float PAD_TRIGGER = 0.3f;         ///< trigger travel that counts as held
    static constexpr float PAD_STICK_DEAD_ZONE = 0.35f;

    eng::Ref<CT_Motor> ct_motor;
    eng::Ref<Controler> controler;
    eng::Ref<ClickButton> accButton, brakeButton, pitchUpButton, pitchDownButton, raiseButton, resetButton,
        flamePushButton, helpButton, skipButton;
    eng::Ref<eng::GUITexture> skipPic;   ///< scene content
    std::shared_ptr<eng::Texture> accButtonPic, brakeButtonPic, pitchUpButtonPic, pitchDownButtonPic, raiseButtonPic;
    // Scene content.
    std::shared_ptr<eng::Texture> accButtonClickPic, brakeButtonClickPic, pitchUpButtonClickPic,
        pitchDownButtonClickPic, raiseButtonClickPic;
    float startTime = 0.f;
    bool isStart = false;   ///< armed
    bool isTeach = false;   ///< locked by an overlay (help, the tutorial's mode choice)
    TeachUI::STATE teachState = TeachUI::STATE::chooseMode;

    void start() override { init(); }
    void update() override;

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton& button) override;
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void reset();
    void teachDisplayUI(TeachUI::STATE step);
    void pause();
    void unDisplayButton();
    void pauseUnDisplayButton() { unDisplayButton(); }
    void pauseDisplayButton();
    void over();

private:
    // What a press, release or tap of a button does, whether it came from a finger or a key.
    bool press(int32_t sign);
    void release(int32_t sign);
    void tap(int32_t sign);
    ClickButton* buttonFor(int32_t sign) const;

    bool raceReady() const;
    bool livesFor(int32_t sign) const;
    bool raceEnded() const;
    bool paused() const;
    TeachUI* teach() const;
    TeachUI::STATE tutorialStep() const;
    bool canAskSkip() const;
    void chooseControlMode();
    void placeRaise();
    void showDrivingButtons();
    void setPicture(ClickButton* button, const std::shared_ptr<eng::Texture>& picture);
    void playButtonSound();
    void readDesktopControls();
    void togglePause();
    void restartFromCheckPoint();

    // Driving controls the keyboard or controller pressed and the screen accepted, by sign
    // (throttle, brake, lean back, lean forward, raise): they are released when let go.
    std::array<bool, 5> desktopPressed_{};
};
