// A screen rectangle in pixels, origin at the bottom-left corner, y up: what interface
// elements report and what buttons hit-test against.
#pragma once
#include <glm/glm.hpp>

namespace eng {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }

    // Strictly inside: a point on an edge is outside (a finger on a button's border misses).
    bool contains(glm::vec2 p) const { return p.x > x && p.x < x + width && p.y > y && p.y < y + height; }

    bool operator==(const Rect&) const = default;
};

}  // namespace eng
