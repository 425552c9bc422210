// The tutorial's lessons and explanations and the help drawn over the race as a player sees
// them: the ride of the touch test in a window, each step's hint panel and finger and the help's
// circles checked in the drawn frame. Each frame is written to the working folder (under ctest,
// the test's build folder) as tutorial_<step>.png and help*.png for a look.
#include <string>
#include <vector>

#include "TutorialRide.h"
#include "engine/render/Renderer.h"
#include "screens/race/HelpUI.h"

namespace {

using namespace tutorial_ride;

const char* fileName(STATE s) {
    switch (s) {
        case STATE::chooseMode: return "choose_mode";
        case STATE::Acc: return "acc";
        case STATE::Brake: return "brake";
        case STATE::Titl: return "titl";
        case STATE::NitroTips: return "nitro_tips";
        case STATE::Point: return "point";
        case STATE::Nitro: return "nitro";
        default: return "handle";
    }
}

// The hint group of a step and, for a lesson, its finger.
std::pair<eng::GameObject*, eng::GameObject*> partsOf(const TeachUI& t, STATE s) {
    switch (s) {
        case STATE::chooseMode: return {t.chooseModeObj.get(), nullptr};
        case STATE::Acc: return {t.accObj.get(), t.accFinger.get()};
        case STATE::Brake: return {t.brakeObj.get(), t.brakeFinger.get()};
        case STATE::Titl: return {t.titlButtonobj.get(), t.titlFinger.get()};
        case STATE::NitroTips: return {t.nitroTipsObj.get(), t.nitroHandPic.get()};
        case STATE::Point: return {t.pointObj.get(), nullptr};
        case STATE::Nitro: return {t.nitroButtonObj.get(), t.nitroFinger.get()};
        default: return {t.handleButtonObj.get(), t.handleButtonFinger.get()};
    }
}

// The first element picture found under `go`, and the middle of its screen rectangle.
bool middleOfPicture(eng::GameObject& go, glm::vec2& at) {
    eng::GUITexture* picture = go.getComponentInChildren<eng::GUITexture>();
    if (!picture) return false;
    const eng::Rect r = picture->getScreenRect();
    at = {r.x + r.width / 2.f, r.y + r.height / 2.f};
    return true;
}

struct TutorialScreens : TutorialRide {
    bool windowed() const override { return true; }
};

TEST_F(TutorialScreens, EveryStepIsDrawnOverTheRace) {
    Fingers fingers(*this);
    std::vector<std::string> problems;
    const std::set<STATE> seen = rideThrough(*this, fingers, false, [&](STATE s) {
        frame();   // drawn with the hint up
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size{0};
        std::string error;
        eng::Renderer& renderer = runtime->renderer();
        ASSERT_TRUE(renderer.readPixels(rgba, size, &error)) << error;
        renderer.saveScreenshot(std::string("tutorial_") + fileName(s) + ".png");
        // Rows from the top, as in a picture file; element rectangles count from the bottom.
        auto pixel = [&](glm::vec2 p) {
            const size_t row = static_cast<size_t>(size.y - 1 - static_cast<int>(p.y));
            const size_t i = (row * static_cast<size_t>(size.x) + static_cast<size_t>(p.x)) * 4;
            return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]);
        };
        auto [hint, finger] = partsOf(teach(), s);
        glm::vec2 at;
        // The hint's panel (under its message): the interface's dark blue, beside the text.
        eng::Transform& message = *hint->transform().children()[s == STATE::chooseMode ? 1 : 0];
        eng::GameObject* panel = message.children().empty() ? nullptr : &message.children()[0]->gameObject();
        if (panel && middleOfPicture(*panel, at)) {
            const glm::ivec3 c = pixel(at + glm::vec2(-210.f * static_cast<float>(size.x) / 800.f, 0.f));
            if (!(c.b > c.r && c.r < 90 && c.g < 100)) problems.push_back(std::string(fileName(s)) + ": no panel under the hint");
        } else {
            problems.push_back(std::string(fileName(s)) + ": the hint has no panel");
        }
        if (finger && middleOfPicture(*finger, at)) {
            const glm::ivec3 c = pixel(at);
            if (!(c.r > 200 && c.g > 140 && c.b > 90)) problems.push_back(std::string(fileName(s)) + ": no finger drawn");
        }
    });
    EXPECT_EQ(seen, kEveryLesson);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

void helpCirclesTheControls(TutorialRide& ride, const std::string& file) {
    GameData::isTeach = false;
    GameData::smallMapIndex = 0;
    RaceScene::registerScenes();
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    ASSERT_TRUE(ride.runUntil([&] { return ride.hub() && ride.hub()->ct_game->isGetReady; }, 8.f));
    ride.runFor(1.f);
    const glm::vec2 at = TutorialRide::centre(*ride.controls().helpButton);
    ride.with([=] { Input::touchBegan(0, at); });
    ride.with([=] { Input::touchEnded(0, at); });
    HelpUI& help = *ride.hub()->helpUI;
    ASSERT_TRUE(help.isTeach);
    ride.frame();
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    std::string error;
    ASSERT_TRUE(ride.runtime->renderer().readPixels(rgba, size, &error)) << error;
    ride.runtime->renderer().saveScreenshot(file);
    // Each ring's yellow on the left edge of its circle.
    for (eng::GameObject* circle : {help.accCircle.get(), help.brakeCircle.get(), help.pitchUpCircle.get(),
                                    help.pitchDownCircle.get(), help.raiseCircle.get(), help.flamePushCircle.get()}) {
        const eng::Rect r = circle->getComponentInChildren<eng::GUITexture>()->getScreenRect();
        bool yellow = false;
        for (float x = r.x; x < r.x + r.width * 0.2f && !yellow; x += 1.f) {
            const size_t row = static_cast<size_t>(size.y - 1 - static_cast<int>(r.y + r.height / 2.f));
            const size_t i = (row * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
            yellow = rgba[i] > 200 && rgba[i + 1] > 170 && rgba[i + 2] < 140;
        }
        EXPECT_TRUE(yellow) << circle->name() << " is circled";
    }
}

TEST_F(TutorialScreens, TheHelpCirclesTheControlsOverTheRace) { helpCirclesTheControls(*this, "help.png"); }

struct TutorialScreensFourByThree : TutorialScreens {
    glm::ivec2 windowSize() const override { return {1024, 768}; }
};

TEST_F(TutorialScreensFourByThree, TheHelpCirclesTheControlsOnAFourByThreeScreen) {
    helpCirclesTheControls(*this, "help_1024x768.png");
}

}  // namespace
