// Every GL program of the renderer as source text and defines, written once for GLSL 3.30
// core and GLSL ES 3.00 (ShaderProgram adds the prelude).
#pragma once
#include <array>
#include <string>
#include <vector>

namespace eng {

enum class ShaderId {
    MeshUnlit,
    MeshLit,
    MeshLitShadow,
    MeshLitPoints,         ///< lit, with point lights in range (worked out per pixel)
    MeshLitPointsShadow,
    MeshLightmap,
    MeshLightmapShadow,
    Sprite,        ///< particles and glows with a texture
    SpriteDisc,    ///< particles and glows without one: a soft disc
    SkyGradient,
    SkyTexture,
    Depth,         ///< shadow casters
    Count
};

struct ShaderSource {
    std::string name;
    const char* vertex;
    const char* fragment;
    std::vector<std::string> defines;
};

class Shaders {
public:
    static const ShaderSource& source(ShaderId id);
    static constexpr int kCount = static_cast<int>(ShaderId::Count);
};

}  // namespace eng
