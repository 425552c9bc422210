/*
 * Checks how resource names become files below the root, and how loaded templates are cached. Each
 * test gets a scratch folder whose Motor subfolder is the resource root. The root and the cache
 * are global, so the cache is emptied before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct ResourcesTest : ::testing::Test {
    fs::path root;
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("rf_res_" + std::to_string(::getpid()));
        fs::create_directories(root / "Motor/Data");
        std::ofstream(root / "Motor/Data/0Cost.txt") << "hello";
        // Lies just outside the root, so "../secret" would find a real file if the path were let
        // through.
        std::ofstream(root / "secret.txt") << "outside";
        Resources::setRoot(root / "Motor");
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        fs::remove_all(root);
    }
};

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheRoot) {
    for (const char* bad : {"../secret", "Data/../../secret", "/etc/passwd", "Data\\0Cost", "", ".."}) {
        std::string out, err;
        EXPECT_FALSE(Resources::readText(bad, out, &err)) << bad;
        EXPECT_NE(err.find("refused"), std::string::npos) << err;
        EXPECT_TRUE(out.empty());
    }
    std::string out;
    EXPECT_TRUE(Resources::readText("Data/0Cost", out));
    EXPECT_EQ(out, "hello");
}

TEST_F(ResourcesTest, MissingResourceNamesThePathLookedFor) {
    std::string out, err;
    EXPECT_FALSE(Resources::readText("Data/9Cost", out, &err));
    EXPECT_NE(err.find("missing resource \"Data/9Cost\""), std::string::npos) << err;
    EXPECT_NE(err.find((root / "Motor/Data/9Cost.txt").string()), std::string::npos) << err;
    EXPECT_FALSE(TemplateLoader::load("nothing/here", &err));
    EXPECT_NE(err.find("nothing/here.prefab.json"), std::string::npos) << err;
}

TEST_F(ResourcesTest, CachesWhileHeldAndReleasesUnreferenced) {
    std::ofstream(root / "Motor/t.prefab.json") << R"({"name":"t"})";
    auto a = TemplateLoader::load("t");
    auto b = TemplateLoader::load("t");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    // Both pointers share one cached template, and while either is held nothing may be released.
    EXPECT_EQ(Resources::releaseUnused(), 0u);
    a.reset();
    b.reset();
    EXPECT_EQ(Resources::releaseUnused(), 1u);
    EXPECT_EQ(Resources::cachedCount(), 0u);
}

}  // namespace
