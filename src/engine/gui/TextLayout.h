// Lays out UTF-8 text in one font and size: lines broken at "\n", tabs to tab stops, kerning,
// lines aligned left, centred or right within the block. The block is as wide as its widest
// line and as tall as its lines; glyph boxes land on whole pixels so text stays crisp.
#pragma once
#include <string_view>
#include <vector>

#include "engine/gui/Rect.h"

namespace eng {

class Font;
class GlyphAtlas;

enum class TextAlignment { Left, Center, Right };

struct TextLayoutSettings {
    int pixelSize = 16;        ///< em size in pixels
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.f;   ///< multiple of the font's line height
    float tabSize = 4.f;       ///< tab stops every this many space widths
};

struct GlyphQuad {
    Rect rect;                 ///< pixels from the block's bottom-left corner, y up
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;   ///< bitmap in the atlas, row 0 on top
};

struct TextLayout {
    GlyphAtlas* atlas = nullptr;
    glm::vec2 size{0.f};
    std::vector<float> lineWidths;
    std::vector<GlyphQuad> quads;   ///< glyphs with ink only

    // Empty text gives an empty block with no lines.
    static TextLayout build(Font& font, std::string_view utf8, const TextLayoutSettings& settings);
};

}  // namespace eng
