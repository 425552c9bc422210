// The ground light-map text: pieces split by ";" (empty pieces kept), each holding the
// light-map index and scale x, scale y, offset x, offset y split by ":". A ground with a
// renderer of its own takes the piece at (count - 2), the last one when the text ends with
// ";"; a ground made of pieces gives its pieces 0, 1, 2 … in child order.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "level/LevelProblem.h"

struct GroundLightMapPiece {
    int lightmapIndex = 0;
    glm::vec4 scaleOffset{1.f, 1.f, 0.f, 0.f};
};

class GroundLightMap {
public:
    // One entry per piece; an empty piece (the one after a final ";") has no value. A non-empty
    // piece that is not five numbers is reported and has no value either.
    static std::vector<std::optional<GroundLightMapPiece>> parse(std::string_view text, const std::string& file,
                                                                 std::vector<LevelProblem>* problems = nullptr);
    // The piece a single-renderer ground takes; nullopt when the text has fewer than two pieces.
    static std::optional<GroundLightMapPiece> wholeGroundPiece(const std::vector<std::optional<GroundLightMapPiece>>& pieces);
};
