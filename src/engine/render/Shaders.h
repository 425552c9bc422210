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

    // The mesh programs come in variants, with or without a texture read and with or without
    // the see-through dither: a software rasteriser runs both sides of every branch for every
    // pixel, so what a draw does not need is left out of its program rather than skipped.
    enum Variant : unsigned { kTextured = 1, kSeeThrough = 2 };
    static constexpr unsigned kVariants = 4;
    static bool hasVariants(ShaderId id);
    // The variant most draws use: textured for meshes.
    static unsigned firstVariant(ShaderId id) { return hasVariants(id) ? kTextured : 0u; }
    // The source's defines and those of the variant (none for programs without variants).
    static std::vector<std::string> defines(ShaderId id, unsigned variant);
};

}  // namespace eng
