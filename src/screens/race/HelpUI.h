// The race's help overlay, opened by the help button ("?"): the race freezes and the overlay
// circles the controls of the current mode with what each does (and, on a desktop, the keys and
// controller buttons that do the same), points at the last coin still to be taken and at the
// first checkpoint on the progress road, until its close button or Back gives the race back.
// Its clips and its delayed close run on real time, since game time stands still.
//
// Opened by the race controls (GamingClickUI), which it unlocks again when it closes.
#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/BaseUILogic.h"

class ClickButton;
class Controler;
namespace eng {
class GUIText;
class GUITexture;
}  // namespace eng

class HelpUI : public BaseUILogic {
    RF_COMPONENT(HelpUI)
public:
    static constexpr int32_t STOP = 140;          ///< the close button's sign
    static constexpr float CLOSE_DELAY = 0.1f;    ///< real s from Back to the close
    // Where the pointers sit from their road marker (viewport units); the coin's text a row
    // lower, so that the two never overlap when the coin lies near the checkpoint.
    static constexpr glm::vec2 ARROW_OFFSET{0.f, -0.075f};
    static constexpr glm::vec2 TEXT_OFFSET{0.f, -0.14f};
    static constexpr glm::vec2 COIN_TEXT_OFFSET{0.f, -0.2f};
    static constexpr float BUTTON_RING = 1.3f;   ///< a control's ring side, in its button's sides
    static constexpr float MARKER_RING = 0.1f;   ///< a road marker's ring side, in screen heights

    eng::Ref<Controler> controler;
    // Scene content. A circle is a group: its ring, what the control does, and its keys.
    eng::Ref<eng::GUITexture> stop;
    eng::Ref<eng::GameObject> accCircle, brakeCircle, pitchDownCircle, pitchUpCircle, raiseCircle, flamePushCircle,
        coinCircle, checkpointCircle;
    eng::Ref<eng::GameObject> gravityObj, buttonClickObj, circleObj, coinObj;
    eng::Ref<eng::GameObject> coinArrow, checkPointArrow;
    eng::Ref<eng::GUIText> coinText, checkPointText;
    // Made at set-up.
    eng::Ref<ClickButton> stopButton;
    bool isTeach = false;          ///< the help is open
    float startInvokeTime = 0.f;   ///< real time Back asked for the close
    bool invokeFlag = false;       ///< a close is pending

    void start() override { init(); }
    void update() override;

    void findTransform() override;
    bool commonTouchButton(BaseButton& button) override;
    void commonLeaveButton(BaseButton&) override {}
    void commonTapButton(BaseButton& button) override;
    void commonDragButton(BaseButton&) override {}

    void startHelp();
    void endHelp();

private:
    void hideAll();
    // Centres a circle's group on a control's element.
    static void circle(eng::GameObject* group, const ClickButton* control);
    void pointAtCoin();
    void pointAtCheckPoint();
    // Puts a pointer's circle on a road marker with its arrow and text below; hides it without one.
    static void pointAt(const eng::GameObject* marker, eng::GameObject* circleGroup, eng::GameObject* arrow,
                        eng::GUIText* text, glm::vec2 textOffset);
    // Sizes a circle group's ring to a square of `side` pixels around the group's position.
    static void ring(eng::GameObject* group, float side);
};
