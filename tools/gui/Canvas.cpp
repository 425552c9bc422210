/*
 * Evaluates layers pixel by pixel into one premultiplied buffer. Groups are walked recursively
 * with offsets summed and opacities multiplied, and a shape's signed distance becomes the coverage
 * with which its fill, then its stroke, is laid over what is already there. Alpha is divided back
 * out when the bytes are read, so painting twice adds to the same picture.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

Canvas::Canvas(glm::ivec2 size, float scale) : size_(size), scale_(scale), pixels_(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), glm::vec4(0.f)) {}

void Canvas::paintLayers(const std::vector<Layer>& layers, glm::vec2 offset, float opacity) {
    for (const Layer& l : layers) {
        if (l.shape)
            paintShape(l, offset + l.offset, opacity * l.opacity);
        else
            paintLayers(l.group, offset + l.offset, opacity * l.opacity);
    }
}

void Canvas::paintShape(const Layer& l, glm::vec2 offset, float opacity) {
    // Distances are measured in design units and compared in picture pixels.
    const float edge = std::max(l.blur * scale_, 1.f);
    const float strokeWidth = l.strokeWidth * scale_;
    for (int y = 0; y < size_.y; ++y)
        for (int x = 0; x < size_.x; ++x) {
            const glm::vec2 p = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / scale_;
            // Subtracting the offset takes the sample into the layer's own space; the paints use
            // the same point, so gradients move with their shape.
            const float d = l.shape->distance(p - offset) * scale_;
            glm::vec4& dst = pixels_[static_cast<size_t>(y) * static_cast<size_t>(size_.x) + static_cast<size_t>(x)];
            auto over = [&](const Paint& paint, float coverage) {
                if (coverage <= 0.f) return;
                const glm::vec4 c = paint.at(p - offset);
                const float a = c.a * coverage * opacity;
                dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.f - a);
            };
            // The outline gets half coverage: with edge 1, a distance of -0.5 gives 1, 0 gives 0.5
            // and 0.5 gives 0.
            if (l.hasFill) over(l.fill, std::clamp(0.5f - d / edge, 0.f, 1.f));
            // The stroke is centred on the outline: 4 pixels wide with edge 1, it is full up to
            // 1.5 pixels either side and gone at 2.5.
            if (strokeWidth > 0.f) over(l.stroke, std::clamp(0.5f - (std::abs(d) - strokeWidth / 2.f) / edge, 0.f, 1.f));
        }
}

std::vector<std::uint8_t> Canvas::rgba() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (const glm::vec4& p : pixels_) {
        const glm::vec3 straight = p.a > 0.f ? glm::vec3(p) / p.a : glm::vec3(0.f);
        out.push_back(byte(straight.r));
        out.push_back(byte(straight.g));
        out.push_back(byte(straight.b));
        out.push_back(byte(p.a));
    }
    return out;
}
