// Through the real scenes by synthetic touches and keys: the main page after the launch wait,
// the teaching level from quick start, a level's start page into a race and out of the race
// back to the menu, the exit dialog, the restarts inside the race and the reward payout.
#include "MenuFixture.h"
#include "core/CT_Mission.h"
#include "core/Func.h"
#include "core/Tips.h"
#include "ui/ClickButton.h"

namespace {

using eng::Key;

// The scene is loaded directly and polled frame by frame, so the test gets hold of the page while
// isCanCount is already true but count is still below COUNT_TO_TOUCH. A tap is tried in that
// stretch, then waitForMainPage() lets the page open up and the elements are checked one by one.
TEST_F(MenuFixture, TheMainPageRespondsOnlyAfterItsFirstFramesAndShowsOnlyButtonsThatLeadSomewhere) {
    eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
    ASSERT_TRUE(runUntil([&] { return menu() && menu()->isCanCount; }, 1.f));
    MainUI& m = *menu();
    EXPECT_EQ(m.state, MainUI::STATE::main);
    // The wait may still be running only at counts 0 and 1; from 2 on, hasWaitFakeLoadingOver has
    // to be true.
    EXPECT_TRUE(Platform::hasWaitFakeLoadingOver || m.count < 2);
    // The tap below proves something only while the count is under the limit, so the test stops
    // here if the frames have already run past it.
    ASSERT_LT(m.count, MainUI::COUNT_TO_TOUCH);
    tap(*m.careerButton);
    EXPECT_EQ(m.state, MainUI::STATE::main) << "a tap in the first frames does nothing";
    EXPECT_FALSE(loading()->isDisplay);

    waitForMainPage();
    EXPECT_TRUE(Platform::hasWaitFakeLoadingOver);
    EXPECT_TRUE(GameData::isFirstLoading);
    EXPECT_TRUE(shown(m.quickStart.get()));
    EXPECT_TRUE(shown(m.career.get()));
    EXPECT_TRUE(shown(m.quickPlayText.get()));
    EXPECT_TRUE(shown(m.setting.get()));
    EXPECT_TRUE(shown(m.garage.get()));
    EXPECT_TRUE(shown(m.lift.get())) << "the first menu start starts the offer";
    EXPECT_TRUE(shown(m.liftTime.get()));
    // No host: no more-games page.
    for (const auto* hidden : {m.moreGame.get()})
        EXPECT_FALSE(shown(hidden)) << hidden->gameObject().name();
    ASSERT_TRUE(m.commonClickUI);
    EXPECT_TRUE(shown(m.commonClickUI.get()));
    EXPECT_FALSE(shown(m.commonClickUI->adPic.get())) << "no reward video without a host";
    EXPECT_TRUE(shown(m.commonClickUI->addCoinPic.get())) << "the store opens without a host too";
}

// Follows one path from the level list over the start page and the garage into the race and back.
// The references m, page and garage belong to the first menu scene and are last used before the
// race's hub appears; from there on the test goes through hub() and a fresh menu().
TEST_F(MenuFixture, AStartPageListsTheLevelsMissionsWithItsTicksAndItsNextStartsTheRaceWhichLeavesToTheMenu) {
    // Bit i stands for mission i: 0b101 marks missions 0 and 2 as done and leaves mission 1 open,
    // which the loop over the ticks below relies on.
    FileData::setSmallMapSituation(0, 3, 0b101);
    FileData::coinCount = 1234;
    // FileData::init() reads the saved values back, so a count that was only set in memory would
    // not survive a reload.
    FileData::saveCoin();
    GameData::bigMapIndex = 0;
    GameData::smallMapIndex = 3;
    openMenu();
    MainUI& m = *menu();
    EXPECT_EQ(m.commonClickUI->coinText->text(), "1234");
    openLevels();
    EXPECT_EQ(m.state, MainUI::STATE::other);
    openStartPage(3);
    LoadingUI& page = *loading();
    EXPECT_FALSE(levels()->isDisplay);
    EXPECT_TRUE(shown(page.nextPic.get()));
    EXPECT_TRUE(shown(page.exitPic.get()));
    EXPECT_FALSE(shown(page.loading.get()));
    EXPECT_EQ(page.levelName->text(), "PORT");
    EXPECT_EQ(page.levelMap->texture(), page.getMapPic(0, 3));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(page.missionText[i]->text(), page.ct_mission->missionDestribe[i]);
        // Two empty texts would also be equal, so the line above needs this one beside it.
        EXPECT_FALSE(page.missionText[i]->text().empty());
        // With 0b101 saved, i = 0 and i = 2 expect missionPic[1], the done picture, and i = 1
        // expects missionPic[0].
        EXPECT_EQ(page.missionIsDone[i]->texture(), page.missionPic[i == 1 ? 0 : 1]) << "mission " << i;
    }
    EXPECT_TRUE(shown(page.commonClickUI.get()));

    tap(*page.nextButton);
    EXPECT_FALSE(page.isDisplay);
    GarageDisplayUI& garage = *m.garageDisplayUi;
    ASSERT_TRUE(runUntil([&] { return garage.isDisplay; }, 0.5f)) << "next goes by the garage";
    EXPECT_EQ(garage.ok_nextText->text(), "NEXT");
    tap(*garage.ok_nextPic);
    // The same LoadingUI that was the start page now serves as the loading screen, so page is
    // still the right object to look at.
    EXPECT_TRUE(shown(page.loading.get())) << "the race is being loaded";
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f)) << "through the transition scene into the race";
    EXPECT_FALSE(GameData::isTeach);
    EXPECT_EQ(GameData::smallMapIndex, 3);
    runUntilReady();
    ASSERT_TRUE(hub()->loadingUI);
    EXPECT_FALSE(shown(hub()->loadingUI->down.get())) << "the race hides its loading screen";

    // Leaving the race for the menus, as the race screens do.
    GamingStorageData::reset();
    // Has to be set before displyLoading(): with 0 the LEAVE_RACE call goes to the menu, while the
    // restart test sets 3 and stays in the race scene.
    GameData::isRestartScene = 0;
    hub()->loadingUI->displyLoading(LoadingUI::LEAVE_RACE);
    EXPECT_TRUE(shown(hub()->loadingUI->rightTipsBackground.get()));
    // The tip number is put in front of the text, so the first line is "1." followed by the entry
    // of tipsArray that tipOne selects.
    EXPECT_EQ(hub()->loadingUI->tipsText[0]->text(), "1." + Tips::tipsArray[static_cast<size_t>(Tips::tipOne)]);
    ASSERT_TRUE(runUntil([&] { return menu() != nullptr; }, 1.f));
    waitForMainPage();
    EXPECT_TRUE(shown(menu()->career.get()));
}

// Quick start skips the level list, the start page and the garage. The teaching flag and the map
// indices are checked right after the tap, before the race scene has loaded, and the flag once
// more in the race, since the scene change must not clear it.
TEST_F(MenuFixture, QuickStartOpensTheTeachingLevelOverItsFullScreenPicture) {
    openMenu();
    tap(*menu()->quickStartButton);
    EXPECT_TRUE(GameData::isTeach);
    EXPECT_EQ(GameData::bigMapIndex, 0);
    // Index 15 lies just past the small maps 0 to 14 that the picture test at the end of the file
    // goes through.
    EXPECT_EQ(GameData::smallMapIndex, 15);
    LoadingUI& screen = *loading();
    EXPECT_TRUE(shown(screen.isAllScreenBackground.get()));
    EXPECT_EQ(screen.isAllScreenBackground->texture(), screen.levelMapPic[0]);
    EXPECT_FALSE(shown(screen.rightMission.get())) << "the teaching level has no missions to show";
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    EXPECT_TRUE(GameData::isTeach);
}

// Walks by keys to the start page and back to the main page, then by the pad alone into the race.
// Each page has a navigator of its own, so the focus is read from the page that is open at that
// moment. The menu scene stays loaded until the last step, which keeps the references usable.
TEST_F(MenuFixture, TheSameRoadsByKeysAndPad) {
    openMenu();
    MainUI& m = *menu();
    FocusNavigator& nav = *m.navigator;
    key(Key::Down);
    EXPECT_TRUE(FocusNavigator::keyboardMode());
    EXPECT_EQ(nav.current(), m.quickStartButton.get()) << "the first key shows the focus on the first button";
    key(Key::Down);
    EXPECT_EQ(nav.current(), m.careerButton.get());
    key(Key::Down);
    EXPECT_EQ(nav.current(), m.garageButton.get());
    key(Key::Up);
    EXPECT_EQ(nav.current(), m.careerButton.get());
    // Up has brought the focus back from the garage to career, so Enter opens the level list.
    key(Key::Enter);
    ChooseLevelList& list = *levelList();
    ASSERT_TRUE(runUntil([&] { return levels()->isDisplay; }, 1.f));
    // One more frame after isDisplay turns true, so that the focus is read once the list has run
    // as an open page.
    frame();
    EXPECT_EQ(list.navigator->current(), list.clickButton[0][0].get()) << "the list's focus starts on its first tile";
    key(Key::Enter);
    LoadingUI& page = *loading();
    ASSERT_TRUE(runUntil([&] { return page.isDisplay; }, 0.5f));
    frame();
    ASSERT_TRUE(page.navigator);
    EXPECT_EQ(page.navigator->current(), page.nextButton.get()) << "the page's focus starts on next";
    key(Key::Left);
    EXPECT_EQ(page.navigator->current(), page.exitButton.get());
    key(Key::Enter);
    EXPECT_FALSE(page.isDisplay);
    ASSERT_TRUE(runUntil([&] { return levels()->isDisplay; }, 1.f)) << "back to the level list";
    key(Key::Escape);
    EXPECT_FALSE(levels()->isDisplay);
    EXPECT_EQ(m.state, MainUI::STATE::main) << "and on to the main page";

    // Escape on the page is its back button, as B on the pad.
    openLevels();
    openStartPage(0);
    pad(eng::PadButton::East);
    ASSERT_TRUE(runUntil([&] { return levels()->isDisplay; }, 1.f));
    pad(eng::PadButton::East);
    EXPECT_EQ(m.state, MainUI::STATE::main);
    // openLevels() and openStartPage() work by touch, which ends keyboard mode, and the two East
    // presses since then must not have turned it on again.
    EXPECT_FALSE(FocusNavigator::keyboardMode()) << "the touch took the frame away";

    // Into the race by the pad alone.
    pad(eng::PadButton::DpadDown);
    // Two presses are needed: with the frame gone, the first one only brings it back on quick
    // start, and this one moves it to career.
    pad(eng::PadButton::DpadDown);
    EXPECT_EQ(nav.current(), m.careerButton.get());
    pad(eng::PadButton::South);
    // The wait covers the focus too; with isDisplay alone, the next check could read the navigator
    // before it has a current button.
    ASSERT_TRUE(runUntil([&] { return levels()->isDisplay && levelList()->navigator->current(); }, 1.f));
    EXPECT_EQ(levelList()->navigator->current(), levelList()->clickButton[0][0].get());
    pad(eng::PadButton::South);
    ASSERT_TRUE(runUntil([&] { return page.isDisplay; }, 0.5f));
    pad(eng::PadButton::South);
    ASSERT_TRUE(runUntil([&] { return m.garageDisplayUi->isDisplay; }, 0.5f));
    frame();
    EXPECT_EQ(m.garageDisplayUi->garageClickUi->navigator->current(), m.garageDisplayUi->garageClickUi->okNextButton.get())
        << "the garage's focus starts on its play button";
    pad(eng::PadButton::South);
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    EXPECT_EQ(GameData::smallMapIndex, 0);
}

// Opens the dialog three times and answers it by Escape, by no and by yes. The state becomes exit
// with the key press itself, but isShowing follows a little later, so each answer waits for
// isShowing first.
TEST_F(MenuFixture, TheExitDialogOpensOnBackClosesOnBackOrNoAndQuitEndsTheLoop) {
    openMenu();
    MainUI& m = *menu();
    ExitUI& dialog = *m.exitUi;
    key(Key::Escape);
    EXPECT_EQ(m.state, MainUI::STATE::exit);
    EXPECT_TRUE(shown(dialog.noShowScreenViewObj.get())) << "without a host, the layout without its advert";
    EXPECT_FALSE(shown(dialog.showScreenViewObj.get()));
    EXPECT_FALSE(shown(dialog.moreGamePicNoScreen.get())) << "no more games without a host";
    tap(*m.careerButton);
    EXPECT_FALSE(loading()->isDisplay) << "the main page ignores taps under the dialog";
    ASSERT_TRUE(runUntil([&] { return dialog.isShowing; }, 0.3f));

    key(Key::Escape);
    EXPECT_EQ(m.state, MainUI::STATE::main);
    EXPECT_FALSE(shown(dialog.noShowScreenViewObj.get())) << "and the same press does not open it again";

    key(Key::Escape);
    ASSERT_TRUE(runUntil([&] { return dialog.isShowing; }, 0.3f));
    tap(*dialog.noPicNoScreen);
    EXPECT_EQ(m.state, MainUI::STATE::main);
    EXPECT_FALSE(dialog.isShowing);

    key(Key::Escape);
    ASSERT_TRUE(runUntil([&] { return dialog.isShowing; }, 0.3f));
    // Checked ahead of the tap, so that a request left over from the earlier steps cannot make the
    // last check pass.
    EXPECT_FALSE(eng::Input::quitRequested());
    tap(*dialog.yesPicNoScreen);
    // Either sign will do: the app may already be quitting, or the request may still wait for the
    // loop to take it up.
    EXPECT_TRUE(app->quitting() || eng::Input::quitRequested());
}

// Three ways to begin again without leaving the race scene: R resumes from the checkpoint's
// snapshot, E starts over with a countdown, and isRestartScene = 3 goes on to another small map.
// The race is loaded directly, so the map indices have to be set before LoadLevel().
TEST_F(MenuFixture, TheRaceRestartsFromItsSnapshotOrFromTheStartThroughTheLoadingScreen) {
    GameData::bigMapIndex = 0;
    GameData::smallMapIndex = 0;
    GameData::isRestartScene = 0;
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    runUntilReady();
    // The throttle is held on to reach the first checkpoint, where checkPointMaxIndex becomes 0;
    // nothing later in this test lets go of it.
    controls().command.acc = true;
    ASSERT_TRUE(runUntil([] { return GamingStorageData::checkPointMaxIndex == 0; }, 30.f));
    // Copied now, so that a later snapshot cannot change the value to compare with.
    const float snapshot = GamingStorageData::checkPointStartPosition.z;
    // Driving on puts some distance between the bike and the snapshot; without it, being near the
    // snapshot afterwards would say nothing about the resume.
    runFor(0.5f);
    CT_Game& game = *hub()->ct_game;

    // Held for a few frames, as a finger rests on the key: each frame resumes again.
    next([] { eng::Input::setKey(Key::R, true); });
    frame();
    frame();
    next([] { eng::Input::setKey(Key::R, false); });
    EXPECT_TRUE(game.isGetReady) << "a resume has no countdown";
    EXPECT_FALSE(shown(hub()->loadingUI->right.get()));
    runFor(0.5f);
    // The race has run for half a second since the resume, so the position is compared with a
    // margin of 1.5 and not exactly.
    EXPECT_NEAR(body().position().z, snapshot, 1.5f) << "back at the snapshot";

    next([] { eng::Input::setKey(Key::E, true); });
    next([] { eng::Input::setKey(Key::E, false); });
    EXPECT_FALSE(game.isGetReady) << "from the start: the countdown again";
    EXPECT_TRUE(GamingStorageData::isStartPlay);
    runFor(0.5f);
    EXPECT_LT(body().position().z, 5.f);

    // On to the next small map inside the loaded scene.
    GamingStorageData::reset();
    // With 3, the LEAVE_RACE call below moves on to small map 1 in place. Both values have to be
    // set before that call.
    GameData::isRestartScene = 3;
    GameData::smallMapIndex = 1;
    hub()->loadingUI->displyLoading(LoadingUI::LEAVE_RACE);
    // Taken before the frames run, so that an unchanged address afterwards shows that the hub was
    // not built anew.
    Controler* before = hub();
    runFor(0.3f);
    EXPECT_EQ(hub(), before) << "the race scene stays loaded";
    EXPECT_EQ(scene(), ApplicationLevel::PLAY_GAME);
    runUntilReady();
}

// The payout has two steps: the host's message only sets isShowADReward, and the coins are added
// at the first touch after an active bar has shown the reward. The bar is inactive when the
// message arrives, so the reward must not get lost in between.
TEST_F(MenuFixture, AWatchedRewardVideoIsPaidOnTheFirstTouchOnceABarShows) {
    openMenu();
    const int before = FileData::coinCount;
    // The host's callback, to the menu scene's receiver, while the bar looked away.
    menu()->commonClickUI->gameObject().setActive(false);
    ASSERT_TRUE(eng::sendMessage("Platform", "ZandelAdsCallBack"));
    // The flag is kept in Platform and not in the bar, so it holds while the bar is switched off.
    EXPECT_TRUE(Platform::isShowADReward);
    frame();
    menu()->commonClickUI->gameObject().setActive(true);
    // One frame with the bar active again lets it notice the flag and show ADRewardObj.
    frame();
    CommonClickUI& bar = *menu()->commonClickUI;
    EXPECT_TRUE(shown(bar.ADRewardObj.get()));
    const glm::vec2 anywhere{400.f, 20.f};
    next([=] { eng::Input::touchBegan(0, anywhere); });
    // Press and release are two separate steps, yet the reward is paid once: the count below rises
    // by exactly one AD_REWARD_COINS.
    next([=] { eng::Input::touchEnded(0, anywhere); });
    EXPECT_FALSE(Platform::isShowADReward);
    EXPECT_EQ(FileData::coinCount, before + CommonClickUI::AD_REWARD_COINS);
    EXPECT_EQ(bar.coinText->text(), std::to_string(before + CommonClickUI::AD_REWARD_COINS));
    // Reads the saved count over the one in memory, so the next check fails if the payout was
    // never saved.
    FileData::init();
    EXPECT_EQ(FileData::coinCount, before + CommonClickUI::AD_REWARD_COINS) << "saved at once";
    EXPECT_FALSE(shown(bar.ADRewardObj.get()));
}

// Goes through 4 big maps of 15 small maps, 60 levels in all, and compares each picture with the
// one expected for its terrain base.
TEST_F(MenuFixture, EachLevelShowsThePictureOfItsTerrainBase) {
    openMenu();
    const LoadingUI& screen = *loading();
    // Terrain base -> picture: one each up to 5; 6 to 8 share, 9 and 11 share, 10 its own.
    constexpr int kPicture[12] = {0, 1, 2, 3, 4, 5, 6, 6, 6, 7, 8, 7};
    // A level with base 8, for example, expects kPicture[8] = 6, the same picture as bases 6 and
    // 7, and base 11 expects 7 as base 9 does. getMapIndex() has to stay within 0 to 11, the size
    // of the table.
    for (int big = 0; big < 4; ++big)
        for (int small = 0; small < 15; ++small)
            EXPECT_EQ(screen.getMapPic(big, small), screen.levelMapPic[static_cast<size_t>(kPicture[Func::getMapIndex(big, small)])])
                << big << "-" << small;
    // The loop takes its base from getMapIndex() itself; this line names one level and its picture
    // outright.
    EXPECT_EQ(screen.getMapPic(2, 7), screen.levelMapPic[6]);
    // If neighbouring pictures were the same, an index off by one would go unnoticed above.
    // Writing i + 1 < size() also keeps an empty list from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < screen.levelMapPic.size(); ++i) EXPECT_NE(screen.levelMapPic[i], screen.levelMapPic[i + 1]);
}

}  // namespace
