// What a recipe fills or strokes with: a colour "#rrggbb" / "#rrggbbaa", or a gradient
//   {"linear": {"from": [x, y], "to": [x, y], "stops": [[0, "#hex"], [1, "#hex"]]}}
//   {"radial": {"center": [x, y], "radius": r, "stops": [...]}}
// Colours are straight (not premultiplied) RGBA, 0..1.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class SvgWriter;

class Paint {
public:
    glm::vec4 at(glm::vec2 p) const;
    // The SVG paint: a colour, or "url(#id)" of a gradient added to the writer's definitions.
    std::string svg(SvgWriter& writer) const;

    // False after adding to `errors` what is wrong, `where` naming the recipe and layer.
    static bool parse(const nlohmann::json& j, const std::string& where, Paint& out, std::vector<std::string>& errors);
    static bool parseColor(const std::string& hex, glm::vec4& out);

private:
    enum class Kind { Solid, Linear, Radial };
    Kind kind_ = Kind::Solid;
    glm::vec2 a_{0.f}, b_{0.f};   ///< linear: from, to; radial: centre, (radius, 0)
    std::vector<std::pair<float, glm::vec4>> stops_;
};
