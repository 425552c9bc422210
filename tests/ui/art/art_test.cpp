// The committed interface art is what the rasteriser makes from its recipes, and every picture
// the recipes describe is committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "ArtSet.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace {

// Paints the interface pictures from the recipes and compares them with the committed assets.
// ArtSet::paint fills a list of pictures and a list of errors and returns whether it succeeded.
// One test holds that list against the asset files, one has rsvg-convert draw the painted SVG icon
// and compares it with the painted bitmap, and the last feeds in broken recipes and reads the
// messages. The first two set the resource root before they paint.
const std::string kContent = std::string(RF_SOURCE_DIR) + "/content/gui";

TEST(InterfaceArt, CommittedPicturesMatchTheirRecipes) {
#if !defined(__x86_64__) || defined(__FP_FAST_FMAF)
    // Where the compiler fuses multiplies and adds (arm64) the rasteriser's pixels round
    // differently from the committed ones.
    GTEST_SKIP() << "the committed pictures are rasterised by an x86-64 build without fused multiply-add; "
                    "this build's floats round differently";
#endif
    eng::Resources::setRoot(RF_ASSET_DIR);
    std::vector<PaintedPicture> pictures;
    std::vector<std::string> errors;
    ASSERT_TRUE(ArtSet::paint(kContent, pictures, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_FALSE(pictures.empty());
    for (const PaintedPicture& p : pictures) {
        if (!p.svg.empty()) {
            // A picture with SVG text is compared byte for byte, in binary mode so that line
            // endings count. A file that cannot be opened reads as an empty string, which differs
            // from the painted text and fails.
            std::ifstream in(std::string(RF_ASSET_DIR) + "/" + p.output + ".svg", std::ios::binary);
            const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(committed, p.svg) << p.output << ".svg differs from its recipe (run tools/gui/make_art.sh)";
            continue;
        }
        std::string error;
        auto committed = eng::Texture::load(p.output, &error);
        // The ASSERTs end the test at the first missing or wrongly sized bitmap, because the lines
        // below dereference the texture; the EXPECTs let the loop go on to further pictures.
        ASSERT_TRUE(committed) << error << " (run tools/gui/make_art.sh)";
        ASSERT_EQ(committed->width(), p.size.x) << p.output;
        ASSERT_EQ(committed->height(), p.size.y) << p.output;
        EXPECT_TRUE(committed->pixels() == p.rgba) << p.output << " differs from its recipe (run tools/gui/make_art.sh)";
    }
}

// The vector icon, drawn by an independent SVG renderer, looks like the painted one.
TEST(InterfaceArt, TheVectorIconMatchesThePaintedOne) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    std::vector<PaintedPicture> pictures;
    std::vector<std::string> errors;
    ASSERT_TRUE(ArtSet::paint(kContent, pictures, errors)) << (errors.empty() ? "" : errors.front());
    auto find = [&](const std::string& output) {
        auto it = std::find_if(pictures.begin(), pictures.end(), [&](const PaintedPicture& p) { return p.output == output; });
        return it == pictures.end() ? nullptr : &*it;
    };
    const PaintedPicture* svg = find("GUI/Icon/ridgeflip");
    const PaintedPicture* png = find("GUI/Icon/ridgeflip512");
    ASSERT_TRUE(svg && png);
    const std::string dir = ::testing::TempDir();
    { std::ofstream(dir + "/icon.svg", std::ios::binary) << svg->svg; }
    // The block above closes the stream, so the whole file is written before the converter opens
    // it. A converter that is not installed also gives a nonzero status and fails here.
    ASSERT_EQ(std::system(("rsvg-convert -w 512 -h 512 " + dir + "/icon.svg -o " + dir + "/icon.png").c_str()), 0);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, so index i is the same channel in
    // both pictures; n receives the file's own count.
    unsigned char* px = stbi_load((dir + "/icon.png").c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(px);
    ASSERT_EQ(w, 512);
    ASSERT_EQ(h, 512);
    // Edges antialias differently; anything else (a missing shape, a wrong colour or transform)
    // moves many pixels far.
    size_t far = 0;
    // Channels are counted, not pixels, so one wrong pixel can add up to four. A difference of
    // exactly 48 is still accepted.
    for (size_t i = 0; i < png->rgba.size(); ++i)
        if (std::abs(int(px[i]) - int(png->rgba[i])) > 48) ++far;
    stbi_image_free(px);
    // 512 × 512 × 4 is 1048576 values, so the integer division gives 10485 and at most 10484 may
    // be far off.
    EXPECT_LT(far, png->rgba.size() / 100) << far << " channel values differ by more than 48";
}

TEST(InterfaceArt, RecipeFaultsNameTheFileAndLayer) {
    const std::string dir = ::testing::TempDir() + "/bad_art";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"images\": [{\"output\": \"GUI/x\", \"size\": [8, 8], \"layers\": [{\"shape\": {\"rect\": [0, 0, 4, 4]}, \"fill\": \"#12\"}]}]}",
         "bad colour"},
        {"{\"images\": [{\"output\": \"GUI/x\", \"size\": [8, 8], \"layers\": [{\"shape\": {\"blob\": 1}, \"fill\": \"#ffffff\"}]}]}",
         "unknown shape"},
        {"{\"images\": [{\"output\": \"GUI/x\", \"size\": [8, 8], \"layers\": [{\"use\": \"nothing\"}]}]}", "no style \"nothing\""},
        {"{\"images\": [{\"output\": \"GUI/x\", \"size\": [8, 8], \"layers\": [{\"shape\": {\"path\": \"L 1 1\"}, \"fill\": \"#ffffff\"}]}]}",
         "a path starts with M"},
        {"{\"images\": [", "JSON syntax error"},
    };
    // Opening the file again truncates it, so each round leaves just its own text in recipe.json.
    for (const Case& c : cases) {
        const std::string file = dir + "/recipe.json";
        { std::ofstream(file) << c.text; }
        std::vector<PaintedPicture> pictures;
        std::vector<std::string> errors;
        EXPECT_FALSE(ArtSet::paint(dir, pictures, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.front().find("recipe.json"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
}

}  // namespace
