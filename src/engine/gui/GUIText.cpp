/*
 * Builds the text layout on first need and reuses it until a setter changes something it depends
 * on. measure, screenRect and draw all go through layout(), which also fetches the font. Position,
 * anchor and pixel offset are applied afterwards in screenRect, so moving the text does not
 * rebuild the layout.
 */
#include "engine/gui/GUIText.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/gui/GlyphAtlas.h"

namespace eng {

namespace {

// Where the anchor sits in the block, as fractions of its width and height from bottom-left.
glm::vec2 anchorFraction(TextAnchor a) {
    // Relies on the anchor values running in rows of three from the top left: value 5 is column 2
    // of row 1 and gives (1, 0.5), the middle of the right edge.
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

template <class T>
bool GUIText::change(T& field, T value) {
    // Setting an equal value keeps the layout, so repeating a setter every frame costs no rebuild.
    if (field == value) return false;
    field = std::move(value);
    layout_.reset();
    return true;
}

void GUIText::setText(std::string t) { change(text_, std::move(t)); }
void GUIText::setFontSize(int pixels) { change(fontSize_, pixels); }
void GUIText::setAlignment(TextAlignment a) { change(alignment_, a); }
void GUIText::setLineSpacing(float s) { change(lineSpacing_, s); }
void GUIText::setTabSize(float s) { change(tabSize_, s); }

void GUIText::setFontStyle(FontStyle s) {
    if (change(fontStyle_, s)) dropFont();
}

void GUIText::setFontFamily(std::string family) {
    if (change(fontFamily_, std::move(family))) dropFont();
}

void GUIText::dropFont() {
    font_.reset();
    // Clearing the error lets layout() try again after an earlier failure.
    fontError_.clear();
}

const TextLayout* GUIText::layout() const {
    if (layout_) return &*layout_;
    // A stored error means this font has already failed, so it is neither searched for nor logged
    // again on each frame.
    if (!fontError_.empty()) return nullptr;
    if (!font_) font_ = FontLibrary::get(fontFamily_, fontStyle_, &fontError_);
    if (!font_) {
        logProblem("GUIText \"" + gameObject().name() + "\": " + fontError_);
        return nullptr;
    }
    TextLayoutSettings settings;
    settings.pixelSize = fontSize_ > 0 ? fontSize_ : kDefaultFontSize;
    settings.alignment = alignment_;
    settings.lineSpacing = lineSpacing_;
    settings.tabSize = tabSize_;
    layout_ = TextLayout::build(*font_, text_, settings);
    return &*layout_;
}

glm::vec2 GUIText::measure() {
    const TextLayout* l = layout();
    return l ? l->size : glm::vec2(0.f);
}

Rect GUIText::screenRect(glm::vec2 screenSize) const {
    const TextLayout* l = layout();
    const glm::vec2 size = l ? l->size : glm::vec2(0.f);
    const glm::vec2 pivot = viewportPosition() * screenSize + pixelOffset_;
    // Rounding puts the block on whole pixels. A block 100.5 wide centred at x = 400 would start
    // at 349.75 and is moved to 350.
    const glm::vec2 corner = glm::round(pivot - anchorFraction(anchor_) * size);
    return {corner.x, corner.y, size.x, size.y};
}

void GUIText::draw(GUIDrawList& out, glm::vec2 screenSize) {
    const TextLayout* l = layout();
    if (!l || l->quads.empty()) return;
    const Rect r = screenRect(screenSize);
    GUIBatch batch;
    batch.texture = &l->atlas->texture();
    batch.color = color();
    const glm::vec2 atlasSize(static_cast<float>(l->atlas->width()), static_cast<float>(l->atlas->height()));
    batch.quads.reserve(l->quads.size());
    for (const GlyphQuad& g : l->quads) {
        GUIQuad q;
        q.rect = {r.x + g.rect.x, r.y + g.rect.y, g.rect.width, g.rect.height};
        // Atlas rows run top down while texture coordinates start at the bottom.
        q.uvMin = glm::vec2(g.atlasX, atlasSize.y - g.atlasY - g.atlasHeight) / atlasSize;
        q.uvMax = glm::vec2(g.atlasX + g.atlasWidth, atlasSize.y - g.atlasY) / atlasSize;
        batch.quads.push_back(q);
    }
    out.batches.push_back(std::move(batch));
}

}  // namespace eng
