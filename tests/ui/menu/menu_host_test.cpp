// The menu with a host around it: the launch wait it reports, its start-up calls once per
// process, its advert closed by Back before the exit dialog opens, the exit dialog beside its
// exit advert, more games and the reward video; and the menu's arrivals from a race and its music.
#include <algorithm>

#include "MenuFixture.h"
#include "audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/host/RecordingHost.h"
#include "progress/OfferClock.h"

namespace {

using eng::Key;

// Tests set the host's answers by method name with setResult() and then look at which calls it
// recorded. The bridge refers to the host member, so the host has to be detached before the
// fixture is destroyed.
struct MenuWithHost : MenuFixture {
    eng::RecordingHost host;

    void SetUp() override {
        MenuFixture::SetUp();
        // Attached before a test opens the menu, so that the calls of the menu's start-up are
        // recorded as well.
        attachHost(host);
        host.setResult("IsLowSDK", false);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        // Comes after the base's TearDown, so that whatever runs there still finds a host.
        eng::HostBridge::setCurrent(nullptr);
    }
    // Counts the recorded calls of exactly this name; a method that was never called gives 0. The
    // list is held in m because begin() and end() must come from the same container.
    long count(const std::string& method) const {
        const auto m = host.methods();
        return std::count(m.begin(), m.end(), method);
    }
};

// Starts the menu twice in one process with a race in between. The first start waits and makes the
// start-up calls; the counts at the end cover both starts, so a 1 there means that the second one
// added nothing.
TEST_F(MenuWithHost, TheMenuWaitsOutTheLaunchScreenAndAttachesOncePerProcess) {
    host.setResult("internalGetLeftTime", 2000.f);   // ms left of the launch screen's 5 s
    eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
    frame();
    EXPECT_NEAR(Platform::lanuchWaitTime, 3.f, 1e-4f);
    // Just short of the 3 s wait, so counting must not have begun yet.
    runFor(2.9f);
    EXPECT_FALSE(menu()->isCanCount) << "the launch screen still shows";
    waitForMainPage();
    const auto m = host.methods();
    // Gives the position of a method's first call. One that was never called gets m.size(), which
    // is larger than every real position; the counts at the end check that
    // internalShowFullScreenSmall and internalJoy did come.
    const auto at = [&](const char* method) { return std::find(m.begin(), m.end(), method) - m.begin(); };
    ASSERT_EQ(count("internalHideFakeLoading"), 1);
    EXPECT_LT(at("internalHideFakeLoading"), at("internalShowFullScreenSmall"));
    EXPECT_LT(at("internalShowFullScreenSmall"), at("internalJoy"));
    EXPECT_TRUE(shown(menu()->moreGame.get())) << "the host has a more-games page";
    tap(*menu()->moreGameButton);
    EXPECT_EQ(count("internalMoreGames"), 1);

    // Into a race and back: nothing of the start-up runs again, and nothing waits.
    openLevels();
    EXPECT_EQ(count("lockMapFlurrySend"), 1) << "the highest open level, once per process";
    openStartPage(0);
    EXPECT_EQ(count("internalShowFeatureView"), 1);
    tap(*loading()->nextButton);
    EXPECT_EQ(count("internalHideFeatureView"), 1);
    ASSERT_TRUE(runUntil([&] { return menu()->garageDisplayUi->isDisplay; }, 0.5f));
    tap(*menu()->garageDisplayUi->ok_nextPic);
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    GameData::isRestartScene = 0;
    hub()->loadingUI->displyLoading(LoadingUI::LEAVE_RACE);
    ASSERT_TRUE(runUntil([&] { return menu() != nullptr; }, 1.f));
    frame();
    // The host still answers 2000 ms, yet the second arrival has no wait.
    EXPECT_EQ(Platform::lanuchWaitTime, 0.f);
    frame();
    EXPECT_TRUE(menu()->isCanCount);
    waitForMainPage();
    EXPECT_EQ(count("startBilling"), 1);
    EXPECT_EQ(count("internalShowFullScreenSmall"), 1);
    EXPECT_EQ(count("internalJoy"), 1);
}

TEST_F(MenuWithHost, BackClosesAShowingAdvertFirstAndTheDialogThenSitsBesideTheExitAdvert) {
    openMenu();
    MainUI& m = *menu();
    // The host's answer decides what Escape does: with an advert showing, it is hidden and the
    // state stays main.
    host.setResult("internalIsFulScreenShwoing", true);
    key(Key::Escape);
    EXPECT_EQ(m.state, MainUI::STATE::main) << "only the advert closes";
    EXPECT_EQ(count("internalHideFullScreenSmall"), 1);

    // An answer stays until it is replaced, so the closed advert has to be reported here before
    // the next Escape.
    host.setResult("internalIsFulScreenShwoing", false);
    host.setResult("internalIsFulScreenSmallReady", true);
    key(Key::Escape);
    EXPECT_EQ(m.state, MainUI::STATE::exit);
    ExitUI& dialog = *m.exitUi;
    EXPECT_TRUE(shown(dialog.showScreenViewObj.get()));
    EXPECT_FALSE(shown(dialog.noShowScreenViewObj.get()));
    EXPECT_TRUE(shown(dialog.moreGamePic.get()));
    EXPECT_EQ(count("internalShowFullScreenSmallExit"), 1);
    ASSERT_TRUE(runUntil([&] { return dialog.isShowing; }, 0.3f));
    tap(*dialog.yesPic);
    EXPECT_EQ(count("internalQuitGame"), 1);
}

TEST_F(MenuWithHost, TheRewardVideoButtonShowsWhetherAVideoIsReadyAndPlaysIt) {
    openMenu();
    CommonClickUI& bar = *menu()->commonClickUI;
    frame();
    ASSERT_TRUE(shown(bar.adPic.get()));
    // No answer has been set for IsZandelAdsReady so far, and the bar takes that as no video.
    EXPECT_EQ(bar.adPic->texture(), bar.adUnAvailable);
    tap(*bar.adButton);
    EXPECT_EQ(count("ShowRewardVideoZandelAds"), 0) << "no video ready";
    host.setResult("IsZandelAdsReady", true);
    // The bar asks the host again while it runs, so one frame is enough for the picture to follow
    // the new answer.
    frame();
    EXPECT_EQ(bar.adPic->texture(), bar.adAvailable);
    tap(*bar.adButton);
    EXPECT_EQ(count("ShowRewardVideoZandelAds"), 1);
}

// Two arrivals steered by flags that are set before the scene loads: isToLevel leads past the main
// page to the level list, and isToLimit comes with an offer whose time is already over.
TEST_F(MenuFixture, AnArrivalForTheLevelsSkipsTheMainPageAndAnExpiredOfferLeavesItsFlag) {
    GameData::isToLevel = true;
    openMenuWithoutWaiting();
    EXPECT_EQ(menu()->state, MainUI::STATE::other);
    EXPECT_FALSE(shown(menu()->career.get()));
    EXPECT_FALSE(shown(menu()->commonClickUI.get()));
    ASSERT_TRUE(runUntil([&] { return levels()->isDisplay; }, 1.f)) << "straight to the level list";
    EXPECT_FALSE(loading()->isDisplay);

    // Cleared by hand, so that the second load takes the ordinary way to the main page.
    GameData::isToLevel = false;
    GameData::isToLimit = true;
    // One step before the present time, so the offer has run out when the menu loads.
    FileData::loadingTime = OfferClock::format(OfferClock::current() - 1);
    FileData::saveLoadTime();
    eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
    waitForMainPage();
    EXPECT_TRUE(shown(menu()->career.get()));
    EXPECT_FALSE(shown(menu()->lift.get()));
    EXPECT_TRUE(GameData::isToLimit);
}

TEST_F(MenuFixture, TheMenuPlaysItsMusicWhenMusicIsOn) {
    FileData::music = 1;
    FileData::saveMusic();
    openMenu();
    Audio* audio = inActive<Audio>();
    // Both pointers are checked before the next line goes through them.
    ASSERT_TRUE(audio && audio->OBJ_GUI_BACKGROUND);
    const auto* source = audio->OBJ_GUI_BACKGROUND->getComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
