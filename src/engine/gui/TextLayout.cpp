/*
 * Turns UTF-8 text into positioned glyph boxes in two passes. build() has splitLines() decode the
 * text into lines, then walks each line with a pen to get glyph positions and widths, and only
 * then aligns the lines and emits a quad per inked glyph. Asking the atlas for a glyph may
 * rasterise it, so building a layout can grow the font's atlas.
 */
#include "engine/gui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Font.h"
#include "engine/gui/GlyphAtlas.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Next code point of UTF-8 text; malformed or truncated sequences read as U+FFFD, one byte each.
char32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else return kReplacement;
    // i already stands just past the first byte, so a failure here or below resumes with the byte
    // after it.
    if (i + extra > s.size()) return kReplacement;
    for (int k = 0; k < extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return kReplacement;
        // For the bytes C3 A9 the first leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra;
    return cp;
}

// A trailing "\n" opens one more, empty line that counts towards the height: "a\n" has two.
// Dropping "\r" makes "\r\n" a single break.
std::vector<std::u32string> splitLines(std::string_view utf8) {
    std::vector<std::u32string> lines;
    if (utf8.empty()) return lines;
    lines.emplace_back();
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodepoint(utf8, i);
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    return lines;
}

}  // namespace

TextLayout TextLayout::build(Font& font, std::string_view utf8, const TextLayoutSettings& settings) {
    TextLayout out;
    GlyphAtlas& atlas = font.atlas(settings.pixelSize);
    out.atlas = &atlas;
    const std::vector<std::u32string> lines = splitLines(utf8);
    if (lines.empty()) return out;

    const FontMetrics m = font.metrics(settings.pixelSize);
    const float lineStep = m.lineHeight() * settings.lineSpacing;
    const float tabStop = atlas.glyph(' ').advance * settings.tabSize;

    // Pen positions per glyph first: alignment needs every line's width.
    struct Placed {
        // Stays valid while more glyphs are added, since the atlas keeps them in an unordered_map
        // and erases none.
        const Glyph* glyph;
        float penX;
    };
    std::vector<std::vector<Placed>> placed(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        float pen = 0.f;
        int prev = -1;
        for (char32_t cp : lines[li]) {
            if (cp == '\t') {
                // With a stop of 20, a pen at 15 moves to 20 and a pen already at 20 moves on to
                // 40. Without a positive stop a tab is one space wide.
                pen = tabStop > 0.f ? (std::floor(pen / tabStop) + 1.f) * tabStop : pen + atlas.glyph(' ').advance;
                prev = -1;
                continue;
            }
            const Glyph& g = atlas.glyph(cp);
            if (prev >= 0) pen += font.kerning(prev, g.index, settings.pixelSize);
            placed[li].push_back({&g, pen});
            pen += g.advance;
            prev = g.index;
        }
        out.lineWidths.push_back(pen);
    }

    const float width = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
    out.size = {width, lineStep * static_cast<float>(lines.size())};
    for (size_t li = 0; li < lines.size(); ++li) {
        const float slack = width - out.lineWidths[li];
        const float lineX = settings.alignment == TextAlignment::Left     ? 0.f
                            : settings.alignment == TextAlignment::Center ? std::round(slack * 0.5f)
                                                                          : std::round(slack);
        // y points up here, so the first line has the highest baseline: two lines with a step of
        // 20 and an ascent of 15 sit at 25 and 5. Glyph boxes count y downwards, hence the
        // subtraction of y1 below.
        const float baseline = std::round(out.size.y - m.ascent - lineStep * static_cast<float>(li));
        for (const Placed& p : placed[li]) {
            const Glyph& g = *p.glyph;
            if (!g.hasBitmap()) continue;
            GlyphQuad q;
            q.rect = {lineX + std::round(p.penX) + static_cast<float>(g.x0), baseline - static_cast<float>(g.y1),
                      static_cast<float>(g.width()), static_cast<float>(g.height())};
            // Kept in atlas pixels, because fractions of the bitmap would change when it grows.
            q.atlasX = g.atlasX;
            q.atlasY = g.atlasY;
            q.atlasWidth = g.width();
            q.atlasHeight = g.height();
            out.quads.push_back(q);
        }
    }
    return out;
}

}  // namespace eng
