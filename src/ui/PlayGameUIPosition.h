// Lays out the race's five driving buttons on screens narrower than the 800-pixel design width
// when the race scene starts: the throttle pulled back onto the screen, the pitch-down button and
// the brake moved closer to their partners by a factor of the screen width, the raise button to
// the left edge. Afterwards (on every screen) it recomputes the five buttons' hit rectangles, so
// that they follow the new places and include the margins the race controls gave them. Runs
// after the race controls have made their buttons.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GUITexture;
}

class PlayGameUIPosition : public eng::Component {
    RF_COMPONENT(PlayGameUIPosition)
public:
    eng::Ref<eng::GUITexture> pitchUp, pitchDown, acc, brake, raise;
    float pitchDistance = 95.f;   ///< design pixels from pitch up to pitch down
    float accDistance = 112.f;    ///< design pixels from throttle to brake

    void start() override;
    // Recomputes the hit rectangle of the button on the element, if it carries one.
    static void resetRect(eng::GUITexture* element);
};
