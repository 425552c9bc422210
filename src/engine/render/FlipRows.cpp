/*
 * Swaps rows in pairs from both ends towards the middle: with a height of 5, rows 0 and 4 trade
 * places, then 1 and 3, and row 2 stays put.
 */
#include "engine/render/FlipRows.h"

#include <cstring>

namespace eng {

void flipRows(std::vector<std::uint8_t>& rgba, int width, int height, int bytesPerPixel) {
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
    std::vector<std::uint8_t> spare(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &rgba[static_cast<size_t>(top) * row];
        std::uint8_t* b = &rgba[static_cast<size_t>(bottom) * row];
        std::memcpy(spare.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, spare.data(), row);
    }
}

}  // namespace eng
