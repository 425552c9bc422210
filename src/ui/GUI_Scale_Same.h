// Resizes a square button: its side is the larger of w × scale.x and
// h × scale.y, and at least 55 pixels so that it stays pressable on small screens (except the
// elements named "Brake", "Nitro" and "Die", and the pause and help buttons of the top row,
// "Reset" and "Help"), kept on the screen. The throttle ("Acc") and brake ("Brake") are
// remembered; once both exist the throttle is kept on the screen, the brake moving with it so
// that the gap between them stays.
#pragma once
#include "engine/core/Ref.h"
#include "ui/GUIResizer.h"

namespace eng {
class GUITexture;
}

class GUI_Scale_Same : public GUIResizer {
    RF_COMPONENT(GUI_Scale_Same)
public:
    static constexpr float MIN_SIDE = 55.f;   ///< pixels

    // Process-wide; they read empty once their scene is gone.
    inline static eng::Ref<eng::GUITexture> m_Acc;
    inline static eng::Ref<eng::GUITexture> m_Brake;

protected:
    void resize(eng::GUITexture& picture, glm::vec2 scale) override;
    bool scalesText() const override { return false; }

private:
    static void keepThrottleOnScreen();
    static void keepOnScreen(eng::GUITexture& picture);
};
