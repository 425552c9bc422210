// Every picture the interface art recipes of one folder describe, painted: the shared styles
// file "styles.json" and every other "*.json" there, in name order. What the rasteriser writes
// and what the art test compares with the committed pictures.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct PaintedPicture {
    std::string output;   ///< resource path, "GUI/Race/acc"
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;   ///< straight alpha, rows from the top
    std::string svg;                  ///< instead of rgba, for a picture written as SVG
};

class ArtSet {
public:
    static constexpr const char* STYLES = "styles.json";

    // False with `errors` naming each file and fault; pictures of sound recipes are kept.
    static bool paint(const std::filesystem::path& folder, std::vector<PaintedPicture>& out,
                      std::vector<std::string>& errors);
};
