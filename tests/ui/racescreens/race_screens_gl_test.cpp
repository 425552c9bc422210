// The pause and death screens drawn by the interface pass in the real race scene: each text lies
// inside the screen, the panels are where the layout puts them, and each screen is written to
// the test's working folder (race_<screen>.png) for a look.
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/gui/GUIPass.h"
#include "engine/gui/GUIText.h"
#include "engine/render/OffscreenContext.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/PauseClickUI.h"
#include "replay/RunRecorder.h"
#include "screens/race/ResultClickUI.h"
#include "vehicle/Motor_Biker.h"

namespace {

struct RaceScreensDrawn : MenuFixture {
    static constexpr int kW = 800, kH = 480;
    std::unique_ptr<eng::OffscreenContext> context;
    std::unique_ptr<eng::GUIPass> pass;

    void SetUp() override {
        MenuFixture::SetUp();
        std::string error;
        context = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, kW, kH, &error);
        if (!context) GTEST_SKIP() << error;
        pass = std::make_unique<eng::GUIPass>();
    }
    void TearDown() override {
        pass.reset();
        MenuFixture::TearDown();
    }
    // Draws the interface over a sky and writes it out; the pixel at each of `inside` (design
    // pixels from the bottom-left) is no longer the sky.
    void shoot(const std::string& name, std::initializer_list<glm::vec2> inside) {
        glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer());
        glViewport(0, 0, kW, kH);
        glClearColor(0.45f, 0.65f, 0.85f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        pass->drawLayer({kW, kH});
        std::vector<std::uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        stbi_flip_vertically_on_write(1);
        stbi_write_png(("race_" + name + ".png").c_str(), kW, kH, 4, rgba.data(), kW * 4);
        for (glm::vec2 p : inside) {
            const size_t i = (static_cast<size_t>(p.y) * kW + static_cast<size_t>(p.x)) * 4;
            const int sky[3] = {115, 166, 217};
            int diff = 0;
            for (int c = 0; c < 3; ++c) diff += std::abs(rgba[i + c] - sky[c]);
            EXPECT_GT(diff, 40) << name << ": nothing drawn at " << p.x << "," << p.y;
        }
        for (eng::GameObject* go : eng::SceneManager::instance().active().objects()) {
            eng::GUIText* t = go ? go->getComponent<eng::GUIText>() : nullptr;
            if (!t || !go->activeInHierarchy() || t->text().empty()) continue;
            const eng::Rect r = t->getScreenRect();
            EXPECT_TRUE(r.x >= 0.f && r.y >= 0.f && r.xMax() <= kW && r.yMax() <= kH) << name << ": \"" << t->text() << "\"";
        }
    }
};

TEST_F(RaceScreensDrawn, PauseAndDeathScreens) {
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    runUntilReady();
    key(eng::Key::Escape);
    runFor(0.6f);
    ASSERT_TRUE(hub()->pauseDisplayUI->isShowing());
    // The mission panel's middle, the Resume button.
    shoot("pause", {{0.31f * kW, 0.5f * kH}, {0.775f * kW, 0.66f * kH}});
    key(eng::Key::Escape);
    runFor(0.5f);

    FileData::coinCount = 20;
    GamingStorageData::retryCount = hub()->dieClickUI->freeRetries() - 1;
    GamingStorageData::isStartPlay = false;
    controls().motorBiker->breakUp();
    runFor(DieClickUI::LISTEN_DELAY + 0.1f);
    shoot("crash_wait", {{0.5f * kW, 0.3f * kH}});
    runFor(DieClickUI::PANEL_DELAY);
    ASSERT_TRUE(hub()->dieClickUI->isPanelShown());
    tap(*hub()->dieClickUI->continueButton);   // too few coins: it says so
    runFor(0.3f);
    shoot("death", {{0.31f * kW, 0.5f * kH}, {0.775f * kW, 0.6f * kH}, {0.775f * kW, 0.29f * kH}});
}

TEST_F(RaceScreensDrawn, ResultsListAndLastPage) {
    track->coins = {10.f, 20.f, 40.f};
    // The run is kept as the level's best, so the last page offers it.
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / ("rf_shots_" + std::to_string(::getpid()));
    RunRecorder::install(saves, "test");
    rideToTheGoal();
    ResultClickUI& click = *hub()->resultClickUI;
    ASSERT_TRUE(runUntil([&] { return click.resultState == ResultClickUI::STATE::accountListShow; }, 15.f));
    // The list frame, the race panel.
    shoot("results_list", {{0.33f * kW, 0.5f * kH}, {0.8f * kW, 0.47f * kH}});
    tap(*click.accountNextButton);
    ASSERT_TRUE(runUntil([&] { return click.resultState == ResultClickUI::STATE::lastUIShow; }, 3.f));
    shoot("results_last", {{0.33f * kW, 0.5f * kH}, {0.8f * kW, 0.62f * kH}, {0.8f * kW, 0.165f * kH}});
    RunRecorder::install({}, {});
    std::filesystem::remove_all(saves);
}

}  // namespace
