/*
 * Turns a picture's position, scale, inset and border into screen quads. draw() takes its
 * rectangle from screenRect() and appends one batch to the caller's list: a single quad without a
 * border, otherwise up to nine cut by slice(). Screen and texture edges are sliced separately with
 * matching indices, so each cell samples its own part of the picture.
 */
#include "engine/gui/GUITexture.h"

#include <algorithm>
#include <array>

#include "engine/render/Texture.h"

namespace eng {

namespace {

// Splits [lo, hi] at `a` from the low end and `b` from the high end; borders wider than the
// span shrink in proportion so that the slices never overlap.
std::array<float, 4> slice(float lo, float hi, float a, float b) {
    const float span = std::max(hi - lo, 0.f);
    // With a span of 10 and borders of 10 and 10, k is 0.5 and the cuts from 0 become 0, 5, 5, 10,
    // leaving an empty middle. The second test keeps the divisor above zero.
    if (a + b > span && a + b > 0.f) {
        const float k = span / (a + b);
        a *= k;
        b *= k;
    }
    return {lo, lo + a, hi - b, hi};
}

}  // namespace

bool GUITexture::loadTexture(std::string_view resourcePath, std::string* error) {
    std::shared_ptr<Texture> t = Texture::load(resourcePath, error);
    if (!t) return false;
    texture_ = std::move(t);
    return true;
}

Rect GUITexture::screenRect(glm::vec2 screenSize) const {
    const glm::vec2 pos = viewportPosition() * screenSize;
    const glm::vec2 scaled = viewportScale() * screenSize;
    return {pos.x - scaled.x * 0.5f + pixelInset_.x, pos.y - scaled.y * 0.5f + pixelInset_.y,
            scaled.x + pixelInset_.width, scaled.y + pixelInset_.height};
}

void GUITexture::draw(GUIDrawList& out, glm::vec2 screenSize) {
    if (!texture_) return;
    const Rect r = screenRect(screenSize);
    if (r.width <= 0.f || r.height <= 0.f) return;
    GUIBatch batch;
    batch.texture = texture_.get();
    batch.color = color();
    if (border_ == RectOffset{}) {
        batch.quads.push_back({r, {0.f, 0.f}, {1.f, 1.f}});
    } else {
        const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
        const auto xs = slice(r.x, r.xMax(), static_cast<float>(border_.left), static_cast<float>(border_.right));
        const auto ys = slice(r.y, r.yMax(), static_cast<float>(border_.bottom), static_cast<float>(border_.top));
        // A left border of 16 on a texture 64 wide cuts u at 0.25 while xs keeps 16 screen pixels,
        // so those texels are drawn one to one.
        const auto us = slice(0.f, 1.f, border_.left / tw, border_.right / tw);
        const auto vs = slice(0.f, 1.f, border_.bottom / th, border_.top / th);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                // A zero border or a squeezed-out middle gives cells without area, which are
                // dropped.
                if (cell.width > 0.f && cell.height > 0.f)
                    batch.quads.push_back({cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
            }
    }
    out.batches.push_back(std::move(batch));
}

}  // namespace eng
