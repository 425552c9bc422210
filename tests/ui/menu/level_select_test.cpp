// The level list through the real menu scene, by synthetic touches and keys: the tiles drawn
// from the save, the maps and small maps that a star total opens, the tip of a closed tile, the
// page buttons, swipes that settle on a page or return to it, and input refused while a snap,
// a tip or the store is on.
#include "MenuFixture.h"
#include "core/CT_Result.h"
#include "screens/menu/SmallLevelUnit.h"

namespace {

using eng::Key;

// Reaches tiles and their buttons by big map and small map, both counted from 0: 4 pages of 15
// tiles. Levels opened by earn() need the scene loaded again before the tiles show them.
struct LevelList : MenuFixture {
    // Judged by the picture a tile carries. The names read the other way round:
    // unLockBackgroundMaterial is on closed tiles, and lockBackgroundMaterial on an open one that
    // lacks some stars.
    static bool closed(const SmallLevelUnit& tile) { return tile.backgroundMesh->texture() == tile.unLockBackgroundMaterial; }
    SmallLevelUnit& tile(int big, int small) const {
        return *levels()->smallLevelUnit[static_cast<size_t>(big)][static_cast<size_t>(small)];
    }
    ClickButton& button(int big, int small) const {
        return *levelList()->clickButton[static_cast<size_t>(big)][static_cast<size_t>(small)];
    }
    // Measured in pages: 0 shows the first page, and -1 the second, with the list moved one page
    // to the left.
    float listX() const { return levelList()->listParent->transform().localPosition().x; }
    // The list takes no presses while a snap settles, so tests wait here before they touch it
    // again.
    void waitForTouch() { ASSERT_TRUE(runUntil([&] { return levelList()->isCanTouch; }, 1.5f)); }
    // A finger across the list surface by `pixels` (negative: to the left) in `steps` frames.
    void swipe(float pixels, int steps) {
        // The middle of the 800 by 480 screen, which lies on the tiles, so a swipe begins as a
        // press on one of them.
        const glm::vec2 from{400.f, 240.f};
        next([=] { eng::Input::touchBegan(0, from); });
        // The movement is spread evenly and the last step lands on the full distance, so the
        // release adds none. More steps for the same distance make a slower swipe.
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 at = from + glm::vec2(pixels * static_cast<float>(i) / static_cast<float>(steps), 0.f);
            next([=] { eng::Input::touchMoved(0, at); });
        }
        const glm::vec2 end = from + glm::vec2(pixels, 0.f);
        next([=] { eng::Input::touchEnded(0, end); });
    }
    // Stars earned race by race, three at most each, opening maps as the results do.
    void earn(int stars) {
        // The object goes into the active scene, so a scene has to be loaded before stars are
        // earned.
        CT_Result& result = eng::SceneManager::instance().active().createObject("result").addComponent<CT_Result>();
        GameData::isTeach = false;
        while (FileData::starCount < stars) {
            // The last race brings just what is missing: 20 stars are six races of three and one
            // of two. The loop relies on setStar() raising starCount.
            result.getStarCount = std::min(3, stars - FileData::starCount);
            result.setStar();
        }
    }
};

TEST_F(LevelList, ANewGameOpensOnPortWithTenTilesOpenAndEachTileDrawnFromTheSave) {
    // Saved before the menu opens, because the tiles are drawn from the save. Each bit is one
    // star: 0b111 is all three and 0b011 the first two, five in all, as the bottom line shows out
    // of 15 times 3.
    FileData::setSmallMapSituation(0, 2, 0b111);
    FileData::setSmallMapLessTime(0, 2, 95.5f);
    FileData::setSmallMapLessCount(0, 2, 3);
    FileData::setSmallMapSituation(0, 7, 0b011);
    openMenu();
    openLevels();
    EXPECT_EQ(levelList()->bigLevelIndex, 0);
    EXPECT_EQ(levels()->smallMapText->text(), "PORT(5/45)");
    EXPECT_EQ(levels()->smallMapText->color(), levels()->lockMaterial);
    // The names run against the direction: rightPic leads to the previous page and leftPic to the
    // next.
    EXPECT_FALSE(shown(levels()->rightPic.get())) << "no previous page before the first";
    EXPECT_TRUE(shown(levels()->leftPic.get()));
    EXPECT_EQ(levels()->downListIndex[0]->texture(), levels()->downListIndexPic[1]);
    EXPECT_EQ(levels()->downListIndex[1]->texture(), levels()->downListIndexPic[0]);

    // A new game opens the first ten tiles of the first map, 0 to 9.
    for (int s = 0; s < 15; ++s) EXPECT_EQ(closed(tile(0, s)), s >= 10) << "tile " << s;
    frame();
    EXPECT_TRUE(shown(tile(0, 4).allObj.get()));
    EXPECT_FALSE(shown(tile(1, 0).allObj.get())) << "tiles of the pages beside are not drawn while off screen";
    EXPECT_TRUE(shown(tile(1, 0).backgroundUi.get()));
    const SmallLevelUnit& full = tile(0, 2);
    EXPECT_EQ(full.backgroundMesh->texture(), full.reachBackgroundMaterial);
    // 95.5 seconds are one minute and 35 seconds; the half is dropped.
    EXPECT_EQ(full.time->text(), "01:35");
    EXPECT_EQ(full.dieCount->text(), "3");
    EXPECT_EQ(full.time->color(), full.time_die_yellowMaterial);
    const SmallLevelUnit& two = tile(0, 7);
    EXPECT_EQ(two.backgroundMesh->texture(), two.lockBackgroundMaterial);
    EXPECT_EQ(two.number->color(), two.number_blueMaterial);
    EXPECT_EQ(two.star[0]->texture(), two.getStarMaterial);
    EXPECT_EQ(two.star[1]->texture(), two.getStarMaterial);
    EXPECT_EQ(two.star[2]->texture(), two.unGetStarMaterial);
    // This level has stars but no saved time or count, so both show dashes and not zeros.
    EXPECT_EQ(two.time->text(), "--:--");
    EXPECT_EQ(two.dieCount->text(), "--");
    EXPECT_FALSE(tile(0, 12).star[0]) << "a closed tile has no stars";
    // Levels are numbered through all maps, from 1 and with at least two digits: tile 14 of map 3
    // is 3 * 15 + 14 + 1 = 60.
    EXPECT_EQ(tile(0, 8).number->text(), "09");
    EXPECT_EQ(tile(0, 9).number->text(), "10");
    EXPECT_EQ(tile(1, 0).number->text(), "16");
    EXPECT_EQ(tile(3, 14).number->text(), "60");
    // Every tile on its own spot of the five-by-three grid, the same on every page.
    const eng::Rect first = button(0, 0).rect, last = button(0, 14).rect;
    // Tile 14 is in the fifth column and third row, so it lies four columns and two rows from tile
    // 0: 600 pixels across and 216 down, with y falling from row to row.
    EXPECT_NEAR(last.x - first.x, 4 * 0.1875f * 800.f, 1.f);
    EXPECT_NEAR(first.y - last.y, 2 * 0.225f * 480.f, 1.f);
}

TEST(SmallLevelUnitText, RecordsReadAsMinutesAndSeconds) {
    // A negative time means no record, while 0 is a real one. Seconds are cut and not rounded, so
    // 59.9 stays below a minute; 754 is 12 * 60 + 34.
    const std::pair<float, const char*> cases[] = {{-1.f, "--:--"}, {0.f, "00:00"},   {59.9f, "00:59"},
                                                   {95.f, "01:35"},  {600.f, "10:00"}, {754.f, "12:34"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(SmallLevelUnit::timeText(seconds), text) << seconds;
}

// Earns each star total from an empty save, checks which maps the results opened, then loads the
// menu again and checks that tiles, bottom lines and the opening page agree with that save.
TEST_F(LevelList, AStarTotalOpensExactlyTheMapsAndSmallMapsOfItsThresholds) {
    struct Row {
        int stars;
        int bigMaps;                    ///< open big maps, bit set
        std::array<int, 4> smallMaps;   ///< open small maps of each
    };
    // One bit for each small map from the lowest up: 15, 10 and 5 bits set.
    constexpr int ALL = 32767, TEN = 1023, FIVE = 31;
    // Several rows sit on both sides of a threshold, such as 19 and 20 or 34 and 35, so one that
    // is off by a single star is caught.
    const Row rows[] = {
        {0, 0b1, {TEN, 0, 0, 0}},          {19, 0b1, {TEN, 0, 0, 0}},         {20, 0b1, {ALL, 0, 0, 0}},
        {34, 0b1, {ALL, 0, 0, 0}},         {35, 0b11, {ALL, FIVE, 0, 0}},     {45, 0b11, {ALL, TEN, 0, 0}},
        {55, 0b11, {ALL, ALL, 0, 0}},      {70, 0b111, {ALL, ALL, FIVE, 0}},  {104, 0b111, {ALL, ALL, ALL, 0}},
        {105, 0b1111, {ALL, ALL, ALL, FIVE}}, {125, 0b1111, {ALL, ALL, ALL, ALL}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stars);
        // Empties the save and reads it again, so each row counts its stars from zero and not from
        // the row before.
        eng::PlayerPrefs::current().deleteAll();
        FileData::init();
        // Loaded for earn(), which needs an active scene to put its result object in.
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
        earn(row.stars);
        EXPECT_EQ(FileData::bigMapPassed, row.bigMaps);
        for (size_t b = 0; b < 4; ++b) EXPECT_EQ(FileData::smallMapPassed[b], row.smallMaps[b]) << "big map " << b;

        // The list, drawn afresh from that save: a tile is open when stars opened it and its
        // level is part of the game.
        GameData::isPlay = false;   // as in a new process
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
        waitForMainPage();
        ChooseLevelDisplay& d = *levels();
        for (int b = 0; b < 4; ++b) {
            for (int s = 0; s < 15; ++s) {
                // Bit s of the map's number tells whether the stars have opened tile s.
                const bool opened = (row.smallMaps[static_cast<size_t>(b)] >> s) & 1;
                EXPECT_EQ(!closed(tile(b, s)), opened && ChooseLevelDisplay::levelMade(b, s)) << b << "-" << s;
            }
            const std::string& name = AdjustData::smallMapDestribe[static_cast<size_t>(b)];
            const std::string line = d.bottomLine(b);
            // The order matters: a map that is not part of the game says so whether or not the
            // stars for it are there.
            if (!d.bigMapMade(b))
                EXPECT_EQ(line, name + "(coming soon)");
            else if ((row.bigMaps >> b) & 1)
                EXPECT_EQ(line, name + "(" + std::to_string(ChooseLevelDisplay::starsIn(b)) + "/45)");
            else
                EXPECT_EQ(line, name + "(" + std::to_string(AdjustData::mapLockStar[static_cast<size_t>(b)]) + " star to unlock)");
        }
        // Holds for each row, so the page the list opens on moves along as the maps open.
        EXPECT_EQ(levelList()->bigLevelIndex, FileData::getBigMapMax()) << "a new process opens on the highest open map";
    }
}

TEST(ChooseLevelTip, AClosedTileNamesTheStarsItNeedsOrThatItsLevelIsNotMadeYet) {
    struct Case {
        int stars, big, small;
        bool bigMapOpen, levelMade, bigMapMade;
        const char* tip;
    };
    // The number left is the threshold less the stars held: 20 - 7 = 13. A tile of a closed big
    // map names the total that opens the map, 70, while one in an open map names its own group's,
    // 45 for tile 7 and 55 for tile 12. Level 18 is map 1, tile 2: 15 + 2 + 1.
    const Case cases[] = {
        {7, 0, 10, true, true, true, "Collect 20 stars to unlock. (13 left)"},
        {40, 2, 3, false, true, true, "Collect 70 stars to unlock. (30 left)"},
        {36, 1, 7, true, true, true, "Collect 45 stars to unlock. (9 left)"},
        {36, 1, 12, true, true, true, "Collect 55 stars to unlock. (19 left)"},
        {36, 1, 2, true, false, true, "Level 18 is coming soon."},
        {36, 2, 0, false, false, false, "DESERT is coming soon."},
    };
    // This test has no fixture behind it, so the thresholds and map names are set up here.
    AdjustData::init();
    for (const Case& c : cases) {
        FileData::starCount = c.stars;
        // The first map counts as open in each row; the row's own map is added when it should be.
        FileData::bigMapPassed = c.bigMapOpen ? 1 | (1 << c.big) : 1;
        EXPECT_EQ(ChooseLevelList::lockTip(c.big, c.small, c.levelMade, c.bigMapMade), c.tip);
    }
    // The stars and maps above were set in memory and not saved, so reading the save again keeps
    // them from the next test.
    FileData::init();
}

TEST_F(LevelList, AClosedTileOnlyShowsItsTipAndTheListTakesNothingWhileItShows) {
    // Seven stars are too few for the 20 that tile 10 needs, so it stays closed.
    FileData::starCount = 7;
    FileData::saveStar();
    openMenu();
    openLevels();
    ChooseLevelList& list = *levelList();
    // A value the test's taps do not produce, so that any choice made by mistake would show.
    GameData::smallMapIndex = 4;
    tap(button(0, 10));
    EXPECT_EQ(list.myState, ChooseLevelList::STATE::tips);
    EXPECT_TRUE(shown(list.tipsBackground.get()));
    EXPECT_EQ(list.tipsText->text(), "Collect 20 stars to unlock. (13 left)");
    EXPECT_EQ(GameData::smallMapIndex, 4) << "nothing chosen";
    EXPECT_TRUE(levels()->isDisplay);
    EXPECT_FALSE(loading()->isDisplay);
    // Tile 0 is open and would lead to its start page if the list took the tap.
    tap(button(0, 0));
    key(Key::Escape);
    EXPECT_TRUE(levels()->isDisplay) << "taps and Back wait for the tip to go";
    EXPECT_FALSE(loading()->isDisplay);
    runFor(ChooseLevelList::TIP_SECONDS);
    EXPECT_FALSE(shown(list.tipsBackground.get()));
    openStartPage(0);
    EXPECT_EQ(GameData::bigMapIndex, 0);
    EXPECT_EQ(GameData::smallMapIndex, 0);
}

// Follows one page turn through its stages: the index changes at once, the list slides after it,
// and presses are taken again some time after it has arrived.
TEST_F(LevelList, PageButtonsSnapToTheNeighbourAndTilesWaitForTheSnapToSettle) {
    openMenu();
    openLevels();
    ChooseLevelList& list = *levelList();
    tap(*list.beforeIndexListButton);
    EXPECT_FALSE(list.isResumeStart) << "no page before the first";
    tap(*list.nextIndexListButton);
    EXPECT_TRUE(list.isResumeStart);
    EXPECT_EQ(list.bigLevelIndex, 1);
    // Two waits, one ending in the middle of the slide and one after its end; the first must find
    // the list between the halfway point and the next page.
    runFor(0.25f);
    EXPECT_LT(listX(), -0.5f) << "more than halfway after half the snap (eased)";
    EXPECT_GT(listX(), -1.f);
    runFor(0.3f);
    EXPECT_FLOAT_EQ(listX(), -1.f);
    EXPECT_TRUE(shown(tile(1, 0).allObj.get()));
    EXPECT_FALSE(shown(tile(0, 0).allObj.get())) << "the page it left is out of view";
    EXPECT_EQ(levels()->index, 1);
    EXPECT_EQ(levels()->smallMapText->text(), levels()->bottomLine(1));
    EXPECT_EQ(levels()->smallMapText->color(), levels()->notLockMaterial);
    EXPECT_TRUE(shown(levels()->rightPic.get()));
    // The list has arrived but isCanTouch is not back yet, so the same tap is made twice, before
    // and after the wait, with opposite results.
    tap(button(1, 0));
    EXPECT_NE(list.myState, ChooseLevelList::STATE::tips) << "a tile refuses presses until the snap has settled";
    waitForTouch();
    tap(button(1, 0));
    EXPECT_EQ(list.myState, ChooseLevelList::STATE::tips) << "then a closed tile says why";
    // The tip blocks the page buttons as well, so it has to go before the next turn.
    runFor(ChooseLevelList::TIP_SECONDS);

    // From page 1 to page 3, the last. Each turn has to settle before the next tap is taken.
    for (int i = 0; i < 2; ++i) {
        tap(*list.nextIndexListButton);
        waitForTouch();
    }
    EXPECT_EQ(list.bigLevelIndex, 3);
    EXPECT_FALSE(shown(levels()->leftPic.get())) << "no next page after the last";
    tap(*list.nextIndexListButton);
    EXPECT_FALSE(list.isResumeStart);
    EXPECT_EQ(list.bigLevelIndex, 3);

    // Back to the main page from a closed map, and the list comes back on the highest open one.
    key(Key::Escape);
    // Pages can be turned to maps that are still closed, but with no stars the highest open one is
    // the first, so leaving the list puts it back on page 0.
    EXPECT_EQ(menu()->state, MainUI::STATE::main);
    EXPECT_EQ(list.bigLevelIndex, 0);
    openLevels();
    EXPECT_FLOAT_EQ(listX(), 0.f);
    EXPECT_EQ(levels()->smallMapText->text(), "PORT(0/45)");
}

TEST_F(LevelList, ASwipeGoesOnToTheNeighbourPastAFifthOfAPageAndReturnsShortOfIt) {
    openMenu();
    openLevels();
    ChooseLevelList& list = *levelList();
    // The list follows 0.7 of the finger's share of the design screen.
    auto pixelsFor = [](float pages) { return pages / 0.7f * 800.f; };
    // Forty frames keep the finger slow, so the distance decides and not the speed.
    swipe(-pixelsFor(0.15f), 40);
    EXPECT_TRUE(list.isResumeStart);
    waitForTouch();
    EXPECT_EQ(list.bigLevelIndex, 0) << "a short, slow swipe returns";
    EXPECT_FLOAT_EQ(listX(), 0.f);

    swipe(-pixelsFor(0.25f), 40);
    waitForTouch();
    EXPECT_EQ(list.bigLevelIndex, 1);
    EXPECT_FLOAT_EQ(listX(), -1.f);
    swipe(pixelsFor(0.25f), 40);
    waitForTouch();
    EXPECT_EQ(list.bigLevelIndex, 0);

    // Far enough to turn a page, but to the right on page 0, where there is none before it, so the
    // list comes back.
    swipe(pixelsFor(0.3f), 40);
    waitForTouch();
    EXPECT_EQ(list.bigLevelIndex, 0) << "nothing before the first page";
    EXPECT_FLOAT_EQ(listX(), 0.f);
    EXPECT_TRUE(levels()->isDisplay);
    EXPECT_FALSE(loading()->isDisplay) << "a swipe that ends on a tile does not choose it";
}

TEST_F(LevelList, TheStoreOverTheListStopsItsPressesSwipesAndBackKey) {
    openMenu();
    openLevels();
    ChooseLevelList& list = *levelList();
    // The flag is set by hand and no store is drawn, so it is the flag that has to stop the list's
    // input.
    levels()->commonClickUI->isPurchase = true;
    tap(button(0, 0));
    tap(*list.nextIndexListButton);
    swipe(-300.f, 20);
    key(Key::Escape);
    EXPECT_FALSE(loading()->isDisplay);
    EXPECT_EQ(list.bigLevelIndex, 0);
    EXPECT_FLOAT_EQ(listX(), 0.f);
    EXPECT_TRUE(levels()->isDisplay);
    // The same Escape works once the flag is cleared, which shows that the presses above were held
    // back by the store and not lost for another reason.
    levels()->commonClickUI->isPurchase = false;
    key(Key::Escape);
    EXPECT_EQ(menu()->state, MainUI::STATE::main);
}

TEST_F(LevelList, KeysWalkTheTilesTurnThePageAndOpenALevel) {
    openMenu();
    openLevels();
    ChooseLevelList& list = *levelList();
    FocusNavigator& nav = *list.navigator;
    key(Key::Right);
    EXPECT_EQ(nav.current(), &button(0, 0)) << "the first key shows the frame on the first tile";
    key(Key::Right);
    EXPECT_EQ(nav.current(), &button(0, 1));
    // Rows are five tiles long, so one down from tile 1 is tile 6.
    key(Key::Down);
    EXPECT_EQ(nav.current(), &button(0, 6));
    // Three presses go from tile 6 to tile 9, the end of the row, and the fourth leaves the grid
    // for the page button.
    for (int i = 0; i < 4; ++i) key(Key::Right);
    EXPECT_EQ(nav.current(), list.nextIndexListButton.get()) << "past the last column, the next page";
    key(Key::Enter);
    waitForTouch();
    EXPECT_EQ(list.bigLevelIndex, 1);
    frame();
    EXPECT_EQ(nav.current(), &button(1, 0)) << "the frame starts again on the new page's first tile";
    key(Key::Left);
    EXPECT_EQ(nav.current(), list.beforeIndexListButton.get()) << "tiles of a page out of view take no focus";
    key(Key::Escape);
    // With no stars the list opens on page 0 again, so the keys below start from a page whose
    // first tile is open.
    openLevels();
    EXPECT_EQ(list.bigLevelIndex, 0);
    // As with Right above, the first key only shows the frame on tile 0; Enter then presses it.
    key(Key::Down);
    key(Key::Enter);
    ASSERT_TRUE(runUntil([&] { return loading()->isDisplay; }, 1.f));
    EXPECT_EQ(GameData::smallMapIndex, 0);
    // Enter goes through the start page and then the garage, each waited for first, so that a
    // press does not reach a page that takes no input yet.
    key(Key::Enter);
    ASSERT_TRUE(runUntil([&] { return menu()->garageDisplayUi->isDisplay; }, 0.5f)) << "by the garage";
    frame();
    key(Key::Enter);
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f)) << "into the race";
    EXPECT_EQ(GameData::bigMapIndex, 0);
}

}  // namespace
