/*
 * Draws interface elements into an offscreen framebuffer and checks the resulting pixels, on
 * desktop GL and on GLES. Most tests put elements in the active scene and call the fixture's
 * render, which sets the GL state, runs GUIPass::drawLayer and reads the frame back. One test goes
 * through GLRenderer to check the interface over a 3D scene, and one uses NullRenderer with no GL
 * at all. The scene manager and Screen are global, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/gui/GUIPass.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

// Framebuffer, viewport and Screen all use this size, so one interface pixel is one framebuffer
// pixel and positions can be checked exactly.
constexpr int kW = 320, kH = 240;

// Pixels of the framebuffer, rows from the bottom like screen coordinates.
struct Frame {
    std::vector<std::uint8_t> rgba;
    // x must lie in 0 to kW - 1 and y in 0 to kH - 1. For (60, 60) the first byte is (60 * 320 +
    // 60) * 4 = 77040.
    glm::ivec4 at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void save(const std::string& file) const {
        // Rows are stored bottom first while PNG wants the top first. The flag is global to stb
        // and stays set for later writes.
        stbi_flip_vertically_on_write(1);
        stbi_write_png(file.c_str(), kW, kH, 4, rgba.data(), kW * 4);
    }
};

// Members are destroyed in reverse order, so the texture and the pass go before the context they
// drew with.
class GUIPassTest : public ::testing::TestWithParam<OffscreenContext::Api> {
protected:
    std::unique_ptr<OffscreenContext> context;
    // Constructed before SetUp creates the context, so its constructor has to work without GL.
    GUIPass pass;
    // One white texture tinted by each element's colour; sharing it is what lets several pictures
    // go out in one draw call.
    std::shared_ptr<Texture> white = Texture::solid({1, 1, 1, 1});

    void SetUp() override {
        std::string error;
        context = OffscreenContext::create(GetParam(), kW, kH, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use context
        // without checking it.
        ASSERT_TRUE(context) << error;
        SceneManager::instance().resetForTests();
        Screen::setSize(kW, kH);
    }
    void TearDown() override {
        // Removes this test's elements, which would otherwise be drawn by the next test using the
        // active scene.
        SceneManager::instance().resetForTests();
        Screen::setSize(800, 480);
    }

    // What the renderer hands the interface pass: the screen's framebuffer, full viewport,
    // depth test and culling off, blending on; here over a cleared dark frame.
    Frame render(glm::vec3 clear = {0, 0, 0}) {
        // The state is set again on every call, since an earlier pass or a second render in the
        // same test may have changed it.
        glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
        glViewport(0, 0, kW, kH);
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        pass.drawLayer({kW, kH});
        Frame f;
        f.rgba.resize(static_cast<size_t>(kW) * kH * 4);
        // glReadPixels returns the bottom row first, which is the order Frame::at expects. A row
        // is 1280 bytes, so GL's default four-byte alignment adds no padding.
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
        // Catches GL errors left by the drawing above. EXPECT is needed because ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return f;
    }

    // Places a tinted rectangle given in pixels from the bottom-left. The z of the position is the
    // drawing depth, higher being nearer the viewer.
    GUITexture& picture(const char* name, glm::vec4 color, Rect inset, float depth) {
        GameObject& go = SceneManager::instance().active().createObject(name);
        go.transform().setLocalPosition({0, 0, depth});
        // Zero scale leaves the pixel inset as the sole source of the element's size.
        go.transform().setLocalScale(glm::vec3(0.f));
        auto& t = go.addComponent<GUITexture>();
        t.setTexture(white);
        t.setColor(color);
        t.setPixelInset(inset);
        return t;
    }
    // Keeps the images saved by the two API runs from overwriting each other.
    std::string suffix() const { return GetParam() == OffscreenContext::Api::GLES30 ? "_gles" : "_gl"; }
};

// Scans the whole frame and sorts lit pixels into those inside the rectangle the text reports and
// those outside, so measuring and drawing are checked against each other.
TEST_P(GUIPassTest, TextAppearsInsideItsRectangle) {
    GameObject& go = SceneManager::instance().active().createObject("levelCount");
    go.transform().setLocalPosition({0.5f, 0.5f, 1});
    auto& text = go.addComponent<GUIText>();
    text.setText("Level : 16\nSoar time:1.2");
    text.setFontSize(28);
    text.setAnchor(TextAnchor::MiddleCenter);
    text.setAlignment(TextAlignment::Center);
    text.setColor({1, 1, 0, 1});

    const Frame f = render();
    f.save("gui_text" + suffix() + ".png");
    const Rect r = text.getScreenRect();
    ASSERT_GT(r.width, 100.f);
    int inked = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const glm::ivec4 p = f.at(x, y);
            // The frame was cleared to black, so a pixel with no red and no green was not touched
            // by yellow text.
            if (p.r == 0 && p.g == 0) continue;
            EXPECT_EQ(p.b, 0) << "text is drawn in its colour";
            // Pixel x covers x to x + 1. The sides get one pixel of slack: with r.x = 100, column
            // 99 still counts as inside. Top and bottom get none.
            const bool inside = x + 1 > r.x - 1 && x < r.xMax() + 1 && y + 1 > r.y && y < r.yMax();
            if (inside)
                ++inked;
            else
                ++outside;
        }
    EXPECT_EQ(outside, 0);
    // Real glyphs: a fair share of the block is ink, and solid strokes reach full colour.
    EXPECT_GT(inked, static_cast<int>(r.width * r.height * 0.08f));
    // Counts fully covered pixels alone; softened glyph edges are darker and do not match.
    int solid = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) solid += f.at(x, y) == glm::ivec4(255, 255, 0, 255);
    EXPECT_GT(solid, 100);
}

// Red covers 50 to 150 both ways, green 100 to 200 across and 60 to 160 up. They overlap at (120,
// 100), while (60, 60) and (190, 150) belong to one each.
TEST_P(GUIPassTest, HigherDepthIsDrawnOnTopWhateverTheCreationOrder) {
    picture("green", {0, 1, 0, 1}, {100, 60, 100, 100}, 5);
    picture("red", {1, 0, 0, 1}, {50, 50, 100, 100}, 2);
    Frame f = render();
    EXPECT_EQ(f.at(60, 60), glm::ivec4(255, 0, 0, 255)) << "red alone";
    EXPECT_EQ(f.at(190, 150), glm::ivec4(0, 255, 0, 255)) << "green alone";
    EXPECT_EQ(f.at(120, 100), glm::ivec4(0, 255, 0, 255)) << "green (depth 5) covers red (depth 2)";
    EXPECT_EQ(f.at(10, 10), glm::ivec4(0, 0, 0, 255)) << "nothing drawn outside the elements";

    // Depth 7 now beats green's 5. Rendering again shows that the order is worked out from current
    // depths, not kept from the first frame.
    SceneManager::instance().active().find("red")->transform().setLocalPosition({0, 0, 7});
    f = render();
    EXPECT_EQ(f.at(120, 100), glm::ivec4(255, 0, 0, 255)) << "raised above green";
    EXPECT_EQ(pass.drawCalls(), 1) << "both share the white texture";
}

TEST_P(GUIPassTest, AlphaBlendsOverWhatIsBelow) {
    picture("overlay", {1, 1, 1, 0.5f}, {0, 0, kW, kH}, 0);
    const Frame f = render({0, 0, 1});
    const glm::ivec4 p = f.at(kW / 2, kH / 2);
    // Half of white over blue gives 0.5 * 255 = 127.5 in red and green. Blue gets 127.5 from each
    // layer and stays at 255.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_EQ(p.b, 255);
}

TEST_P(GUIPassTest, PictureSamplesItsTextureUprightAndHiddenElementsVanish) {
    // Top row red, bottom row blue, 2 × 2.
    auto tex = Texture::fromPixels(2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    // Linear filtering could mix the red and blue rows; nearest keeps the colours exact.
    tex->setFilter(TextureFilter::Nearest);
    GUITexture& pic = picture("pic", {1, 1, 1, 1}, {40, 40, 80, 80}, 0);
    pic.setTexture(tex);
    Frame f = render();
    // The picture spans y from 40 to 120, so its middle is at 80: 110 lies in the upper half and
    // 50 in the lower.
    EXPECT_EQ(f.at(80, 110), glm::ivec4(255, 0, 0, 255)) << "upper half shows the top row";
    EXPECT_EQ(f.at(80, 50), glm::ivec4(0, 0, 255, 255));

    pic.gameObject().setActive(false);
    f = render();
    EXPECT_EQ(f.at(80, 110), glm::ivec4(0, 0, 0, 255));
    // The count belongs to the latest pass, so zero shows that the hidden element was left out,
    // not drawn invisibly.
    EXPECT_EQ(pass.drawCalls(), 0);
}

// The whole frame through the renderer: a red box filling the middle of a blue sky, and
// the interface on top of it.
TEST_P(GUIPassTest, InterfaceDrawsOverTheThreeDimensionalScene) {
    std::string error;
    auto renderer = GLRenderer::create(*context, &error);
    ASSERT_TRUE(renderer) << error;
    // Tied to the renderer, so renderer->render() draws the interface too; the fixture's own pass
    // takes no part. Declared after the renderer, it is destroyed before it.
    GUIPass gui(*renderer);

    Scene& scene = SceneManager::instance().active();
    GameObject& camObj = scene.createObject("camera");
    camObj.transform().setPosition({0, 0, -5});
    camObj.transform().lookAt({0, 0, 0});
    auto& cam = camObj.addComponent<Camera>();
    // A flat background gives the sky an exact colour to compare with.
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    GameObject& box = scene.createObject("box");
    auto& mr = box.addComponent<MeshRenderer>();
    mr.setSharedMesh(MeshBuilder::box({3, 3, 3}));
    auto red = std::make_shared<Material>();
    // Unlit, so the box shows pure red whatever the lighting.
    red->kind = MaterialKind::Unlit;
    red->color = {1, 0, 0, 1};
    mr.setSharedMaterial(red);

    // A full-width band across the middle and an opaque square partly over the sky.
    picture("band", {0, 1, 0, 0.5f}, {0, kH / 2 - 10, kW, 20}, 1);
    // Covers the corner up to 40 pixels, clear of the band at rows 110 to 129, so the two can be
    // checked separately.
    picture("square", {1, 1, 1, 1}, {0, 0, 40, 40}, 2);

    renderer->render();
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    ASSERT_TRUE(renderer->readPixels(rgba, size, &error)) << error;
    ASSERT_EQ(size, glm::ivec2(kW, kH));
    // readPixels rows run from the top.
    auto at = [&](int x, int y) {
        // Turns a bottom-up y into a top-down row: y = 0 reads row 239. This is the opposite of
        // Frame::at, so the two must not be swapped.
        const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
        return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    };
    EXPECT_EQ(at(kW / 2, kH / 2 + 40), glm::ivec3(255, 0, 0)) << "the box, no interface there";
    EXPECT_EQ(at(kW - 5, kH - 5), glm::ivec3(0, 0, 255)) << "the sky";
    const glm::ivec3 overBox = at(kW / 2, kH / 2);
    EXPECT_NEAR(overBox.r, 128, 2) << "half-transparent green over the red box";
    EXPECT_NEAR(overBox.g, 128, 2);
    EXPECT_EQ(overBox.b, 0);
    // Five pixels from the left edge the band lies over sky, so green and blue each come to about
    // half.
    const glm::ivec3 overSky = at(5, kH / 2);
    EXPECT_NEAR(overSky.g, 128, 2);
    EXPECT_NEAR(overSky.b, 128, 2);
    EXPECT_EQ(at(20, 20), glm::ivec3(255, 255, 255)) << "opaque square";
    EXPECT_EQ(gui.drawCalls(), 1) << "both pictures share one texture";
}

// Headless runs use the null renderer: no interface pass runs, yet elements measure and
// hit-test as usual.
TEST(GUIPassNullTest, NullRendererRunsElementsWithoutGl) {
    // This test has no fixture, so it clears the shared scene itself, here and at the end.
    SceneManager::instance().resetForTests();
    NullRenderer renderer({kW, kH});
    GUIPass gui(renderer);
    GameObject& go = SceneManager::instance().active().createObject("label");
    go.transform().setLocalPosition({0.5f, 0.5f, 0});
    auto& text = go.addComponent<GUIText>();
    text.setText("Teach Mode");
    renderer.render();
    EXPECT_EQ(gui.drawCalls(), 0);
    // Measuring must work from font data alone, as no GL context was created.
    EXPECT_GT(text.measure().x, 0.f);
    SceneManager::instance().resetForTests();
}

// Runs every TEST_P above once per API. The lambda names the runs; gtest needs those names unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Apis, GUIPassTest,
                         ::testing::Values(OffscreenContext::Api::DesktopGL33, OffscreenContext::Api::GLES30),
                         [](const auto& info) {
                             return info.param == OffscreenContext::Api::GLES30 ? std::string("GLES30")
                                                                                : std::string("GL33");
                         });

}  // namespace
