// Keyboard and controller use of a screen's tap buttons. Arrows, the D-pad or the left stick
// move a visible frame between the screen's shown buttons (to the nearest one that way); Enter,
// Space or A presses the framed button exactly as a finger would (touch, then tap and leave, so
// the screen's own rules decide); Escape or B is the Back key, which each screen reads itself
// through takeBack() when it would act on it, so that one Back press acts once.
//
// A screen adds its buttons in reading order and says, through canNavigate, when it accepts
// input; only one navigator acts on a key, so a screen opened by Enter does not see the same
// Enter. The frame shows once a navigation key was used and hides again at the next touch or
// mouse press.
#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUITexture.h"
#include "ui/ClickButton.h"

class FocusNavigator : public eng::Component {
    RF_COMPONENT(FocusNavigator)
public:
    static constexpr const char* FRAME_PICTURE = "GUI/Common/focusFrame";
    static constexpr float FRAME_MARGIN = 6.f;     ///< design pixels around the framed button
    static constexpr float FRAME_DEPTH = 90.f;     ///< above every screen's pictures
    static constexpr float STICK_ON = 0.55f;       ///< stick deflection that counts as a step
    static constexpr float STICK_OFF = 0.3f;       ///< and the one it must come back under

    std::vector<eng::Ref<ClickButton>> buttons;    ///< in reading order
    std::function<bool()> canNavigate;             ///< the screen accepts input now (empty: always)
    std::function<bool()> busy;                    ///< the screen reads the keys itself now; the frame stays
    eng::Ref<ClickButton> focused;

    void add(ClickButton& button) { buttons.emplace_back(&button); }
    // The framed button, when it is one of this screen's shown buttons.
    ClickButton* current() const;
    // Frames `button` (one of this screen's) and shows the frame.
    void focus(ClickButton& button);
    // Moves the frame to the nearest shown button in direction `dir` (screen axes, y up); the
    // first shown button when nothing is framed yet. False when there is nowhere to go.
    bool move(glm::vec2 dir);
    // Shows the frame on the framed button, or on the first shown one.
    bool showFocus();
    // Presses the framed button as a tap would; false when nothing was pressed.
    bool press();

    void update() override;
    void lateUpdate() override;
    void onDisable() override;

    // The Back key of this frame (Escape, which is Android's Back, or the controller's B), for
    // the first screen that asks: a dialog closed by it does not reopen under the same press.
    static bool takeBack();
    // Whether the frame is shown at all (the last input was a key or the controller).
    static bool keyboardMode() { return keyboardMode_; }
    static void resetForTests();

private:
    bool eligible(const ClickButton* b) const;
    bool navigable() const { return !canNavigate || canNavigate(); }
    void placeFrame();
    void hideFrame();

    eng::Ref<eng::GUITexture> frame_;
    bool wasNavigable_ = false;
    inline static bool keyboardMode_ = false;
    inline static long consumedFrame_ = -1;   ///< frame in which a navigator last took a key
    inline static long backFrame_ = -1;       ///< frame in which a screen last took the Back key
    inline static bool stickHeld_ = false;
    inline static long stickFrame_ = -1;
    inline static glm::vec2 stickStep_{0.f};
};
