// The glyphs of one font at one pixel size, rasterised on demand into a single 8-bit coverage
// bitmap (row 0 at the top). The bitmap only grows, so a glyph keeps its place once packed.
// `texture()` mirrors it as a white picture with the coverage in alpha, for drawing.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Font;
class Texture;

struct Glyph {
    int index = 0;            ///< glyph index in the font
    float advance = 0.f;      ///< pen advance in pixels
    // Bitmap box relative to the pen on the baseline, in pixels, y down (y0 < 0 is above).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Top-left corner of the bitmap in the atlas; -1 when the glyph has no ink or did not fit.
    int atlasX = -1, atlasY = -1;

    bool hasBitmap() const { return atlasX >= 0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class GlyphAtlas {
public:
    static constexpr int kMaxSize = 4096;

    GlyphAtlas(Font& font, int pixelSize);
    ~GlyphAtlas();

    int pixelSize() const { return pixelSize_; }
    // Rasterises the glyph of `codepoint` on first use.
    const Glyph& glyph(char32_t codepoint);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    unsigned version() const { return version_; }

    // Refreshed from the bitmap when glyphs were added since the last call.
    const Texture& texture();

private:
    bool reserve(int w, int h, int& outX, int& outY);
    void resize(int width, int height);

    Font& font_;
    int pixelSize_;
    int width_ = 256, height_ = 256;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 0;
    std::shared_ptr<Texture> texture_;
    unsigned textureVersion_ = 0;
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its tallest glyph.
    int cursorX_ = 1, cursorY_ = 1, rowHeight_ = 0;
    std::unordered_map<int, Glyph> byIndex_;
    std::unordered_map<char32_t, int> indexOf_;
};

}  // namespace eng
