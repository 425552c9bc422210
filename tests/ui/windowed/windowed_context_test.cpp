// What a phone does to a race in a window: draws it through OpenGL ES 3.0 (--gles), sends the
// game to the background (it saves and pauses), and takes its GL context away, after which
// textures, buffers and programs come back and the frame looks as it did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "../../unit/state/ScratchDir.h"
#include "WindowedGame.h"
#include "core/CT_Pause.h"
#include "core/Controler.h"
#include "core/RaceScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "replay/RaceRunner.h"

namespace {

struct Picture {
    std::vector<std::uint8_t> rgb;
    glm::ivec2 size{0};
};

// Draws the scene as it stands, without a step between, and reads the frame back (RGB: the
// alpha of a window's framebuffer means nothing). Also kept as a PNG for a look.
Picture draw(eng::Runtime& rt, const std::string& png) {
    rt.renderer().render();
    std::vector<std::uint8_t> rgba;
    Picture p;
    std::string error;
    EXPECT_TRUE(rt.renderer().readPixels(rgba, p.size, &error)) << error;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) p.rgb.insert(p.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    EXPECT_TRUE(rt.renderer().saveScreenshot(png, &error)) << error;
    return p;
}

// Mean difference of two pictures per channel, 0..255.
double meanDifference(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 255.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

// The built-in rider on small map 1, `frames` frames into the race scene.
struct Race {
    eng::Application app;
    std::unique_ptr<eng::Runtime> runtime;
    RaceRunner runner;

    // Drawn at the smallest phone screen the layout tests cover: the pictures are compared
    // with each other, at any size.
    Race(bool gles, int frames) {
        runtime = startWindowedGame(app, gles, {480, 320});
        if (!runtime) return;
        RaceScene::registerScenes();
        RaceRunner::Config c;
        c.smallMap = 1;
        c.maxTime = 60.f;
        c.gameVersion = "test";
        std::string error;
        EXPECT_TRUE(runner.start(app, c, error)) << error;
        for (int i = 0; i < frames && !runner.done(); ++i) app.frame(1.f / 50.f);
    }
    ~Race() {
        eng::SceneManager::instance().resetForTests();
    }
};

constexpr int kIntoTheRace = 50 * 6;

class WindowedContext : public testing::TestWithParam<bool> {};

TEST_P(WindowedContext, ALostContextIsMadeAgainAndTheRaceLooksAsItDid) {
    const bool gles = GetParam();
    const std::string tag = gles ? "gles" : "gl";
    Race race(gles, kIntoTheRace);
    ASSERT_TRUE(race.runtime);
    ASSERT_FALSE(race.runner.done()) << "still riding";
    eng::Window* window = race.runtime->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->isGles(), gles);
    const Picture before = draw(*race.runtime, "WindowedContext." + tag + ".before.png");

    std::string error;
    ASSERT_TRUE(window->recreateContext(&error)) << error;
    const Picture after = draw(*race.runtime, "WindowedContext." + tag + ".after.png");
    EXPECT_EQ(after.size, before.size);
    EXPECT_TRUE(after.rgb == before.rgb) << "mean difference " << meanDifference(before, after);

    // The race goes on and is drawn as it moves.
    for (int i = 0; i < 50 && !race.runner.done(); ++i) race.app.frame(1.f / 50.f);
    const Picture later = draw(*race.runtime, "WindowedContext." + tag + ".later.png");
    EXPECT_GT(meanDifference(before, later), 0.5);
    EXPECT_TRUE(race.runner.error().empty()) << race.runner.error();
}

INSTANTIATE_TEST_SUITE_P(GlAndGles, WindowedContext, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Gles" : "Gl"; });

// The phones' GL path draws the same race as desktop GL: the same picture but for rounding.
TEST(WindowedGles, DrawsTheRaceAsDesktopGlDoes) {
    Picture gl, gles;
    {
        Race race(false, kIntoTheRace);
        ASSERT_TRUE(race.runtime);
        gl = draw(*race.runtime, "WindowedGles.gl.png");
    }
    {
        Race race(true, kIntoTheRace);
        ASSERT_TRUE(race.runtime);
        ASSERT_TRUE(race.runtime->window()->isGles());
        gles = draw(*race.runtime, "WindowedGles.gles.png");
    }
    ASSERT_EQ(gles.size, gl.size);
    EXPECT_LT(meanDifference(gl, gles), 1.0);
}

TEST(WindowedBackground, GoingToTheBackgroundSavesWhatIsPendingAndPausesTheRace) {
    ScratchDir dir;
    eng::PlayerPrefs prefs(dir.path);
    eng::PlayerPrefs::setCurrent(&prefs);
    {
        Race race(false, kIntoTheRace);
        ASSERT_TRUE(race.runtime);
        Controler* hub = Controler::inScene(eng::SceneManager::instance().active());
        ASSERT_TRUE(hub && hub->ct_pause);
        ASSERT_EQ(hub->ct_pause->myState, CT_Pause::STATE::resume);
        prefs.setInt("coinCount", 321);   // written, not yet saved
        ASSERT_TRUE(prefs.hasPendingChanges());

        SDL_Event e{};
        e.type = SDL_APP_WILLENTERBACKGROUND;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        race.app.frame(1.f / 50.f);
        EXPECT_FALSE(prefs.hasPendingChanges());
        EXPECT_EQ(hub->ct_pause->myState, CT_Pause::STATE::pause);
    }
    eng::PlayerPrefs::setCurrent(nullptr);
    eng::PlayerPrefs reopened(dir.path);
    EXPECT_EQ(reopened.getInt("coinCount"), 321);
}

}  // namespace
