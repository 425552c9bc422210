// The committed interface art is what the rasteriser makes from its recipes, and every picture
// the recipes describe is committed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArtSet.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace {

const std::string kContent = std::string(RF_SOURCE_DIR) + "/content/gui";

TEST(InterfaceArt, CommittedPicturesMatchTheirRecipes) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    std::vector<PaintedPicture> pictures;
    std::vector<std::string> errors;
    ASSERT_TRUE(ArtSet::paint(kContent, pictures, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_FALSE(pictures.empty());
    for (const PaintedPicture& p : pictures) {
        std::string error;
        auto committed = eng::Texture::load(p.output, &error);
        ASSERT_TRUE(committed) << error << " (run tools/gui/make_art.sh)";
        ASSERT_EQ(committed->width(), p.size.x) << p.output;
        ASSERT_EQ(committed->height(), p.size.y) << p.output;
        EXPECT_TRUE(committed->pixels() == p.rgba) << p.output << " differs from its recipe (run tools/gui/make_art.sh)";
    }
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
