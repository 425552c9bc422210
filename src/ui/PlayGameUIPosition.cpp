/*
 * Works in viewport fractions: pixel distances are divided by the screen width before they are
 * added to a position. The order matters, because the brake is placed from the throttle's
 * corrected position and the raise button from the new pitchDistance, and the hit rectangles are
 * recomputed last, from the final places.
 */
#include "ui/PlayGameUIPosition.h"

#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "ui/BaseButton.h"
#include "ui/ScreenScale.h"

namespace {
struct NarrowFactors {
    float edge, pitch, throttle, raise, raiseLift;
};
}  // namespace

void PlayGameUIPosition::resetRect(eng::GUITexture* element) {
    if (!element) return;
    if (BaseButton* button = element->gameObject().getComponent<BaseButton>()) button->resetRect();
}

void PlayGameUIPosition::start() {
    const float w = static_cast<float>(eng::Screen::width());
    if (w > 0.f && w < ScreenScale::DESIGN_WIDTH) {
        const NarrowFactors f = w >= 480.f ? NarrowFactors{0.98f, 1.25f, 1.1f, 0.35f, 0.f}
                                           : NarrowFactors{0.96f, 1.6f, 1.5f, 0.3f, 0.06f};
        if (eng::GUITexture* a = acc.get()) {
            glm::vec3 p = a->transform().position();
            const float share = a->pixelInset().width / w;
            // The right edge is position plus width share. At 400 pixels wide an 80-pixel throttle
            // has share 0.2, so x 0.85 would end at 1.05 and is pulled back to 0.76.
            if (p.x + share > f.edge) {
                p.x = f.edge - share;
                a->transform().setPosition(p);
            }
        }
        // At 480 pixels this is 95 × 0.6 × 1.25 = 71.25 real pixels, about 0.148 of the width.
        pitchDistance = 95.f * (w / ScreenScale::DESIGN_WIDTH) * f.pitch;
        if (pitchUp && pitchDown)
            pitchDown->transform().setPosition(pitchUp->transform().position() + glm::vec3(pitchDistance / w, 0.f, 0.f));
        accDistance = 112.f * (w / ScreenScale::DESIGN_WIDTH) * f.throttle;
        if (acc && brake)
            brake->transform().setPosition(acc->transform().position() - glm::vec3(accDistance / w, 0.f, 0.f));
        if (eng::GUITexture* r = raise.get()) {
            const glm::vec3 p = r->transform().position();
            r->transform().setPosition({pitchDistance * f.raise / w, p.y + f.raiseLift, 0.f});
        }
    }
    for (eng::GUITexture* e : {pitchUp.get(), pitchDown.get(), raise.get(), acc.get(), brake.get()}) resetRect(e);
}
