// The six planes of a view volume, for culling boxes.
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace eng {

class Frustum {
public:
    // From a view-projection matrix with clip depth −w..w.
    explicit Frustum(const glm::mat4& m) {
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        for (int i = 0; i < 3; ++i) {
            planes_[2 * i] = row(3) + row(i);
            planes_[2 * i + 1] = row(3) - row(i);
        }
    }
    // False only when the box lies wholly outside one plane.
    bool intersects(const Bounds& b) const {
        if (b.empty()) return false;
        for (const glm::vec4& p : planes_) {
            glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.f) return false;
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace eng
