// The shapes of the interface art recipes, as signed distance fields: distance() is negative
// inside, positive outside, in pixels of the picture (origin top-left, y down, as in SVG).
//
//   {"rect": [x, y, w, h], "radius": r}        {"circle": [cx, cy, r]}
//   {"ellipse": [cx, cy, rx, ry]}              {"polygon": [[x, y], ...]}
//   {"path": "M x y L x y Q cx cy x y C c1x c1y c2x c2y x y Z"}   (absolute commands)
//   {"line": [[x, y], ...], "width": w}         round-capped strokes along the points
//   {"arc": [cx, cy, r, fromDeg, toDeg], "width": w}   degrees clockwise from +x (screen y down)
//   {"text": "SKIP", "size": px, "at": [x, baselineY], "align": "left|center|right",
//    "font": "DejaVu Sans", "style": "Bold"}
//   {"union": [shape, ...]}  {"intersect": [shape, ...]}  {"subtract": [shape, minus, ...]}
// Any shape also takes "grow": px (outwards; negative shrinks), "offset": [dx, dy] and
// "rotate": degrees (clockwise) about "pivot": [x, y].
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class SvgWriter;

class Shape {
public:
    virtual ~Shape() = default;
    virtual float distance(glm::vec2 p) const = 0;

    // SVG elements covering the shape's inside, painted `colour` (a colour or "url(#id)"); false
    // after telling `svg` why the shape has no vector form.
    virtual bool svgFill(SvgWriter& svg, const std::string& colour) const = 0;
    // SVG elements covering the band of `width` centred on the shape's edge.
    virtual bool svgEdge(SvgWriter& svg, const std::string& colour, float width) const;

    // nullptr after adding to `errors` what is wrong, with `where` naming the recipe and layer.
    static std::shared_ptr<Shape> parse(const nlohmann::json& j, const std::string& where,
                                        std::vector<std::string>& errors);
};
