// Linear fog and ambient light of the selected level, by its terrain base. Small screens keep
// whatever is set (no fog work at all).
#pragma once
#include <glm/vec3.hpp>

class Fog {
public:
    static constexpr glm::vec3 AMBIENT{135.f, 135.f, 135.f};   ///< 0..255

    struct Setting {
        bool enabled;
        glm::vec3 color;   ///< 0..255
        float start, end;
    };
    static Setting settingFor(int terrainBase);
    static void init();
};
