/*
 * Rasterises glyphs on demand and packs them into a shared bitmap. glyph() looks in two caches,
 * then asks reserve() for room and draws into it; reserve() calls resize() when the bitmap is too
 * small. Changes to the bitmap raise version_, which texture() compares with the version it last
 * uploaded, so several new glyphs cost one upload.
 */
#include "engine/gui/GlyphAtlas.h"

#include <algorithm>

#include <stb_truetype.h>

#include "engine/gui/Font.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
constexpr int kPad = 1;   // empty pixels around each glyph so linear filtering never bleeds
}

// width_ and height_ are declared before pixels_, so they already hold 256 when the buffer is
// sized.
GlyphAtlas::GlyphAtlas(Font& font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), pixels_(static_cast<size_t>(width_ * height_), 0) {}

GlyphAtlas::~GlyphAtlas() = default;

const Glyph& GlyphAtlas::glyph(char32_t codepoint) {
    auto cached = indexOf_.find(codepoint);
    if (cached == indexOf_.end()) cached = indexOf_.emplace(codepoint, font_.glyphIndex(codepoint)).first;
    const int index = cached->second;
    if (auto it = byIndex_.find(index); it != byIndex_.end()) return it->second;

    Glyph g;
    g.index = index;
    g.advance = font_.advance(index, pixelSize_);
    const float s = font_.scale(pixelSize_);
    stbtt_GetGlyphBitmapBox(&font_.info(), index, s, s, &g.x0, &g.y0, &g.x1, &g.y1);
    // reserve() may replace pixels_, so it must run before the data pointer is taken. A glyph that
    // finds no room is still cached, with atlasX at -1, and is not tried again.
    if (g.width() > 0 && g.height() > 0 && reserve(g.width(), g.height(), g.atlasX, g.atlasY)) {
        stbtt_MakeGlyphBitmap(&font_.info(), pixels_.data() + g.atlasY * width_ + g.atlasX, g.width(), g.height(),
                              width_, s, s, index);
        ++version_;
    }
    return byIndex_.emplace(index, g).first->second;
}

bool GlyphAtlas::reserve(int w, int h, int& outX, int& outY) {
    if (w + 2 * kPad > kMaxSize || h + 2 * kPad > kMaxSize) return false;
    if (w + 2 * kPad > width_) resize(std::min(kMaxSize, std::max(width_ * 2, w + 2 * kPad)), height_);
    // A first glyph of 10 by 12 lands at (1, 1) and moves cursorX_ to 12; if it is the tallest,
    // the next shelf starts at y = 1 + 12 + 1 = 14.
    if (cursorX_ + w + kPad > width_) {   // next shelf
        cursorY_ += rowHeight_ + kPad;
        cursorX_ = kPad;
        rowHeight_ = 0;
    }
    while (cursorY_ + h + kPad > height_) {
        if (height_ >= kMaxSize) return false;
        resize(width_, std::min(kMaxSize, height_ * 2));
    }
    outX = cursorX_;
    outY = cursorY_;
    cursorX_ += w + kPad;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

void GlyphAtlas::resize(int width, int height) {
    std::vector<std::uint8_t> grown(static_cast<size_t>(width * height), 0);
    // The row stride changes with the width, so rows are copied one by one; each glyph keeps its x
    // and y.
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.begin() + y * width_, width_, grown.begin() + y * width);
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    ++version_;
}

const Texture& GlyphAtlas::texture() {
    if (texture_ && textureVersion_ == version_) return *texture_;
    if (texture_) {
        texture_->setCoverage(width_, height_, pixels_);
    } else {
        texture_ = Texture::fromCoverage(width_, height_, pixels_, "glyph atlas");
        texture_->setWrap(TextureWrap::Clamp);
        texture_->setFilter(TextureFilter::Linear);
    }
    textureVersion_ = version_;
    return *texture_;
}

}  // namespace eng
