#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/Time.h"
#include "engine/render/Mipmaps.h"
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
        // A sound header whose image data is cut off: found out only when decoded.
        std::ifstream whole(root_ / "GUI/quad.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(root_ / "GUI/cut.png", std::ios::binary) << bytes.substr(0, 40);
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

TEST_F(TextureFiles, CorruptImageDataReadsAsMagentaAndSaysWhy) {
    std::string err;
    auto t = eng::Texture::load("GUI/cut", &err);
    ASSERT_TRUE(t) << err;
    EXPECT_EQ(t->width(), 2);
    EXPECT_FALSE(t->readable(&err));
    EXPECT_NE(err.find("cut.png"), std::string::npos) << err;
    EXPECT_EQ(t->pixel(1, 1), glm::vec4(1, 0, 1, 1));
    EXPECT_TRUE(eng::Texture::load("GUI/quad")->readable());
}

// A loaded picture holds no copy of its file: it is read again when decoded, so a file that
// was cut, replaced by another size or removed after loading reads as magenta and says so.
TEST_F(TextureFiles, FileChangedAfterLoadingReadsAsMagentaAndSaysWhy) {
    struct Case {
        const char* name;
        const char* mentions;
        void (*change)(const fs::path&);
    } cases[] = {
        {"cut", "quad.png", [](const fs::path& f) {
             std::ofstream(f, std::ios::binary | std::ios::trunc) << "\x89PNG\r\n";
         }},
        {"another size", "size changed", [](const fs::path& f) {
             std::vector<std::uint8_t> px(3 * 3 * 4, 7);
             stbi_write_png(f.c_str(), 3, 3, 4, px.data(), 12);
         }},
        {"removed", "GUI/quad", [](const fs::path& f) { fs::remove(f); }},
    };
    const std::vector<std::uint8_t> original = [&] {
        std::ifstream in(root_ / "GUI/quad.png", std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    for (const Case& c : cases) {
        std::ofstream(root_ / "GUI/quad.png", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
        Resources::clearCache();
        std::string err;
        auto t = eng::Texture::load("GUI/quad", &err);
        ASSERT_TRUE(t) << c.name << ": " << err;
        EXPECT_TRUE(t->readable()) << c.name;
        c.change(root_ / "GUI/quad.png");
        EXPECT_FALSE(t->readable(&err)) << c.name;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(t->pixel(0, 0), glm::vec4(1, 0, 1, 1)) << c.name;
        EXPECT_EQ(t->width(), 2) << c.name;
    }
}

TEST(Texture, RejectsPixelBufferOfWrongSize) {
    EXPECT_THROW(eng::Texture::fromPixels(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
}

// Texture coordinate (0,0) is the picture's bottom-left: after upload, GL's first row is the
// picture's last. The picture still reads top row first afterwards, whether its pixels were
// given (kept) or decoded from a file (let go, decoded again when read).
TEST_F(TextureFiles, UploadPutsBottomRowOfPictureAtGlRowZero) {
    std::string err;
    auto ctx = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, 4, 4, &err);
    ASSERT_TRUE(ctx) << err;
    const std::shared_ptr<eng::Texture> textures[] = {eng::Texture::fromPixels(2, 2, quadPixels(), "quad"),
                                                      eng::Texture::load("GUI/quad", &err)};
    for (const auto& t : textures) {
        ASSERT_TRUE(t) << err;
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->glId(), 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        std::uint8_t px[16];
        glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(px[2], 255) << t->name();   // (0,0): blue
        EXPECT_EQ(px[0], 0) << t->name();
        EXPECT_EQ(px[8], 255) << t->name();   // (0,1): red
        EXPECT_EQ(px[9], 0) << t->name();
        glDeleteFramebuffers(1, &fbo);
        EXPECT_EQ(t->pixel(0, 0), glm::vec4(1, 0, 0, 1)) << t->name();
        EXPECT_EQ(t->pixels(), quadPixels()) << t->name();
    }
}

// Each texel of the level below averages the two by two above it; an odd side's last three
// rows or columns share one, and a side of one stays one.
TEST(Mipmaps, HalvingAveragesTwoByTwoAndFoldsAnOddSideIn) {
    auto grey = [](std::initializer_list<int> v) {
        std::vector<std::uint8_t> out;
        for (int g : v) out.insert(out.end(), {static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g),
                                               static_cast<std::uint8_t>(g), 255});
        return out;
    };
    struct Case {
        int w, h;
        std::vector<std::uint8_t> in, out;
    } cases[] = {
        {4, 2, grey({0, 100, 200, 200, 100, 200, 40, 0}), grey({100, 110})},
        {3, 1, grey({30, 60, 90}), grey({60})},
        {1, 3, grey({10, 20, 90}), grey({40})},
        {1, 1, grey({77}), grey({77})},
        {3, 3, grey({0, 0, 90, 0, 0, 90, 90, 90, 90}), grey({50})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(eng::halvePicture(c.in, c.w, c.h), c.out);
    }
}

// On a software rasterizer the mipmaps come from the CPU: every level is there down to 1x1,
// each the average of the one above.
TEST_F(TextureFiles, MipmapsWorkedOutOnTheCpuFillEveryLevel) {
    std::string err;
    auto ctx = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, 4, 4, &err);
    ASSERT_TRUE(ctx) << err;
    eng::Texture::setCpuMipmaps(true);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const std::uint8_t v = x < 2 ? 0 : 240;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    auto t = eng::Texture::fromPixels(6, 4, rgba, "stripes");
    const GLuint id = t->glId();
    eng::Texture::setCpuMipmaps(false);
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 1);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::uint8_t px[3 * 2 * 4];
    glReadPixels(0, 0, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 0);     // level 1 is 3x2: black, white, white
    EXPECT_EQ(px[4], 240);
    EXPECT_EQ(px[8], 240);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 2);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 160);   // level 2 is 1x1: the three columns of level 1
    glDeleteFramebuffers(1, &fbo);
}

// Interface art not drawn for a while leaves the driver and comes back, the same picture, when
// next drawn; art drawn through glId (the scene's) and art drawn lately stay.
TEST_F(TextureFiles, InterfaceArtNotDrawnForAWhileIsLetGoAndUploadedAgain) {
    std::string err;
    auto ctx = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, 4, 4, &err);
    ASSERT_TRUE(ctx) << err;
    auto panel = eng::Texture::load("GUI/quad", &err);
    ASSERT_TRUE(panel) << err;
    auto scene = eng::Texture::fromPixels(2, 2, quadPixels(), "scene");
    auto drawnLately = eng::Texture::fromPixels(2, 2, quadPixels(), "drawn lately");
    auto readRow0 = [](GLuint id) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
        std::uint8_t px[16] = {};
        glReadPixels(0, 0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glDeleteFramebuffers(1, &fbo);
        return std::vector<std::uint8_t>(px, px + 8);
    };
    const double t0 = eng::Time::realtimeSinceStartup = 100.0;
    const GLuint first = panel->glIdReleasedWhenIdle();
    const GLuint sceneId = scene->glId();
    drawnLately->glIdReleasedWhenIdle();
    const std::vector<std::uint8_t> picture = readRow0(first);
    EXPECT_EQ(picture, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 255}));   // blue, white

    eng::Texture::releaseIdle(t0 + eng::Texture::kIdleSeconds - 0.5);
    EXPECT_TRUE(glIsTexture(first));
    eng::Time::realtimeSinceStartup = t0 + eng::Texture::kIdleSeconds - 0.2;
    const GLuint lately = drawnLately->glIdReleasedWhenIdle();
    eng::Texture::releaseIdle(t0 + eng::Texture::kIdleSeconds + 0.1);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_TRUE(glIsTexture(lately));
    EXPECT_TRUE(glIsTexture(sceneId));
    EXPECT_EQ(scene->glId(), sceneId);

    const GLuint again = panel->glIdReleasedWhenIdle();
    ASSERT_NE(again, 0u);
    EXPECT_EQ(readRow0(again), picture);
    eng::Time::resetForTests();
}

// A coverage picture (glyph atlases) holds one byte a pixel here and in the driver and reads,
// in code and in shaders, as white with that byte as alpha.
TEST(Texture, CoveragePictureIsOneBytePerPixelAndReadsAsWhiteWithAlpha) {
    EXPECT_THROW(eng::Texture::fromCoverage(2, 2, std::vector<std::uint8_t>(16)), std::invalid_argument);
    auto t = eng::Texture::fromCoverage(2, 2, {0, 51, 102, 255}, "coverage");
    EXPECT_EQ(t->pixel(1, 0), glm::vec4(1.f, 1.f, 1.f, 0.2f));
    EXPECT_EQ(t->pixel(0, 1), glm::vec4(1.f, 1.f, 1.f, 0.4f));

    std::string err;
    auto ctx = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, 4, 4, &err);
    ASSERT_TRUE(ctx) << err;
    t->setFilter(eng::TextureFilter::Linear);
    glBindTexture(GL_TEXTURE_2D, t->glId());
    GLint format = 0, swizzle[4] = {};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    EXPECT_EQ(format, GL_R8);
    EXPECT_EQ(swizzle[0], GL_ONE);
    EXPECT_EQ(swizzle[2], GL_ONE);
    EXPECT_EQ(swizzle[3], GL_RED);
    std::uint8_t px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, px);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(px[0], 102);   // GL's first row is the picture's last
    EXPECT_EQ(px[3], 51);
    EXPECT_EQ(t->pixels(), (std::vector<std::uint8_t>{0, 51, 102, 255}));   // kept top row first

    t->setPixels(1, 1, {1, 2, 3, 4});   // back to RGBA
    EXPECT_EQ(t->pixel(0, 0), glm::vec4(1, 2, 3, 4) / 255.f);
}

}  // namespace
