// Turns a picture (RGBA unless told) upside down in place: GL keeps the bottom row first, pictures and
// files the top row. One spare row, so large frames are not copied whole.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

void flipRows(std::vector<std::uint8_t>& rgba, int width, int height, int bytesPerPixel = 4);

}  // namespace eng
