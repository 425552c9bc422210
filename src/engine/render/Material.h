// How a surface is drawn: kind, colour, texture. Materials loaded from ".mat.json" are shared
// by path; a renderer's `material()` makes it its own copy (so tinting one object leaves the
// others alone) while `sharedMaterial()` changes every user.
//
// File: { "kind": "unlit" | "lit" | "lightmapped" | "transparent" | "additive",
//         "color": [r, g, b, a], "tintColor": [r, g, b, a], "texture": "Texture/daoju1",
//         "doubleSided": false }   (colours 0..1; every field optional)
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"

namespace eng {

enum class MaterialKind {
    Unlit,        ///< colour × texture, no lighting
    Lit,          ///< ambient + directional and point lights (diffuse)
    Lightmapped,  ///< colour × texture × the renderer's light map; lit when the renderer has none
    Transparent,  ///< lit, alpha blended, drawn after the opaque pass from back to front
    Additive,     ///< colour × texture added onto what is behind (glows, flames)
};

class Material {
public:
    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    glm::vec4 color{1.f};
    glm::vec4 tintColor{1.f};    ///< second colour, multiplied in (per-level tints, flashes)
    std::shared_ptr<Texture> texture;   ///< none: plain colour
    bool doubleSided = false;    ///< drawn from both sides (sky domes seen from inside)

    bool blended() const { return kind == MaterialKind::Transparent || kind == MaterialKind::Additive; }

    // Cached ".mat.json" resource; nullptr with `error` naming the file and the fault.
    static std::shared_ptr<Material> load(std::string_view path, std::string* error = nullptr);
    // From the JSON shape above; `source` names the file in messages.
    static std::shared_ptr<Material> fromJson(const nlohmann::json& j, const std::string& source, std::string* error);
};

}  // namespace eng
