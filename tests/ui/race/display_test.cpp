// The heads-up display's texts and gauges for given race states.
#include "RaceScreenFixture.h"
#include "core/AdjustData.h"
#include "engine/gui/GUIText.h"

namespace {

// The helpers read what the player would see: the text on the clock, whether an object is really
// showing, and the drawn height of the nitro strip.
class DisplayTest : public RaceScreenFixture {
protected:
    std::string clock() const { return display->spendAllTime->text(); }
    // Looks at the whole chain of parents, and treats an empty reference as not active.
    static bool active(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
    float stripHeight() const { return display->flamePlameMesh->pixelInset().height; }
};

// Minutes are not turned into hours but simply grow: 7425 s is 123 × 60 + 45, shown as 123:45.
TEST_F(DisplayTest, ClockTextsAreMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {9, "00:09"}, {65, "01:05"}, {605, "10:05"}, {3599, "59:59"}, {7425, "123:45"}};
    for (const Case& c : cases) EXPECT_EQ(GamingDisplayUI::clockText(c.seconds), c.text) << c.seconds;
}

// The text follows the whole seconds: 0.95 still shows 00:00 and 65.5 shows 01:05. The reset comes
// first, because an earlier time than the one shown is ignored.
TEST_F(DisplayTest, TheClockMovesOnlyAtANewWholeSecond) {
    display->reset();
    EXPECT_EQ(clock(), "00:00");
    display->displaySpendTime(0.95f);
    EXPECT_EQ(clock(), "00:00");
    display->displaySpendTime(1.0f);
    EXPECT_EQ(clock(), "00:01");
    display->displaySpendTime(65.5f);
    EXPECT_EQ(clock(), "01:05");
    display->displaySpendTime(30.f);
    EXPECT_EQ(clock(), "01:05") << "never backwards";
}

TEST_F(DisplayTest, SoarTimeIsCutAfterOneDecimalAndThirteenCharacters) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {1.2345f, "Soar time:1.2"}, {12.345f, "Soar time:12."}, {3.f, "Soar time:3"},
        {0.5f, "Soar time:0.5"}, {123.456f, "Soar time:123"}, {2.05f, "Soar time:2.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(GamingDisplayUI::soarText(c.seconds), c.text) << c.seconds;
    display->displayInAirTime(2.25f);
    EXPECT_EQ(display->inAirTime->text(), "Soar time:2.2");
    EXPECT_TRUE(shown(display->inAirTime.get()));
    EXPECT_TRUE(shown(display->inAirTimeSign.get()));
    display->unDisplayInAirTime();
    EXPECT_FALSE(shown(display->inAirTime.get()));
    EXPECT_FALSE(shown(display->inAirTimeSign.get()));
}

TEST_F(DisplayTest, RetriesNeverShowBelowOne) {
    // Only the first pair spells out its type; the braced ones after it take theirs from it.
    for (auto [count, text] : {std::pair{3, "3"}, {1, "1"}, {0, "1"}, {-2, "1"}}) {
        display->displayLifves(count);
        EXPECT_EQ(display->retryCount->text(), text) << count;
    }
}

// A store that is not empty starts at 0.24 of the strip, and the remaining 0.76 grows with the
// fill. Hiding the display overrides the gauge until it is shown again.
TEST_F(DisplayTest, TheNitroGaugeFillsWithTheStoreAndHidesWithTheDisplay) {
    // The strip's height with a full store, against which the lower fills are measured.
    const float full = display->flamePlaneStartScale;
    display->displayFlamePush(0.f);
    EXPECT_FALSE(active(display->flamePlane)) << "an empty store hides the strip";
    display->displayFlamePush(1.5f);
    EXPECT_TRUE(active(display->flamePlane));
    EXPECT_FALSE(active(display->flameFullBackground));
    // 1.5 is half the store, so v = 0.24 + 0.38 = 0.62. The texture coordinate and the strip's
    // height shrink by the same v, which crops the picture instead of squashing it.
    const float v = 0.24f + 0.5f * 0.76f;
    EXPECT_NEAR(display->flamePlaneMeshUV[3].y, v, 1e-6f);
    // The mesh must have received the coordinates too; changing the display's own array alone
    // would not alter the strip.
    EXPECT_EQ(display->flamePlameMesh->uv()[2], glm::vec2(0.f, display->flamePlaneMeshUV[2].y));
    EXPECT_NEAR(stripHeight(), full * v, 1e-4f);
    display->displayFlamePush(AdjustData::maxFlameTime);
    EXPECT_TRUE(active(display->flameFullBackground)) << "an exactly full store glows";
    EXPECT_NEAR(stripHeight(), full, 1e-4f);
    display->unDisplayUI();
    display->displayFlamePush(2.f);
    EXPECT_FALSE(active(display->flamePlane)) << "hidden whatever the store holds";
    display->displayFlamePush(AdjustData::maxFlameTime);
    EXPECT_FALSE(active(display->flameFullBackground));
    // diplayUI takes no amount, so the gauge it brings back is drawn from this stored value, which
    // has to be set first.
    GamingStorageData::flamePushTime = AdjustData::maxFlameTime;
    display->diplayUI();
    EXPECT_TRUE(active(display->flamePlane));
    EXPECT_TRUE(active(display->flameFullBackground));
}

// The road runs from z 10 to z 110, 100 long. The checkpoint at 60 is (60 - 10) / 100 = 0.5 of the
// way, the coins at 35 and 85 are at 0.25 and 0.75, and these shares are laid between the bar's
// two end positions.
TEST_F(DisplayTest, TheProgressRoadPlacesMarkersAlongTheLevel) {
    // One entry for each coin, true if already taken. It is set before the markers are made, since
    // it decides which coins show.
    GamingStorageData::pickUpCoin = {true, false};
    display->displayRoadMessage({0, 0, 10}, {{0, 0, 60}}, {{0, 1, 35}, {0, 1, 85}}, {0, 0, 110});
    const float S = display->roadStartPositionZ, E = display->roadEndPositionZ;
    // The start and the finish get markers as well, so one checkpoint gives three.
    ASSERT_EQ(display->checkPoint.size(), 3u);
    const float expected[] = {S, (S + E) / 2.f, E};
    for (size_t i = 0; i < 3; ++i) {
        const glm::vec3 p = display->checkPoint[i]->transform().position();
        EXPECT_NEAR(p.x, expected[i] + GamingDisplayUI::CHECK_POINT_OFFSET_X, 1e-5f) << i;
        EXPECT_NEAR(p.y, GamingDisplayUI::CHECK_POINT_Y + GamingDisplayUI::CHECK_POINT_OFFSET_Y, 1e-5f);
        EXPECT_TRUE(display->checkPoint[i]->activeInHierarchy());
    }
    const eng::Texture* ahead = display->checkPointIsReachSign[0].get();
    const eng::Texture* passed = display->checkPointIsReachSign[1].get();
    auto look = [&](size_t i) { return display->checkPoint[i]->getComponent<eng::GUITexture>()->texture().get(); };
    EXPECT_EQ(look(0), passed) << "the start counts as reached";
    EXPECT_EQ(look(1), ahead);
    ASSERT_EQ(display->coin.size(), 2u);
    EXPECT_FALSE(display->coin[0]->activeSelf()) << "a coin taken before the restart";
    EXPECT_TRUE(display->coin[1]->activeSelf());
    EXPECT_NEAR(display->coin[1]->transform().position().x, S + 0.75f * (E - S) + GamingDisplayUI::COIN_OFFSET_X, 1e-5f);

    // The index counts markers with the start as 0, so 1 is the checkpoint in the middle. The
    // finish must keep its unreached look.
    display->reachCheckPoint(1, true);
    EXPECT_EQ(look(1), passed);
    EXPECT_EQ(look(2), ahead);
    EXPECT_TRUE(shown(display->reachPointTips.get()));
    display->pickUpCoin(1, true);
    EXPECT_FALSE(display->coin[1]->activeSelf());
    display->pickUpCoin(7, true);   // no such coin: nothing

    // Positions off the road are held at its ends: -50 shows at the start, 500 at the finish. The
    // biker stands on the plain position, without the offset the markers get.
    for (auto [z, x] : {std::pair{-50.f, S}, {60.f, (S + E) / 2.f}, {500.f, E}}) {
        display->displayBikerLocation({0, 0, z});
        EXPECT_NEAR(display->biker->transform().position().x, x, 1e-5f) << z;
    }
}

// The first level has only its start and finish. After the reset the next one must have exactly
// three markers and one coin, with none left over from before.
TEST_F(DisplayTest, ANewRaceMakesNewMarkersEvenAfterALevelWithoutCoins) {
    display->displayRoadMessage({0, 0, 0}, {}, {}, {0, 0, 100});
    EXPECT_EQ(display->checkPoint.size(), 2u);
    EXPECT_TRUE(display->coin.empty());
    display->reset();
    frame();
    display->displayRoadMessage({0, 0, 0}, {{0, 0, 50}}, {{0, 0, 20}}, {0, 0, 100});
    EXPECT_EQ(display->checkPoint.size(), 3u);
    ASSERT_EQ(display->coin.size(), 1u);
    EXPECT_TRUE(display->coin[0]->activeSelf());
}

// The banner counts through the big maps: indices 1 and 1 give level 17. For flips the second
// argument picks the kind, true for front with sign 0 and false for back with sign 1, and showing
// one hides the other.
TEST_F(DisplayTest, BannerAndFlipNoticesSayWhatHappened) {
    GameData::bigMapIndex = 1;
    GameData::smallMapIndex = 1;
    display->init();
    EXPECT_EQ(display->levelCount->text(), "Level : 17");
    EXPECT_TRUE(shown(display->levelCount.get()));
    GameData::isTeach = true;
    display->init();
    EXPECT_EQ(display->levelCount->text(), "Teach Mode");
    GameData::isTeach = false;

    display->displsyRatateCount(2, true);
    EXPECT_EQ(display->rotateCount->text(), "frontflips + 2");
    EXPECT_TRUE(shown(display->rotateCountSign[0].get()));
    display->displsyRatateCount(1, false);
    EXPECT_EQ(display->rotateCount->text(), "backflips + 1");
    EXPECT_TRUE(shown(display->rotateCountSign[1].get()));
    EXPECT_FALSE(shown(display->rotateCountSign[0].get()));
}

TEST_F(DisplayTest, ACheckpointRestartShowsThePenaltyAndTheClockWithItBeforeTheRiderMoves) {
    display->reset();
    GamingStorageData::retryCount = 1;
    // The race time is counted from this moment, so moving it back by 20 s stands for 20 s already
    // ridden.
    GamingStorageData::startTime = eng::Time::time - 20.f;
    display->extraAddTime();
    EXPECT_TRUE(shown(display->extraSpendTime.get()));
    frames(0.5f);
    EXPECT_EQ(clock(), "00:00");
    // The clock changes between 0.5 s and 0.8 s after the call. Even with that 0.8 s added, 20 + 5
    // stays below 26, so the text is 00:25.
    frames(0.3f);
    EXPECT_EQ(clock(), "00:25") << "20 s on the clock and the 5 s penalty";
}

// The grey picture is there at once, but reaches full strength only with time, hence the 0.7 s
// before its alpha is checked.
TEST_F(DisplayTest, ACrashGreysTheScreen) {
    display->grayDisplay();
    EXPECT_TRUE(shown(display->dieGray.get()));
    frames(0.7f);
    EXPECT_NEAR(display->dieGray->color().a, 1.f, 1e-4f) << "faded in";
}

}  // namespace
