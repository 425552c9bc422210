/*
 * Each element is adapted in awake(), pictures first and text only when no picture sits beside it.
 * The place in the group is corrected before the size changes, and applied_ is copied with the
 * component, so a copy is not scaled twice.
 */
#include "ui/GUIResizer.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "ui/GUI_Scale_Group.h"
#include "ui/ScreenScale.h"

void GUIResizer::scaleText(eng::GUIText& text, glm::vec2 scale) {
    // A size of zero or less means the default font size, which must be filled in before
    // multiplying. The result is rounded and kept at 1 or more: 16 at 0.6 gives 9.6, so 10.
    const int size = text.fontSize() > 0 ? text.fontSize() : eng::GUIText::kDefaultFontSize;
    text.setFontSize(std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale.y))));
    text.setPixelOffset(text.pixelOffset() * scale);
}

void GUIResizer::awake() {
    if (applied_) return;
    ScreenScale::init();
    if (eng::GUITexture* picture = gameObject().getComponent<eng::GUITexture>()) {
        applied_ = true;
        GUI_Scale_Group::place(transform());
        const eng::Rect inset = picture->pixelInset();
        resize(*picture, ScreenScale::forElement(inset.width, inset.height));
    } else if (eng::GUIText* text = gameObject().getComponent<eng::GUIText>(); text && scalesText()) {
        applied_ = true;
        GUI_Scale_Group::place(transform());
        scaleText(*text, glm::vec2(ScreenScale::uniform()));
    }
}
