#include <filesystem>
#include <fstream>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/render/OffscreenContext.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// A 2x2 picture: red, green on the top row; blue, white below.
std::vector<std::uint8_t> quadPixels() {
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
}

class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rf_tex_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "GUI");
        auto px = quadPixels();
        stbi_write_png((root_ / "GUI/quad.png").c_str(), 2, 2, 4, px.data(), 8);
        std::ofstream(root_ / "GUI/broken.png") << "not a png";
        Resources::setRoot(root_);
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        fs::remove_all(root_);
    }
    using Resources = eng::Resources;
    fs::path root_;
};

TEST_F(TextureFiles, LoadsPngTopRowFirstAndCachesByPath) {
    std::string err;
    auto t = eng::Texture::load("GUI/quad", &err);
    ASSERT_TRUE(t) << err;
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->pixel(0, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t->pixel(0, 1), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(eng::Texture::load("GUI/quad").get(), t.get());
}

TEST_F(TextureFiles, BadFilesGiveErrorsNamingTheFile) {
    struct Case {
        const char* path;
        const char* mentions;
    } cases[] = {
        {"GUI/missing", "GUI/missing"},
        {"GUI/broken", "broken.png"},
        {"../outside", "refused"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(eng::Texture::load(c.path, &err)) << c.path;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.path << ": " << err;
    }
}

TEST(Texture, RejectsPixelBufferOfWrongSize) {
    EXPECT_THROW(eng::Texture::fromPixels(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
}

// Texture coordinate (0,0) is the picture's bottom-left: after upload, GL's first row is the
// picture's last.
TEST(TextureGl, UploadPutsBottomRowOfPictureAtGlRowZero) {
    std::string err;
    auto ctx = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, 4, 4, &err);
    ASSERT_TRUE(ctx) << err;
    auto t = eng::Texture::fromPixels(2, 2, quadPixels(), "quad");
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->glId(), 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::uint8_t px[16];
    glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[2], 255);   // (0,0): blue
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[8], 255);   // (0,1): red
    EXPECT_EQ(px[9], 0);
    glDeleteFramebuffers(1, &fbo);
}

}  // namespace
