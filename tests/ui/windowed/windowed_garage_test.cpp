// The garage in a real window, drawn by the race renderer: each of the five motorcycles stands
// on the turntable, lit, looking unlike the others, and every view is written to the test's
// working folder (the test's build folder) as garage_motor<m>.png for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WindowedGame.h"
#include "core/ApplicationLevel.h"
#include "core/GameData.h"
#include "core/RaceScene.h"
#include "engine/render/Renderer.h"
#include "host/Platform.h"
#include "progress/FileData.h"
#include "screens/menu/GarageDisplayUI.h"
#include "screens/menu/MainUI.h"
#include "screens/menu/MenuScene.h"
#include "ui/FocusNavigator.h"
#include "ui/ScreenScale.h"

namespace {

// Mean colour of the turntable's part of the picture (left of the property panel).
glm::vec3 standColour(const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
    glm::dvec3 sum(0.0);
    int n = 0;
    for (int y = size.y * 30 / 100; y < size.y * 75 / 100; ++y)
        for (int x = size.x * 12 / 100; x < size.x * 52 / 100; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
            sum += glm::dvec3(p[0], p[1], p[2]);
            ++n;
        }
    return glm::vec3(sum / static_cast<double>(n));
}

TEST(WindowedGarage, EachMotorcycleStandsLitOnTheTurntableAndReadsDistinct) {
    eng::Application app;
    auto runtime = startWindowedGame(app);
    ASSERT_TRUE(runtime);
    openWindowedMenu();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.frame(1.f / 60.f);
    };
    frames(40);
    MainUI* menu = inActive<MainUI>();
    ASSERT_TRUE(menu && menu->garageDisplayUi);
    GarageDisplayUI& garage = *menu->garageDisplayUi;
    menu->commonTapButton(*menu->garageButton);
    ASSERT_EQ(menu->state, MainUI::STATE::other) << "the main page made way";
    frames(120);   // the camera's swing to the turntable

    eng::Renderer* renderer = eng::Renderer::current();
    ASSERT_TRUE(renderer);
    std::vector<glm::vec3> colours;
    for (int m = 0; m < 5; ++m) {
        garage.displayMotorIndex = m;
        garage.displayThisMotor();
        frames(10);
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        std::string error;
        ASSERT_TRUE(renderer->readPixels(rgba, size, &error)) << error;
        ASSERT_TRUE(renderer->saveScreenshot("garage_motor" + std::to_string(m) + ".png", &error)) << error;
        const glm::vec3 c = standColour(rgba, size);
        EXPECT_GT(c.r + c.g + c.b, 60.f) << "motorcycle " << m << ": the garage is lit";
        colours.push_back(c);
    }
    for (size_t a = 0; a < colours.size(); ++a)
        for (size_t b = a + 1; b < colours.size(); ++b)
            EXPECT_GT(glm::length(colours[a] - colours[b]), 1.5f) << "motorcycles " << a << " and " << b << " look alike";
    EXPECT_EQ(FileData::usingMotor, 0) << "showing motorcycles nobody owns chooses none of them";
}

}  // namespace
