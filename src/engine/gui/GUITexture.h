// A screen-space picture. Its screen rectangle, in pixels from the bottom-left corner:
//   x = position.x × W − scale.x × W / 2 + pixelInset.x    width  = scale.x × W + pixelInset.width
//   y = position.y × H − scale.y × H / 2 + pixelInset.y    height = scale.y × H + pixelInset.height
// for a W × H screen, position and scale being the object's world position and scale; with the
// usual scale 0 only the inset places and sizes it. Drawn colour = texel × color (white is
// neutral, alpha multiplies the texel's alpha). A border keeps that many texture pixels at each
// edge unstretched (nine-slice); without a texture nothing is drawn.
#pragma once
#include <memory>
#include <string>

#include "engine/gui/GUIElement.h"

namespace eng {

class Texture;

// Pixels kept unstretched at each edge of a picture.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

class GUITexture : public GUIElement {
    RF_COMPONENT(GUITexture)
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // Loads a ".png" resource ("GUI/Main/start"); false with `error` naming the file and fault,
    // the current picture then stays.
    bool loadTexture(std::string_view resourcePath, std::string* error = nullptr);

    Rect pixelInset() const { return pixelInset_; }
    void setPixelInset(const Rect& r) { pixelInset_ = r; }
    RectOffset border() const { return border_; }
    void setBorder(const RectOffset& b) { border_ = b; }

    Rect screenRect(glm::vec2 screenSize) const override;
    void draw(GUIDrawList& out, glm::vec2 screenSize) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect pixelInset_;
    RectOffset border_;
};

}  // namespace eng
