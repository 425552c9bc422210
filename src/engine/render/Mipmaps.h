// The next smaller level of a picture's mipmap chain, worked out on the CPU: each texel the
// average of the two by two below it (a row or column left over at an odd size joins the
// last pair). A software rasterizer makes mipmaps by drawing, which compiles a fresh shader
// for nearly every texture size it meets: on llvmpipe that was most of the game's start-up.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// `rgba` is `width` × `height` RGBA8; the level below is max(1, width / 2) × max(1, height / 2).
std::vector<std::uint8_t> halvePicture(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace eng
