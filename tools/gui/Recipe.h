// An interface art recipe: the pictures one source file in content/gui describes, each a size,
// an output resource path and layers painted bottom to top.
//
//   {"images": [{"output": "GUI/Race/acc", "size": [192, 192], "layers": [layer, ...]}]}
// An image may also give "scale": its layers are then drawn in units of size / scale pixels, so
// that one design is painted at several sizes (the application icons), and "format": "svg" to
// write it as vector graphics instead of a PNG.
//   layer: {"shape": shape, "fill": paint, "stroke": {"width": px, "paint": paint},
//           "blur": px, "offset": [dx, dy], "opacity": 0..1}
//        | {"group": [layer, ...], "offset": [dx, dy], "opacity": 0..1}
//        | {"use": "style", "vars": {"name": value}, "offset": ..., "opacity": ...}
// A style is a named list of layers in the shared styles file ({"styles": {"name": [...]}});
// inside it every string "$name" is replaced by vars' value for that name. "blur" softens the
// shape's edge over that many pixels (shadows and glows).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Paint.h"
#include "Shape.h"

struct Layer {
    std::shared_ptr<Shape> shape;
    bool hasFill = false;
    Paint fill;
    float strokeWidth = 0.f;
    Paint stroke;
    float blur = 0.f;
    glm::vec2 offset{0.f};
    float opacity = 1.f;
    std::vector<Layer> group;   ///< a group paints its layers instead of a shape
};

struct Picture {
    std::string output;   ///< resource path, "GUI/Race/acc"
    glm::ivec2 size{0};
    float scale = 1.f;   ///< picture pixels per design unit
    bool svg = false;    ///< written as SVG, not painted
    std::vector<Layer> layers;
};

class Recipe {
public:
    // The pictures of one recipe text; false with `errors` naming `file` and what is wrong.
    static bool parse(const std::string& text, const std::string& file, const nlohmann::json& styles,
                      std::vector<Picture>& out, std::vector<std::string>& errors);
};
