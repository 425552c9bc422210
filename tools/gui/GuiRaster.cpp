// The interface art rasteriser: paints every recipe in a content folder and writes the pictures
// as PNG (or SVG) files under an asset root.
//   rf_gui_raster CONTENT_DIR ASSET_ROOT
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <stb/stb_image_write.h>

#include "ArtSet.h"
#include "engine/resources/Resources.h"

// Exits with 2 for wrong arguments, 1 if a recipe or a picture failed, otherwise 0.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR ASSET_ROOT\n", argv[0]);
        return 2;
    }
    std::vector<PaintedPicture> pictures;
    std::vector<std::string> errors;
    const bool ok = ArtSet::paint(argv[1], pictures, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "rf_gui_raster: %s\n", e.c_str());
    // A faulty recipe does not end the run: the pictures that were painted are still written, but
    // the exit status stays 1.
    int failed = ok ? 0 : 1;
    for (const PaintedPicture& p : pictures) {
        std::string why;
        // The path comes from recipe text, so it is checked before being joined to the asset root.
        // A refused picture is skipped and the rest go on.
        if (!eng::Resources::isSafePath(p.output, &why)) {
            std::fprintf(stderr, "rf_gui_raster: output \"%s\": %s\n", p.output.c_str(), why.c_str());
            failed = 1;
            continue;
        }
        // The extension is appended to the text instead of replacing one, so a dot in the name
        // survives: "a.b" becomes "a.b.png".
        const std::filesystem::path file = std::filesystem::path(argv[2]) / (p.output + (p.svg.empty() ? ".png" : ".svg"));
        std::filesystem::create_directories(file.parent_path());
        const bool written = p.svg.empty()
                                 ? stbi_write_png(file.string().c_str(), p.size.x, p.size.y, 4, p.rgba.data(), p.size.x * 4)
                                 : static_cast<bool>(std::ofstream(file, std::ios::binary) << p.svg);
        if (!written) {
            std::fprintf(stderr, "rf_gui_raster: %s: cannot be written\n", file.string().c_str());
            failed = 1;
        }
    }
    std::printf("%zu pictures\n", pictures.size());
    return failed;
}
