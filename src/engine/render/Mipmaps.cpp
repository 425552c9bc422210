#include "engine/render/Mipmaps.h"

#include <algorithm>

namespace eng {

std::vector<std::uint8_t> halvePicture(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The source rows and columns each destination texel averages: two, or three at the end
    // of an odd side, or the one there is on a side of one texel.
    auto span = [](int i, int out, int in, int& first, int& count) {
        first = std::min(2 * i, in - 1);
        count = in == 1 ? 1 : (i == out - 1 ? in - first : 2);
    };
    for (int y = 0; y < h; ++y) {
        int y0 = 0, ny = 0;
        span(y, h, height, y0, ny);
        for (int x = 0; x < w; ++x) {
            int x0 = 0, nx = 0;
            span(x, w, width, x0, nx);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y0 + ny; ++sy)
                for (int sx = x0; sx < x0 + nx; ++sx) {
                    const std::uint8_t* p = &rgba[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = static_cast<unsigned>(nx * ny);
            std::uint8_t* q = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace eng
