// The garage through the real menu scene, by taps: buying with enough and too few coins, a
// motorcycle nobody owns never chosen, the upgrade page's steps and prices from the motor data
// files up to the last step, and the race ridden on the chosen motorcycle with its steps.
#include <numeric>

#include "MenuFixture.h"
#include "progress/FileData.h"
#include "progress/GarageMotorLevelUp.h"
#include "progress/MotorCostData.h"
#include "screens/menu/StoreUI.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace {

// Works on the save data directly for what a test needs beforehand, coins and owned motorcycles,
// and does the rest by tapping the garage. Set up ownership and the chosen motorcycle before
// openGarage(), which shows the chosen one.
struct GarageFixture : MenuFixture {
    // Sets the total and saves it, replacing what was there; it does not add to it.
    static void giveCoins(int coins) {
        FileData::coinCount = coins;
        FileData::saveCoin();
    }
    // getMotor is called here for its effect: the motorcycle counts as owned afterwards and no
    // coins are taken.
    static void own(int motor) { FileData::getMotor(motor); }
    // The returned page belongs to the menu scene, so use it only while that scene is active.
    GarageDisplayUI& openGarage() {
        openMenu();
        tap(*menu()->garageButton);
        GarageDisplayUI& g = *menu()->garageDisplayUi;
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(runUntil([&] { return g.isDisplay; }, 0.5f));
        return g;
    }
    // Taps an arrow once for each motorcycle in between, so at most one of the two loops runs. The
    // index must be one the arrows can reach, 0 to 4, as the loops end only on arriving there.
    void showMotor(GarageDisplayUI& g, int m) {
        while (g.displayMotorIndex < m) tap(*g.rightMotorPic);
        while (g.displayMotorIndex > m) tap(*g.leftMotorPic);
        ASSERT_EQ(g.displayMotorIndex, m);
    }
    // Reads the prices from the same data files as the game, so the tests keep working when prices
    // change. Property p belongs to levelUpButton[2p] for plus and [2p + 1] for minus: property 1
    // has its plus at 2, property 3 at 6.
    static std::vector<int> stepPrices(int motor, int property) {
        MotorCostData data;
        std::vector<std::string> errors;
        EXPECT_TRUE(MotorCostData::load(motor, data, errors));
        std::vector<int> prices;
        // k is the number of steps already taken, so prices[0] is the cost of the first one.
        for (int k = 0; k < data.levelUpNumber[static_cast<size_t>(property)]; ++k)
            prices.push_back(MotorCostData::stepPrice(data.levelUpCost[static_cast<size_t>(property)], k));
        return prices;
    }
};

TEST_F(GarageFixture, BuyingWithTooFewCoinsOpensTheStoreAndWithEnoughOwnsAndChoosesTheMotorcycle) {
    // One coin short of the price of 18000, the closest total that must still be turned down.
    giveCoins(17999);
    GarageDisplayUI& g = openGarage();
    EXPECT_EQ(g.displayMotorIndex, 0);
    EXPECT_FALSE(shown(g.buyMotorPic.get())) << "the first motorcycle is owned";
    showMotor(g, 1);
    EXPECT_TRUE(shown(g.buyMotorPic.get()));
    EXPECT_EQ(g.motorCostText->text(), "18000");
    tap(*g.buyMotorPic);
    ASSERT_TRUE(g.commonClickUI);
    EXPECT_TRUE(g.commonClickUI->isPurchase) << "too few coins: the store";
    ASSERT_TRUE(g.commonClickUI->storeUi);
    EXPECT_TRUE(g.commonClickUI->storeUi->isDisplay);
    EXPECT_FALSE(FileData::isMotorBuy(1));
    EXPECT_EQ(FileData::coinCount, 17999);
    // The arrow would lead to motorcycle 2 if the tap got through the store.
    tap(*g.rightMotorPic);
    EXPECT_EQ(g.displayMotorIndex, 1) << "nothing under the store responds";
    key(eng::Key::Escape);
    EXPECT_FALSE(g.commonClickUI->isPurchase);
    EXPECT_TRUE(g.isDisplay) << "Back closed the store, not the garage";

    // The garage still shows motorcycle 1, so the same button now buys it: 18500 less 18000 leaves
    // 500.
    giveCoins(18500);
    tap(*g.buyMotorPic);
    EXPECT_TRUE(FileData::isMotorBuy(1));
    EXPECT_EQ(FileData::usingMotor, 1) << "bought and chosen";
    EXPECT_EQ(FileData::coinCount, 500);
    EXPECT_EQ(g.commonClickUI->coinText->text(), "500");
    EXPECT_FALSE(shown(g.buyMotorPic.get()));
    EXPECT_FALSE(shown(g.motorCostText.get()));
}

TEST_F(GarageFixture, AMotorcycleNobodyOwnsIsNeverChosenAndItsButtonsDoNothing) {
    GarageDisplayUI& g = openGarage();
    showMotor(g, 3);
    EXPECT_EQ(FileData::usingMotor, 0);
    EXPECT_EQ(GameData::motorIndex, 0);
    EXPECT_EQ(g.motorCostText->text(), std::to_string(g.garageMotorLevelUp->motorBuyCost[3]));
    // Kept for two comparisons: the motorcycle that is not owned must still have this rotation
    // after half a second, and the chosen one must have turned away from it further down.
    const glm::quat still = g.motorObj->transform().rotation();
    runFor(0.5f);
    EXPECT_EQ(g.motorObj->transform().rotation(), still) << "only the chosen motorcycle turns";
    tap(*g.upgradePic);
    EXPECT_EQ(g.garageClickUi->state, GarageClickUI::GARAGE_PAGE);
    tap(*g.ok_nextPic);
    EXPECT_TRUE(g.isDisplay) << "confirm does nothing for it";
    // Index 4 is the last of the five motorcycles, and 0 the first; each end hides the arrow that
    // would lead past it.
    showMotor(g, 4);
    EXPECT_FALSE(shown(g.rightMotorPic.get())) << "no arrow past the last";
    showMotor(g, 0);
    EXPECT_FALSE(shown(g.leftMotorPic.get())) << "no arrow before the first";
    runFor(0.5f);
    EXPECT_NE(g.motorObj->transform().rotation(), still) << "the chosen one turns on its own";
    tap(*g.ok_nextPic);
    EXPECT_FALSE(g.isDisplay);
    EXPECT_EQ(menu()->state, MainUI::STATE::main) << "ok from the main menu goes back to it";
}

TEST_F(GarageFixture, UpgradeStepsCostWhatTheMotorDataFileSaysUpToTheLastStep) {
    // Owned before chosen, because a motorcycle that is not owned cannot become the one in use.
    own(2);
    FileData::chooseMotor(2);
    // Far more than all the steps cost, so it is the number of steps that stops the upgrades and
    // not the money.
    giveCoins(1000000);
    GarageDisplayUI& g = openGarage();
    ASSERT_EQ(g.displayMotorIndex, 2);
    tap(*g.upgradePic);
    ASSERT_EQ(g.garageClickUi->state, GarageClickUI::UPGRADE_PAGE);
    const std::vector<int> prices = stepPrices(2, 0);
    ASSERT_EQ(prices.size(), 6u);
    ClickButton& plus = *g.garageClickUi->levelUpButton[0];
    ClickButton& minus = *g.garageClickUi->levelUpButton[1];
    tap(plus);
    tap(plus);
    tap(minus);
    // Taps only build up a pending cost: two plus taps and one minus leave one step, priced at
    // prices[0]. Nothing is paid before ok.
    EXPECT_EQ(g.levelUpAllCost, prices[0]) << "two steps added and one taken back";
    // One step is already pending and the loop taps seven times, for k from 1 to 7: five taps
    // reach the sixth step and the last two must add nothing.
    for (size_t k = 1; k < prices.size() + 2; ++k) tap(plus);   // two taps past the last step
    const int all = std::accumulate(prices.begin(), prices.end(), 0);
    EXPECT_EQ(g.levelUpAllCost, all);
    EXPECT_EQ(g.levelProgessExtra[0], 6);
    EXPECT_EQ(g.levelUp[0]->texture(), g.levelUpPic[1]) << "the plus shows it can go no further";
    // The cost text and the bar run towards their new values over time, while levelUpAllCost is
    // right at once; they are read after the animation.
    runFor(0.6f);
    EXPECT_EQ(g.levelUpCostText->text(), std::to_string(all)) << "the count arrives";
    EXPECT_NEAR(g.nowLevelProgress[0], g.garageMotorLevelUp->getThisLevelAllPercent(0), 1e-4f) << "the bar reaches the maximum";
    // The first ok pays for the pending steps and stays on the upgrade page; the second one, with
    // nothing pending, leaves it.
    tap(*g.ok_nextPic);
    EXPECT_EQ(FileData::coinCount, 1000000 - all);
    EXPECT_EQ(FileData::motorProperty[2][0], 6);
    EXPECT_EQ(g.levelUpAllCost, 0);
    tap(plus);
    EXPECT_EQ(g.levelUpAllCost, 0) << "at its last step a plus does nothing";
    tap(*g.ok_nextPic);
    EXPECT_EQ(g.garageClickUi->state, GarageClickUI::GARAGE_PAGE) << "nothing pending: back to the garage page";
    EXPECT_EQ(FileData::coinCount, 1000000 - all);
}

TEST_F(GarageFixture, AnUpgradeBeyondTheCoinsOpensTheStoreAndStaysPending) {
    giveCoins(100);
    GarageDisplayUI& g = openGarage();
    tap(*g.upgradePic);
    // Button 2 is the plus of property 1, and two taps make the cost the sum of its first two
    // prices.
    tap(*g.garageClickUi->levelUpButton[2]);
    tap(*g.garageClickUi->levelUpButton[2]);
    const std::vector<int> prices = stepPrices(0, 1);
    const int cost = prices[0] + prices[1];
    ASSERT_EQ(g.levelUpAllCost, cost);
    // Guards the case itself: if the data files made two steps cost 100 or less, the store would
    // have no reason to open.
    ASSERT_GT(cost, 100);
    tap(*g.ok_nextPic);
    EXPECT_TRUE(g.commonClickUI->isPurchase);
    EXPECT_EQ(FileData::motorProperty[0][1], 0);
    EXPECT_EQ(FileData::coinCount, 100);
    key(eng::Key::Escape);
    EXPECT_EQ(g.levelUpAllCost, cost) << "still pending after the store";
    // Enough for the pending steps and 100 over, so the total ends where it began. The steps are
    // not tapped again; ok buys the ones kept from before.
    giveCoins(cost + 100);
    tap(*g.ok_nextPic);
    EXPECT_EQ(FileData::motorProperty[0][1], 2);
    EXPECT_EQ(FileData::coinCount, 100);
}

TEST_F(GarageFixture, OpenedFromTheMainMenuItShowsTheNewMotorcycleFirstAndClearsTheMark) {
    // Set before the menu opens, so that its garage button can show the mark.
    FileData::setGarageIsNew(3);
    openMenu();
    EXPECT_TRUE(shown(menu()->garageNew.get()));
    tap(*menu()->garageButton);
    EXPECT_EQ(menu()->garageDisplayUi->displayMotorIndex, 3);
    EXPECT_EQ(FileData::garageIsNew, 0);
    // Reads the save again: a mark cleared in memory alone would come back as 3 here.
    FileData::init();
    EXPECT_EQ(FileData::garageIsNew, 0) << "as saved";
}

TEST_F(GarageFixture, TheRaceIsRiddenOnTheChosenMotorcycleWithItsUpgradeSteps) {
    own(3);
    giveCoins(100000);
    GarageDisplayUI& g = openGarage();
    showMotor(g, 3);
    tap(*g.upgradePic);
    for (int k = 0; k < 3; ++k) tap(*g.garageClickUi->levelUpButton[0]);   // speed
    tap(*g.garageClickUi->levelUpButton[6]);                              // stability
    tap(*g.ok_nextPic);
    // The first exit goes from the upgrade page to the garage page, the second from there to the
    // main menu.
    tap(*g.exitPic);
    tap(*g.exitPic);
    ASSERT_EQ(menu()->state, MainUI::STATE::main);
    openLevels();
    openStartPage(0);
    tap(*loading()->nextButton);
    // The level's start page leads through the same garage page, where ok now goes on to the race
    // instead of back to the main menu.
    ASSERT_TRUE(runUntil([&] { return g.isDisplay; }, 0.5f));
    EXPECT_EQ(g.displayMotorIndex, 3) << "the chosen one";
    tap(*g.ok_nextPic);
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    runUntilReady();
    const Motor& motor = *controls().myMotor;
    EXPECT_EQ(motor.motorIndex, 3);
    // Three speed steps were bought and one of stability, which gives 3/7 and 1/7; property 1 was
    // not touched and stays at 0.
    EXPECT_FLOAT_EQ(motor.levelFraction(0), 3.f / 7.f);
    EXPECT_FLOAT_EQ(motor.levelFraction(1), 0.f);
    EXPECT_FLOAT_EQ(motor.levelFraction(3), 1.f / 7.f);
}

}  // namespace
