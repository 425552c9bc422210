// Paints a recipe's picture: every layer's shape is sampled at pixel centres through its signed
// distance (so edges are antialiased), coloured by its paints and laid over what is below.
#pragma once
#include <cstdint>
#include <vector>

#include "Recipe.h"

class Canvas {
public:
    // `scale`: picture pixels per design unit of the layers.
    explicit Canvas(glm::ivec2 size, float scale = 1.f);
    void paint(const std::vector<Layer>& layers) { paintLayers(layers, glm::vec2(0.f), 1.f); }
    // Straight-alpha RGBA, rows from the top.
    std::vector<std::uint8_t> rgba() const;

private:
    void paintLayers(const std::vector<Layer>& layers, glm::vec2 offset, float opacity);
    void paintShape(const Layer& layer, glm::vec2 offset, float opacity);

    glm::ivec2 size_;
    float scale_;
    std::vector<glm::vec4> pixels_;   ///< premultiplied
};
