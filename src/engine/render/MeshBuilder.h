// Procedural meshes for templates and levels. Sizes are in metres and shapes are centred on
// the origin; uv2 holds a non-overlapping layout in 0..1 for light maps.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"

namespace eng {

class TemplateContext;

class MeshBuilder {
public:
    static std::shared_ptr<Mesh> box(glm::vec3 size);
    // Upright (along y).
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24);
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 24, int rings = 12);
    // Upright; `height` includes both caps (at least 2 × radius).
    static std::shared_ptr<Mesh> capsule(float radius, float height, int segments = 24);
    // A ramp rising towards +z: flat floor, slope from the low front edge (z = −size.z/2) to the
    // top of the upright back face (z = +size.z/2).
    static std::shared_ptr<Mesh> wedge(glm::vec3 size);
    // A closed outline in the y-z plane (points as (y, z), either turning sense, no self
    // crossing) extruded `width` across x, with both ends capped.
    static std::shared_ptr<Mesh> extrudedProfile(const std::vector<glm::vec2>& profile, float width);
    // A road surface `width` across x following a y-z polyline (points as (y, z)); the
    // picture repeats every `uvTile` metres along it.
    static std::shared_ptr<Mesh> groundStrip(const std::vector<glm::vec2>& polyline, float width, float uvTile = 1.f);

    // {"shape": "box", "size": [x, y, z]}, "cylinder" (radius, height, segments), "sphere"
    // (radius, segments, rings), "capsule" (radius, height, segments), "wedge" (size),
    // "extrude" (profile [[y, z], ...], width), "groundStrip" (points [[y, z], ...], width, uvTile).
    // nullptr after reporting through `ctx` when the description is unusable.
    static std::shared_ptr<Mesh> fromJson(const nlohmann::json& j, TemplateContext& ctx, const char* field);
};

}  // namespace eng
