// The committed pictures of the terrain bases are what drawing the terrain bases gives now:
// a change to a base, its lighting or its materials shows here until the pictures are drawn again.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

double meanDifference(const fs::path& a, const fs::path& b, std::string& why) {
    int wa = 0, ha = 0, wb = 0, hb = 0, n = 0;
    stbi_uc* pa = stbi_load(a.c_str(), &wa, &ha, &n, 4);
    stbi_uc* pb = stbi_load(b.c_str(), &wb, &hb, &n, 4);
    double mean = -1.0;
    if (!pa || !pb) why = "cannot be read";
    else if (wa != wb || ha != hb) why = "other size";
    else {
        double sum = 0.0;
        const size_t count = static_cast<size_t>(wa) * ha * 4;
        for (size_t i = 0; i < count; ++i) sum += std::abs(int(pa[i]) - int(pb[i]));
        mean = sum / static_cast<double>(count);
    }
    stbi_image_free(pa);
    stbi_image_free(pb);
    return mean;
}

TEST(MapPictures, CommittedPicturesAreTheTerrainBasesDrawnNow) {
    const fs::path out = fs::temp_directory_path() / ("rf_map_pictures_" + std::to_string(::getpid()));
    const std::string cmd = std::string(RF_RUN) + RF_MAP_PICTURES + " " + RF_ASSET_DIR + " " + out.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++pictures;
        const fs::path committed = fs::path(RF_ASSET_DIR) / fs::relative(entry.path(), out);
        std::string why;
        const double diff = meanDifference(entry.path(), committed, why);
        EXPECT_TRUE(why.empty()) << committed << ": " << why;
        // Within a step of rounding: the same drawing on another build of the software renderer.
        EXPECT_LE(diff, 1.0) << committed << " differs from a fresh drawing (run tools/gui/make_art.sh)";
    }
    EXPECT_EQ(pictures, 10);
    fs::remove_all(out);
}

}  // namespace
