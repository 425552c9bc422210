// The limited offer and the daily bonus on the main page: the offer's countdown and expiry on
// a clock the test sets, buying it, and the bonus's day table as a recording host reports the
// login days.
#include "MenuFixture.h"
#include "engine/host/RecordingHost.h"
#include "progress/OfferClock.h"
#include "progress/Purchases.h"
#include "screens/menu/BoundsUI.h"
#include "screens/menu/LimitSoonOver.h"
#include "screens/menu/LimitUI.h"
#include "screens/menu/StoreUI.h"

namespace {

// Plays through the main page's offer and daily bonus with simulated taps, while the test supplies
// the time and the host's answers. The offer reads a clock field through a replaced function, so
// hours can pass in one frame and running frames alone never moves the countdown. The bonus tests
// set the host's login day first, then compare the page with the rate held in memory and in the
// preferences. Each fixture removes its global hook in teardown, because the hook refers to the
// fixture itself.
struct OfferFixture : MenuFixture {
    std::time_t clock = 1'800'000'000;
    void SetUp() override {
        MenuFixture::SetUp();
        OfferClock::now = [this] { return clock; };
    }
    void TearDown() override {
        OfferClock::now = nullptr;
        MenuFixture::TearDown();
    }
};

TEST_F(OfferFixture, TheOfferCountsDownBlinksInItsLastHourAndClosesItselfAndTheStoreWhenItEnds) {
    openMenu();
    MainUI& m = *menu();
    ASSERT_TRUE(m.canGetLift);
    EXPECT_TRUE(shown(m.lift.get()));
    EXPECT_EQ(m.liftTime->text(), "72:00:00");
    // Three days are the full 72 hours, so one hour less leaves exactly 01:00:00. The blink
    // component must still be absent there and appear a second later, so the limit is strictly
    // under an hour.
    clock += 3 * OfferClock::DAY - 3600;
    frame();
    EXPECT_EQ(m.liftTime->text(), "01:00:00");
    EXPECT_FALSE(m.liftTime->gameObject().getComponent<LimitSoonOver>());
    clock += 1;
    frame();
    EXPECT_EQ(m.liftTime->text(), "00:59:59");
    EXPECT_TRUE(m.liftTime->gameObject().getComponent<LimitSoonOver>()) << "the last hour blinks";

    tap(*m.lift);
    EXPECT_EQ(m.state, MainUI::STATE::limit);
    LimitUI& offer = *m.limitUi;
    ASSERT_TRUE(runUntil([&] { return offer.isDisplay; }, 0.5f));
    EXPECT_EQ(offer.timeLeftTime->text(), "00:59:59");
    tap(*offer.okPic);
    EXPECT_TRUE(m.commonClickUI->isPurchase) << "too few coins: the store over the offer";
    EXPECT_FALSE(FileData::isMotorBuy(Purchases::OFFER_MOTOR));
    // 3599 seconds were left, so this lands one second past the end. A single frame must then
    // close both layers, the store and the offer beneath it.
    clock += 3600;
    frame();
    EXPECT_FALSE(m.commonClickUI->isPurchase) << "the end closes the store";
    EXPECT_FALSE(m.commonClickUI->storeUi->isDisplay);
    EXPECT_FALSE(offer.isLimitUi) << "and the offer";
    EXPECT_EQ(m.state, MainUI::STATE::main);
    EXPECT_FALSE(shown(m.lift.get()));
    EXPECT_FALSE(m.canGetLift);
}

TEST_F(OfferFixture, BoughtTheOfferOpensTheGarageOnItsMotorcycleAndNeverComesBack) {
    FileData::coinCount = Purchases::OFFER_PRICE + 10;
    FileData::saveCoin();
    openMenu();
    MainUI& m = *menu();
    tap(*m.lift);
    ASSERT_TRUE(runUntil([&] { return m.limitUi->isDisplay; }, 0.5f));
    tap(*m.limitUi->okPic);
    EXPECT_EQ(FileData::coinCount, 10);
    EXPECT_TRUE(FileData::isMotorBuy(Purchases::OFFER_MOTOR));
    GarageDisplayUI& garage = *m.garageDisplayUi;
    ASSERT_TRUE(runUntil([&] { return garage.isDisplay; }, 0.5f));
    EXPECT_EQ(garage.displayMotorIndex, Purchases::OFFER_MOTOR) << "owned and chosen";
    tap(*garage.ok_nextPic);
    EXPECT_EQ(m.state, MainUI::STATE::main);
    EXPECT_FALSE(shown(m.lift.get()));
    // Time has not moved forward in this test, so expiry cannot be what hides the offer. Going
    // back before its start and reloading the scene checks that the purchase alone keeps it away.
    clock -= 30 * OfferClock::DAY;   // a clock set back
    eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
    waitForMainPage();
    EXPECT_FALSE(menu()->canGetLift);
    EXPECT_FALSE(shown(menu()->lift.get()));
}

struct BonusWithHost : MenuFixture {
    eng::RecordingHost host;
    void SetUp() override {
        MenuFixture::SetUp();
        attachHost(host);
        host.setResult("internalCanShowBonus", true);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        eng::HostBridge::setCurrent(nullptr);
    }
};

TEST_F(BonusWithHost, TheFirstMainPageOfAnInstallationShowsNoBonusTheNextAsksTheHost) {
    host.setResult("internalGetDailyBonusDay", 3);
    openMenu();
    EXPECT_EQ(menu()->state, MainUI::STATE::main);
    EXPECT_EQ(host.textArgs("dailyBounsFlurrySend").size(), 0u);
    EXPECT_EQ(FileData::dailyLoadingCount, 1);
    menu()->displayMain();
    EXPECT_EQ(menu()->state, MainUI::STATE::bounds);
    // Host day 3 is reported as 2: the event counts days from zero.
    EXPECT_EQ(host.textArgs("dailyBounsFlurrySend"), (std::vector<std::string>{"Continuous login day : 2"}));
}

TEST_F(BonusWithHost, TheLoginDayGivesItsBonusAndTheFourSlotsAroundToday) {
    struct Case {
        int hostDay, index, percent;
        std::array<const char*, 4> slots;   ///< "" hidden
    };
    // The index is the host's day minus one, held at 6, and the rate is 4% times index plus one:
    // day 2 gives index 1 and 8%, day 9 gets day 7's 28%. The slots run from yesterday to two days
    // ahead, and those outside the table are hidden.
    const Case cases[] = {
        {1, 0, 4, {"", "4%", "8%", "12%"}},
        {2, 1, 8, {"4%", "8%", "12%", "16%"}},
        {7, 6, 28, {"24%", "28%", "", ""}},
        {9, 6, 28, {"24%", "28%", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostDay);
        // This static flag outlives the scene, so a bonus collected in one case would keep the
        // next from showing. The count of 1 gets past an installation's first main page, which
        // gives none.
        BoundsUI::isGetReward = false;
        FileData::dailyLoadingCount = 1;
        eng::PlayerPrefs::current().setInt(FileData::DAILY_LOADING_COUNT, 1);
        host.setResult("internalGetDailyBonusDay", c.hostDay);
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
        ASSERT_TRUE(runUntil([&] { return menu() && menu()->count >= MainUI::COUNT_TO_TOUCH; }, 3.f));
        BoundsUI& bonus = *menu()->boundsUi;
        ASSERT_EQ(menu()->state, MainUI::STATE::bounds);
        EXPECT_EQ(bonus.bonusIndex, c.index);
        EXPECT_FLOAT_EQ(GameData::addBounds, c.percent / 100.f);
        EXPECT_FLOAT_EQ(eng::PlayerPrefs::current().getFloat(FileData::BOUNDS), c.percent / 100.f) << "saved";
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(shown(bonus.addBoundText[i].get()), *c.slots[i] != 0) << "slot " << i;
            if (*c.slots[i]) {
                EXPECT_EQ(bonus.addBoundText[i]->text(), c.slots[i]) << "slot " << i;
            }
        }
        // The day in the text is not capped: day 9 reads as Day 9 beside day 7's rate.
        EXPECT_EQ(bonus.loginTips1->text(), "Current : Day " + std::to_string(c.hostDay));
        EXPECT_EQ(bonus.loginTips2->text(), std::to_string(c.percent) + "% extra coins will be rewarded after a race !");
        for (int d = 0; d < BoundsUI::DAYS; ++d)
            EXPECT_EQ(bonus.loginDayPic[static_cast<size_t>(d)]->texture(), bonus.loginDayTexture[d < c.index ? 1 : 0]);
        tap(*bonus.okPic);
        EXPECT_EQ(menu()->state, MainUI::STATE::main) << "collected: the main page";
        menu()->displayMain();
        EXPECT_EQ(menu()->state, MainUI::STATE::main) << "once per run";
    }
}

TEST_F(MenuFixture, WithoutAHostThereIsNoDailyBonus) {
    // With a count of 5 the first-page exception no longer applies, so the missing host is the
    // only reason left for no bonus.
    FileData::dailyLoadingCount = 5;
    eng::PlayerPrefs::current().setInt(FileData::DAILY_LOADING_COUNT, 5);
    openMenu();
    menu()->displayMain();
    EXPECT_EQ(menu()->state, MainUI::STATE::main);
    EXPECT_FLOAT_EQ(GameData::addBounds, 0.f);
}

}  // namespace
