/*
 * Checks the path from SDL to the engine at two levels. The window tests open real windows: they
 * draw a camera's sky through GLRenderer, read the pixels back, and push events into SDL's queue
 * for pumpEvents to turn into Input state. The SdlEvents tests skip window and queue and hand
 * events straight to SdlInput, so exact pixels and phases can be expected. Input is static state
 * shared by the whole process, so tests that feed it reset it first, and Input::beginFrame is what
 * separates one frame's edges from the next.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SdlInput.h"
#include "engine/render/Window.h"

namespace {

using eng::Input;

// SDL's offscreen driver: a real GL context and window object with no display.
class WindowOffscreen : public ::testing::Test {
protected:
    // SDL reads the variable when its video part starts, so it has to be set before
    // Window::create. The last argument overwrites a driver already chosen in the environment.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    // Without this the choice would leak into OpensOnTheDefaultDriver, which needs SDL to pick for
    // itself.
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

// Follows one frame from an empty scene with a camera to a PNG on disk, then decodes that PNG
// independently with stb_image, so size and content are both checked outside the renderer.
TEST_F(WindowOffscreen, RendersAndSavesAScreenshot) {
    std::string err;
    eng::WindowOptions o;
    o.width = 320;
    o.height = 192;
    auto w = eng::Window::create(o, &err);
    ASSERT_TRUE(w) << err;
    EXPECT_STREQ(w->videoDriver(), "offscreen");
    EXPECT_EQ(w->size(), glm::ivec2(320, 192));
    auto r = eng::GLRenderer::create(*w, &err);
    ASSERT_TRUE(r) << err;
    eng::Scene scene("window");
    auto& cam = scene.createObject("cam");
    cam.addComponent<eng::Camera>();
    r->render();
    const std::string file = "WindowOffscreen.screenshot.png";
    // Saved between render and present, because GL leaves the back buffer undefined after a swap.
    ASSERT_TRUE(r->saveScreenshot(file, &err)) << err;
    w->present();
    int iw = 0, ih = 0, n = 0;
    // The final 3 asks for RGB whatever the file stores, which fixes the stride used below; n
    // receives the file's own channel count.
    unsigned char* px = stbi_load(file.c_str(), &iw, &ih, &n, 3);
    ASSERT_TRUE(px);
    EXPECT_EQ(iw, 320);
    EXPECT_EQ(ih, 192);
    // Row 96, column 160 is the centre of 320 × 192. At three bytes a pixel its blue byte is (96 *
    // 320 + 160) * 3 + 2 = 92642.
    EXPECT_GT(px[(96 * 320 + 160) * 3 + 2], 150);   // the sky, not black
    stbi_image_free(px);
    // The failure path: a folder that does not exist must give false and an error naming the file,
    // not a silent loss.
    EXPECT_FALSE(r->saveScreenshot("/nonexistent-dir/x.png", &err));
    EXPECT_NE(err.find("/nonexistent-dir/x.png"), std::string::npos);
}

// Runs three pumps, one per frame: F11 with Escape, then Alt+Enter, then quit. No key-up is ever
// sent, which is why Escape still counts as held at the end.
TEST_F(WindowOffscreen, PumpFeedsInputAndF11TogglesFullscreen) {
    std::string err;
    auto w = eng::Window::create({}, &err);
    ASSERT_TRUE(w) << err;
    Input::resetAll();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    // SDL_PushEvent copies the event into the queue, so e can be changed and pushed again at once.
    SDL_PushEvent(&e);
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
    // Compared relatively, so the test does not depend on the mode the window opens in.
    const bool before = w->fullscreen();
    w->pumpEvents();
    EXPECT_TRUE(Input::getKeyDown(eng::Key::Escape));
    EXPECT_NE(w->fullscreen(), before);
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    // The event is still a key-down from above; the modifier is what makes Return a toggle here.
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    w->pumpEvents();
    EXPECT_EQ(w->fullscreen(), before);   // Alt+Enter toggles back
    // SDL_Event is a union, so key fields left from the last push would otherwise be carried into
    // the quit event.
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    w->pumpEvents();
    EXPECT_FALSE(Input::getKeyDown(eng::Key::Escape));   // an edge lasts one frame
    EXPECT_TRUE(Input::getKey(eng::Key::Escape));
    EXPECT_TRUE(Input::quitRequested());
    Input::resetAll();
}

// The return value is the number of mappings added, and -1 means the file could not be read. Both
// come from the same path, before and after the file is removed.
TEST_F(WindowOffscreen, ReadsAControllerDatabaseAndNamesABadOne) {
    std::string err;
    auto w = eng::Window::create({}, &err);
    ASSERT_TRUE(w) << err;
    const std::filesystem::path db = std::filesystem::temp_directory_path() / "rf_gamecontrollerdb.txt";
    {
        // Opened and closed in its own block, so the text is flushed to disk before the window
        // code reads it.
        std::FILE* f = std::fopen(db.c_str(), "w");
        ASSERT_TRUE(f);
        // One comment line and one mapping, so the expected count is 1. SDL skips mappings for
        // other platforms, which ties that count to Linux.
        std::fputs("# a pad SDL does not know\n"
                   "03000000fefe0000fefe000000010000,Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,"
                   "platform:Linux,\n",
                   f);
        std::fclose(f);
    }
    EXPECT_EQ(eng::Window::addControllerMappings(db.string(), &err), 1) << err;
    std::filesystem::remove(db);
    EXPECT_EQ(eng::Window::addControllerMappings(db.string(), &err), -1);
    EXPECT_NE(err.find(db.string()), std::string::npos) << err;
}

// Whatever the machine offers (X11 under Xvfb, offscreen with no display) gives a window the
// renderer can draw a sky into.
TEST(Window, OpensOnTheDefaultDriver) {
    std::string err;
    auto w = eng::Window::create({}, &err);
    ASSERT_TRUE(w) << err;
    auto r = eng::GLRenderer::create(*w, &err);
    ASSERT_TRUE(r) << err;
    eng::Scene scene("window");
    scene.createObject("cam").addComponent<eng::Camera>();
    r->render();
    std::vector<std::uint8_t> px;
    glm::ivec2 size;
    ASSERT_TRUE(r->readPixels(px, size));
    // The default window size is not assumed: the centre is computed from the size readPixels
    // reports. There are four bytes a pixel here, and + 2 picks blue.
    EXPECT_GT(px[(static_cast<size_t>(size.y / 2) * size.x + size.x / 2) * 4 + 2], 150) << w->videoDriver();
    std::printf("video driver: %s\n", w->videoDriver());
}

// Drives SdlInput with hand-made events and no window. The sizes passed to handle stand for the
// window and its drawable, so mouse coordinates are doubled and y is flipped.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        Input::resetAll();
        // A new translator for each test, so finger numbers given out in one test are not still
        // taken in the next.
        input_ = std::make_unique<eng::SdlInput>();
    }
    void TearDown() override { Input::resetAll(); }
    void send(const SDL_Event& e) { input_->handle(e, {400, 240}, {800, 480}); }   // a 2× high-DPI screen
    // SDL gives finger positions as fractions from the top-left. (0.25, 0.25) on 800 × 480 becomes
    // x = 200 and y = 480 - 120 = 360.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void key(Uint32 type, SDL_Scancode s, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = s;
        e.key.repeat = repeat;
        send(e);
    }
    std::unique_ptr<eng::SdlInput> input_;
};

// Finger positions are pixels from the bottom-left; fingers take the lowest free number.
TEST_F(SdlEvents, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 91, 0.5f, 0.5f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    EXPECT_EQ(Input::touch(0).position, glm::vec2(200, 360));
    EXPECT_EQ(Input::touch(1).fingerId, 1);
    Input::beginFrame();
    // From 0.5 to 0.75 of 800 pixels is the 200 pixel delta expected below; y does not change.
    finger(SDL_FINGERMOTION, 91, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    EXPECT_EQ(Input::touch(1).phase, eng::TouchPhase::Moved);
    EXPECT_EQ(Input::touch(1).deltaPosition, glm::vec2(200, 0));
    // A lifted finger stays in the list for the rest of its frame, so the game can see it end.
    EXPECT_EQ(Input::touch(0).phase, eng::TouchPhase::Ended);
    // Drops the ended touch, which moves finger 91 to index 0. The next finger therefore sits at
    // index 1 while taking finger number 0: index and number are separate things.
    Input::beginFrame();
    finger(SDL_FINGERDOWN, 12, 0.f, 1.f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(1).fingerId, 0);   // number 0 is free again
    EXPECT_EQ(Input::touch(1).position, glm::vec2(0, 0));
    finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);   // a finger never seen going down is ignored
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(SdlEvents, MouseIsFingerZeroWithoutATouchScreen) {
    // The mouse stands in for a finger when SDL reports no touch device, so the test stops here on
    // a machine that has one.
    ASSERT_EQ(SDL_GetNumTouchDevices(), 0);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 40;
    send(e);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    // 100 * 2 = 200 across, and 480 - 40 * 2 = 400 up from the bottom.
    EXPECT_EQ(Input::touch(0).position, glm::vec2(200, 400));
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 110;
    e.motion.y = 40;
    send(e);
    EXPECT_EQ(Input::touch(0).position, glm::vec2(220, 400));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(220, 400));
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;
    e.button.y = 40;
    send(e);
    EXPECT_EQ(Input::touch(0).phase, eng::TouchPhase::Ended);
    Input::beginFrame();
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    // Neither a right button nor a click SDL made from a touch may start a touch; the second would
    // count the same finger twice.
    send(e);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;   // SDL's echo of a finger
    send(e);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEvents, KeysWithBackAsEscape) {
    struct Case {
        SDL_Scancode scancode;
        eng::Key key;
    } cases[] = {{SDL_SCANCODE_ESCAPE, eng::Key::Escape}, {SDL_SCANCODE_AC_BACK, eng::Key::Escape},
                 {SDL_SCANCODE_SPACE, eng::Key::Space},   {SDL_SCANCODE_D, eng::Key::D},
                 {SDL_SCANCODE_0, eng::Key::Num0},         {SDL_SCANCODE_7, eng::Key::Num7},
                 {SDL_SCANCODE_F3, eng::Key::F3},          {SDL_SCANCODE_RIGHT, eng::Key::Right}};
    for (const Case& c : cases) {
        // The first two cases share Escape, so state left by one could answer for the other.
        Input::resetAll();
        key(SDL_KEYDOWN, c.scancode);
        EXPECT_TRUE(Input::getKeyDown(c.key)) << c.scancode;
        Input::beginFrame();
        key(SDL_KEYDOWN, c.scancode, true);   // auto-repeat: no new press
        EXPECT_FALSE(Input::getKeyDown(c.key)) << c.scancode;
        key(SDL_KEYUP, c.scancode);
        EXPECT_TRUE(Input::getKeyUp(c.key)) << c.scancode;
        EXPECT_FALSE(Input::getKey(c.key)) << c.scancode;
    }
}

TEST_F(SdlEvents, ApplicationNotices) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        // A pointer to the static Input query that the event must turn on.
        bool (*raised)();
    } cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, Input::focusLostThisFrame},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, Input::focusGainedThisFrame},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, Input::pausedThisFrame},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, Input::resumedThisFrame},
        {SDL_APP_WILLENTERBACKGROUND, 0, Input::pausedThisFrame},
        {SDL_APP_DIDENTERFOREGROUND, 0, Input::resumedThisFrame},
        {SDL_QUIT, 0, Input::quitRequested},
    };
    for (const Case& c : cases) {
        // Several events raise the same notice, such as minimising and entering the background, so
        // a flag left from an earlier case would hide a missing one.
        Input::resetAll();
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.windowEvent;
        send(e);
        EXPECT_TRUE(c.raised()) << c.type << "/" << int(c.windowEvent);
    }
}

// A controller's motion sensor reads m/s² of push against gravity; the game reads g of pull.
TEST_F(SdlEvents, ControllerMotionSensorGivesAccelerationInG) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.sensor = SDL_SENSOR_ACCEL;
    e.csensor.data[0] = 0.f;
    e.csensor.data[1] = 0.f;
    e.csensor.data[2] = SDL_STANDARD_GRAVITY;   // lying face up
    send(e);
    EXPECT_TRUE(Input::hasAccelerometer());
    // The reading is divided by standard gravity and its sign turned: +9.80665 m/s² becomes -1 g.
    EXPECT_NEAR(Input::acceleration().z, -1.f, 1e-5f);
    EXPECT_NEAR(Input::acceleration().x, 0.f, 1e-5f);
}

}  // namespace
