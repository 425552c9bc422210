/*
 * Checks the static Platform layer against a RecordingHost, which logs each invoked method with
 * its target and argument and answers with results set beforehand. Platform::platFormInit looks up
 * the player class and its current activity through the installed HostBridge, and the later
 * operations are sent to that activity. Platform and FileData::adFree hold process-wide state, so
 * the tests reset both and attach before they call an operation. The last fixture covers the other
 * direction, callbacks delivered from the host to a named game object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/host/RecordingHost.h"
#include "host/Platform.h"
#include "progress/FileData.h"

using eng::HostArg;
using eng::RecordingHost;

namespace {

// Installs a host that has a player class and an activity but does not attach to it, so a test can
// still choose results, flags or another host before platFormInit runs.
struct PlatformTest : ::testing::Test {
    RecordingHost host;
    eng::HostRef playerClass, activity;

    void SetUp() override {
        Platform::resetForTests();
        FileData::adFree = 0;
        playerClass = host.defineClass(Platform::HOST_PLAYER_CLASS);
        activity = host.defineObject();
        // platFormInit finds the activity through this static field, so it must be set before
        // attaching. Changing it later stands for an activity that was recreated.
        host.setStaticField(playerClass, "currentActivity", activity);
        eng::HostBridge::setCurrent(&host);
    }
    void TearDown() override {
        // The bridge holds a pointer to a member of this fixture, which is destroyed after
        // TearDown, so the pointer is dropped here.
        eng::HostBridge::setCurrent(nullptr);
        Platform::resetForTests();
        FileData::adFree = 0;
    }
    // Attaches with a chosen launch time and then forgets the calls made on the way, so that a
    // test sees only the calls of the operation it makes itself.
    void attach(float leftMs = 0.f) {
        host.setResult("internalGetLeftTime", leftMs);
        Platform::platFormInit();
        host.clearCalls();
    }
};

using Methods = std::vector<std::string>;

TEST_F(PlatformTest, StartUpAttachesStartsBillingAndAsksTheLaunchScreenTime) {
    host.setResult("internalGetLeftTime", 1500.f);
    Platform::platFormInit();
    EXPECT_EQ(Platform::jc, playerClass);
    EXPECT_EQ(Platform::currentActivity, activity);
    EXPECT_EQ(host.methods(), (Methods{"startBilling", "internalGetLeftTime"}));
    for (const auto& c : host.calls()) EXPECT_EQ(c.target, activity);
    // The host reports milliseconds and the wait is in seconds out of five: 5 - 1500 / 1000 = 3.5.
    EXPECT_FLOAT_EQ(Platform::lanuchWaitTime, 3.5f);

    // Entering the menu again later attaches nothing and waits for nothing.
    host.clearCalls();
    Platform::platFormInit();
    EXPECT_TRUE(host.methods().empty());
    EXPECT_EQ(Platform::lanuchWaitTime, 0.f);
}

TEST_F(PlatformTest, LaunchWaitIsWhatIsLeftOfFiveSecondsNeverNegative) {
    struct Case { float reportedMs, wait; };
    for (const Case& c : {Case{0, 5.f}, Case{1500, 3.5f}, Case{4999, 0.001f}, Case{5000, 0.f}, Case{8000, 0.f}}) {
        // platFormInit attaches once and gives a wait of 0 after that, so without a reset the
        // second row would read 0 instead of 3.5.
        Platform::resetForTests();
        host.setResult("internalGetLeftTime", c.reportedMs);
        Platform::platFormInit();
        EXPECT_NEAR(Platform::lanuchWaitTime, c.wait, 1e-5f) << c.reportedMs << " ms";
    }
}

// Two ways to end up without an activity: the development flag, which keeps platFormInit away from
// a host that would work, and a host that lacks the player class. Neither invokes a method, and
// the second also shows a wait of 0, not the full five seconds.
TEST_F(PlatformTest, DevelopmentBuildsAndMissingHostsTakeTheNoHostPath) {
    Platform::isDevelopmentBuild = true;
    Platform::platFormInit();
    EXPECT_FALSE(Platform::currentActivity);
    EXPECT_TRUE(host.methods().empty());

    Platform::resetForTests();
    RecordingHost empty;   // no player class
    eng::HostBridge::setCurrent(&empty);
    Platform::platFormInit();
    EXPECT_FALSE(Platform::jc);
    EXPECT_EQ(Platform::lanuchWaitTime, 0.f);
    EXPECT_TRUE(empty.methods().empty());
}

// Every operation with no host: nothing reaches any host and the defaults come back.
TEST_F(PlatformTest, WithoutAHostEveryOperationAnswersItsDefault) {
    eng::HostBridge::setCurrent(nullptr);   // the null host
    Platform::platFormInit();
    EXPECT_EQ(Platform::lanuchWaitTime, 0.f);
    // The one query here whose default is true; the others answer false or 0.
    EXPECT_TRUE(Platform::IsLowSDK());
    EXPECT_FALSE(Platform::isCanShowBonus());
    EXPECT_EQ(Platform::getDailyBounsDay(), 0);
    EXPECT_FALSE(Platform::IsZandelAdsReady());
    EXPECT_FALSE(Platform::gameOverScreenShowSmallView());
    EXPECT_FALSE(Platform::checkScreenViewIsShowing());
    Platform::firstScreenShowView();
    // With nothing shown the once-only flag stays unset, so the single chance is not used up. The
    // same holds for the lock map event below.
    EXPECT_FALSE(Platform::isFirstScreenShow);
    Platform::lockMapFlurrySend("lockMap : 3");
    EXPECT_FALSE(Platform::isLockMapSend);
    Platform::hideFakeLoading();
    // Unlike those two flags, this one is set even without a host. The activity callback depends
    // on it.
    EXPECT_TRUE(Platform::hasWaitFakeLoadingOver);

    // With the recording host installed but never attached, nothing is invoked either.
    eng::HostBridge::setCurrent(&host);
    // platFormInit ran while the null host was current, so there is no activity to call.
    // Installing a host afterwards is not enough, since operations do not attach by themselves.
    Platform::showMoreGame();
    Platform::callBilling(2);
    Platform::startGameFlurrySend("x");
    Platform::quitGame();
    EXPECT_TRUE(host.methods().empty());
}

// One row for an operation without a result: how to call it, and the host method and argument it
// must produce. An empty arg stands for a call without an argument.
struct OpCase {
    const char* name;
    std::function<void()> op;
    std::string method;
    HostArg arg;
    bool advert;   ///< switched off by ad-free
};

// Host names often differ from the operation's own, as with endBilling and disposeIAP, and two
// operations share internalShowFullScreenSmall. The reward video is not marked as an advert: it
// still runs when ad-free is on.
std::vector<OpCase> voidOperations() {
    return {
        {"startBilling", [] { Platform::startBilling(); }, "startBilling", {}, false},
        {"endBilling", [] { Platform::endBilling(); }, "disposeIAP", {}, false},
        {"callBilling", [] { Platform::callBilling(4); }, "purchase", std::int32_t{4}, false},
        {"hideFakeLoading", [] { Platform::hideFakeLoading(); }, "internalHideFakeLoading", {}, false},
        {"joySend", [] { Platform::joySend(); }, "internalJoy", {}, false},
        {"firstScreenShowView", [] { Platform::firstScreenShowView(); }, "internalShowFullScreenSmall", {}, true},
        {"overScreenShowView", [] { Platform::overScreenShowView(); }, "internalShowFullScreenSmall", {}, true},
        {"closeScreenView", [] { Platform::closeScreenView(); }, "internalHideFullScreenSmall", {}, true},
        {"showFreatureView", [] { Platform::showFreatureView(2); }, "internalShowFeatureView", std::int32_t{2}, true},
        {"hideFreatureView", [] { Platform::hideFreatureView(); }, "internalHideFeatureView", {}, true},
        {"showMoreGame", [] { Platform::showMoreGame(); }, "internalMoreGames", {}, false},
        {"rate", [] { Platform::rate(); }, "internalDirectToMarket", {}, false},
        {"ShowRewardVideoZandelAds", [] { Platform::ShowRewardVideoZandelAds(); }, "ShowRewardVideoZandelAds", {}, false},
        {"quitGame", [] { Platform::quitGame(); }, "internalQuitGame", {}, false},
    };
}

TEST_F(PlatformTest, EachOperationInvokesItsHostMethodOnTheActivity) {
    for (bool adFree : {false, true}) {
        for (const OpCase& c : voidOperations()) {
            SCOPED_TRACE(std::string(c.name) + (adFree ? " ad-free" : ""));
            // The reset clears flags such as the once-only first screen, which would otherwise
            // silence that operation in a later pass. It comes before attach because it also
            // undoes the attachment.
            Platform::resetForTests();
            FileData::adFree = adFree ? 1 : 0;
            attach();
            c.op();
            if (adFree && c.advert) {
                EXPECT_TRUE(host.methods().empty());
                continue;
            }
            // ASSERT and not EXPECT, because the lines below index the first call and must not run
            // on an empty list.
            ASSERT_EQ(host.calls().size(), 1u);
            EXPECT_EQ(host.calls()[0].method, c.method);
            EXPECT_EQ(host.calls()[0].target, activity);
            EXPECT_EQ(host.calls()[0].arg, c.arg);
        }
    }
}

// Runs each query with both answers and both ad-free settings. Only the full-screen check is an
// advert query: with ad-free on it answers false even if the host would say true, and the empty
// call list shows that the host is not asked at all.
TEST_F(PlatformTest, QueriesReturnTheHostsAnswerOrFalseWhenAdFree) {
    struct Case { const char* method; std::function<bool()> op; bool advert; };
    const std::vector<Case> cases = {
        {"internalIsFulScreenShwoing", [] { return Platform::checkScreenViewIsShowing(); }, true},
        {"internalCanShowBonus", [] { return Platform::isCanShowBonus(); }, false},
        {"IsLowSDK", [] { return Platform::IsLowSDK(); }, false},
        {"IsZandelAdsReady", [] { return Platform::IsZandelAdsReady(); }, false},
    };
    for (const Case& c : cases) {
        for (bool answer : {false, true}) {
            for (int adFree : {0, 1}) {
                SCOPED_TRACE(std::string(c.method) + " answer " + std::to_string(answer) + " adFree " + std::to_string(adFree));
                Platform::resetForTests();
                FileData::adFree = adFree;
                attach();
                host.setResult(c.method, answer);
                bool expected = (adFree && c.advert) ? false : answer;
                EXPECT_EQ(c.op(), expected);
                EXPECT_EQ(host.methods(), (adFree && c.advert) ? Methods{} : Methods{c.method});
            }
        }
    }
}

// The operation works in two steps: it asks whether the view is ready and shows it only on a yes,
// returning whether it did. Ad-free stops it before the question, although the host's answer is
// still true by then.
TEST_F(PlatformTest, ExitViewIsShownOnlyWhenTheHostHasItReady) {
    attach();
    host.setResult("internalIsFulScreenSmallReady", false);
    EXPECT_FALSE(Platform::gameOverScreenShowSmallView());
    EXPECT_EQ(host.methods(), (Methods{"internalIsFulScreenSmallReady"}));
    host.clearCalls();
    host.setResult("internalIsFulScreenSmallReady", true);
    EXPECT_TRUE(Platform::gameOverScreenShowSmallView());
    EXPECT_EQ(host.methods(), (Methods{"internalIsFulScreenSmallReady", "internalShowFullScreenSmallExit"}));
    host.clearCalls();
    FileData::adFree = 1;
    EXPECT_FALSE(Platform::gameOverScreenShowSmallView());
    EXPECT_TRUE(host.methods().empty());
}

// The ad-free attempt comes first to show that it does not use up the one showing. After ad-free
// is cleared, the first call shows the view and sets the flag, and the second call does nothing.
TEST_F(PlatformTest, FirstFullScreenViewOncePerProcessAndNeverWhenAdFree) {
    FileData::adFree = 1;
    attach();
    Platform::firstScreenShowView();
    EXPECT_FALSE(Platform::isFirstScreenShow);
    FileData::adFree = 0;
    Platform::firstScreenShowView();
    Platform::firstScreenShowView();
    EXPECT_TRUE(Platform::isFirstScreenShow);
    EXPECT_EQ(host.methods(), (Methods{"internalShowFullScreenSmall"}));
}

// The host counts login days from 1 and the game from 0, so day 1 becomes 0 and day 9 becomes 8.
TEST_F(PlatformTest, LoginDayCountsFromZero) {
    attach();
    struct Case { std::int32_t host, game; };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{9, 8}}) {
        host.setResult("internalGetDailyBonusDay", c.host);
        EXPECT_EQ(Platform::getDailyBounsDay(), c.game);
    }
}

TEST_F(PlatformTest, EventSendersPassTheirTextToTheMethodOfTheSameName) {
    using Sender = void (*)(const std::string&);
    const std::vector<std::pair<const char*, Sender>> senders = {
        {"useGravityFlurrySend", Platform::useGravityFlurrySend}, {"purchaseFlurrySend", Platform::purchaseFlurrySend},
        {"buyCarFlurrySend", Platform::buyCarFlurrySend}, {"startGameFlurrySend", Platform::startGameFlurrySend},
        {"endGameFlurrySend", Platform::endGameFlurrySend}, {"dailyBounsFlurrySend", Platform::dailyBounsFlurrySend},
        {"limitFlurrySend", Platform::limitFlurrySend}, {"continueLevelFlurrySend", Platform::continueLevelFlurrySend},
        {"endLevelFlurrySend", Platform::endLevelFlurrySend}, {"rateUsFlurrySend", Platform::rateUsFlurrySend},
        {"creditFlurrySend", Platform::creditFlurrySend}, {"clickStoreFlurrySend", Platform::clickStoreFlurrySend},
        {"soundFlurrySend", Platform::soundFlurrySend}, {"lockMapFlurrySend", Platform::lockMapFlurrySend},
    };
    ASSERT_EQ(senders.size(), 14u);
    FileData::adFree = 1;   // analytics still flow without adverts
    attach();
    // The text mixes a colon, a double space and a capital True, so any trimming or reformatting
    // on the way would show. Call i belongs to sender i because each sends exactly once; the lock
    // map event manages that only because SetUp has reset its flag.
    for (const auto& [name, send] : senders) send(std::string("text of ") + name + " : 1  True");
    ASSERT_EQ(host.calls().size(), senders.size());
    for (size_t i = 0; i < senders.size(); ++i) {
        EXPECT_EQ(host.calls()[i].method, senders[i].first);
        EXPECT_EQ(host.calls()[i].arg, HostArg(std::string("text of ") + senders[i].first + " : 1  True"));
    }
}

// Four different texts go in, lockMap : 10 to lockMap : 13, and only the first comes out: the
// limit is on the event, not on repeated text.
TEST_F(PlatformTest, LockMapEventIsSentOncePerProcess) {
    attach();
    for (int i = 0; i < 4; ++i) Platform::lockMapFlurrySend("lockMap : " + std::to_string(10 + i));
    EXPECT_EQ(host.textArgs("lockMapFlurrySend"), (Methods{"lockMap : 10"}));
}

// Adds a live object with a Platform component, since callbacks find their receiver by object
// name. The scene is emptied before the base TearDown, so the component goes while the host is
// still installed.
struct PlatformCallbackTest : PlatformTest {
    void SetUp() override {
        PlatformTest::SetUp();
        eng::SceneManager::instance().resetForTests();
        eng::GameObject::create("HostReceiver").addComponent<Platform>();
    }
    void TearDown() override {
        eng::SceneManager::instance().resetForTests();
        PlatformTest::TearDown();
    }
};

// A true result from deliverCallback means that the receiver took the message, not that anything
// changed: the first delivery returns true and keeps the old activity. Once hideFakeLoading has
// run, the same message makes Platform read the static field again, start billing and hide the
// launch screen on the new activity.
TEST_F(PlatformCallbackTest, RecreatedActivityIsAdoptedOnlyAfterTheLaunchScreen) {
    attach();
    eng::HostRef recreated = host.defineObject();
    host.setStaticField(playerClass, "currentActivity", recreated);

    EXPECT_TRUE(eng::HostBridge::deliverCallback("HostReceiver", "onAndroidCreate", "created"));
    EXPECT_EQ(Platform::currentActivity, activity) << "before the launch screen is hidden nothing changes";
    EXPECT_TRUE(host.methods().empty());

    Platform::hideFakeLoading();
    // Drops the call made by hideFakeLoading itself, which went to the old activity and would
    // upset the list and the target check below.
    host.clearCalls();
    EXPECT_TRUE(eng::HostBridge::deliverCallback("HostReceiver", "onAndroidCreate", "created"));
    EXPECT_EQ(Platform::currentActivity, recreated);
    EXPECT_EQ(host.methods(), (Methods{"startBilling", "internalHideFakeLoading"}));
    for (const auto& c : host.calls()) EXPECT_EQ(c.target, recreated);
}

// This callback carries no text. The last line shows the other result: a name that no object has
// gives false.
TEST_F(PlatformCallbackTest, RewardVideoCallbackSetsTheRewardFlag) {
    EXPECT_FALSE(Platform::isShowADReward);
    EXPECT_TRUE(eng::HostBridge::deliverCallback("HostReceiver", "ZandelAdsCallBack"));
    EXPECT_TRUE(Platform::isShowADReward);
    EXPECT_FALSE(eng::HostBridge::deliverCallback("NoSuchObject", "ZandelAdsCallBack"));
}

}  // namespace
