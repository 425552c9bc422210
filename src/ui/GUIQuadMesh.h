// A screen-space picture drawn as a four-vertex mesh whose texture coordinates can be set:
// vertices 0 to 3 are its bottom-left, bottom-right, top-left and top-right corners. Gauges use
// it to show only part of their picture (the nitro fill strip).
#pragma once
#include <array>

#include <glm/vec2.hpp>

#include "engine/gui/GUITexture.h"

class GUIQuadMesh : public eng::GUITexture {
    RF_COMPONENT(GUIQuadMesh)
public:
    using UV = std::array<glm::vec2, 4>;

    const UV& uv() const { return uv_; }
    void setUV(const UV& uv) { uv_ = uv; }

    void draw(eng::GUIDrawList& out, glm::vec2 screenSize) override;

private:
    UV uv_{glm::vec2(0.f, 0.f), glm::vec2(1.f, 0.f), glm::vec2(0.f, 1.f), glm::vec2(1.f, 1.f)};
};
