// Colour keyed over 0..1 (a particle's age over its lifetime), linear between keys.
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct ColorGradient {
    struct Key {
        float time;      ///< 0..1
        glm::vec4 color;
    };
    std::vector<Key> keys;   ///< in time order; none: white

    glm::vec4 evaluate(float t) const {
        if (keys.empty()) return glm::vec4(1.f);
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].time) {
                float span = keys[i].time - keys[i - 1].time;
                float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
                return glm::mix(keys[i - 1].color, keys[i].color, f);
            }
        return keys.back().color;
    }
};

}  // namespace eng
