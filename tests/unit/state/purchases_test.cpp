// What coins buy: enough coins buy, too few change nothing; each purchase is one commit, so a
// kill just before it keeps the coins and withholds the goods, and a kill never leaves the
// coins gone with nothing granted. The limited offer's dates on a clock the test sets.
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "core/AdjustData.h"
#include "core/GameData.h"
#include "progress/OfferClock.h"
#include "progress/Purchases.h"

namespace {

// Puts the offer's clock under the test's control. The hook captures this fixture, so TearDown
// clears it; left in place, it would point into a destroyed object when the next test runs.
struct PurchasesTest : SaveFixture {
    std::time_t clock = 1'800'000'000;   // a fixed local moment
    void SetUp() override {
        SaveFixture::SetUp();
        OfferClock::now = [this] { return clock; };
    }
    void TearDown() override {
        OfferClock::now = nullptr;
        eng::PlayerPrefs::beforeCommit = nullptr;
        SaveFixture::TearDown();
    }
    // Sets the balance rather than adding to it, and saves it, so a later FileData::init() reads
    // the same number back.
    static void giveCoins(int coins) {
        FileData::coinCount = coins;
        FileData::saveCoin();
    }
};

TEST_F(PurchasesTest, AMotorcycleIsBoughtWithEnoughCoinsAndOnlyOnce) {
    struct Case {
        int coins, price;
        bool bought;
        int coinsAfter;
    };
    // The price itself is enough (18000 - 18000 leaves 0), while one coin less buys nothing and
    // leaves all 17999.
    for (const Case c : {Case{18000, 18000, true, 0}, Case{20000, 18000, true, 2000}, Case{17999, 18000, false, 17999}}) {
        SCOPED_TRACE(c.coins);
        // haveMotor is a bit mask, and 1 means only motorcycle 0 is owned. Each round has to start
        // from there, in the save as well: the last case expects motorcycle 1 unowned after
        // init(), though the two before it bought it.
        FileData::haveMotor = 1;
        FileData::getMotor(0);
        giveCoins(c.coins);
        EXPECT_EQ(Purchases::buyMotor(1, c.price), c.bought);
        EXPECT_EQ(FileData::coinCount, c.coinsAfter);
        EXPECT_EQ(FileData::isMotorBuy(1), c.bought);
        // Reloads the statics from the store, so the two checks below see what was written and not
        // what buyMotor left in memory.
        FileData::init();
        EXPECT_EQ(FileData::coinCount, c.coinsAfter) << "as saved";
        EXPECT_EQ(FileData::isMotorBuy(1), c.bought) << "as saved";
    }
    // The last case left motorcycle 1 unowned, so this first purchase goes through. 50000 - 18000
    // is 32000, and the refused second one must not take that down to 14000.
    giveCoins(50000);
    ASSERT_TRUE(Purchases::buyMotor(1, 18000));
    EXPECT_FALSE(Purchases::buyMotor(1, 18000)) << "an owned motorcycle is not sold again";
    EXPECT_EQ(FileData::coinCount, 32000);
}

TEST_F(PurchasesTest, AnUpgradeAddsItsStepsForItsCostAndTooFewCoinsAddNothing) {
    // Motorcycle 2 is both owned and chosen, because the levels in GameData checked below are
    // those of the chosen one.
    FileData::getMotor(2);
    FileData::chooseMotor(2);
    giveCoins(100);
    EXPECT_FALSE(Purchases::payUpgrade(2, {2, 0, 1, 0, 0}, 300));
    EXPECT_EQ(FileData::motorProperty[2], (std::array<int, 5>{0, 0, 0, 0, 0}));
    giveCoins(5000);
    // The list holds steps for each of the five properties: two on index 0, seen as
    // motorSpeedLevel, and one on index 2, seen as motorFixbleLevel. 5000 - 3100 leaves 1900.
    EXPECT_TRUE(Purchases::payUpgrade(2, {2, 0, 1, 0, 0}, 3100));
    EXPECT_EQ(FileData::coinCount, 1900);
    EXPECT_EQ(GameData::motorSpeedLevel, 2) << "the chosen motorcycle's levels reach the race state";
    EXPECT_EQ(GameData::motorFixbleLevel, 1);
    FileData::init();
    EXPECT_EQ(FileData::motorProperty[2], (std::array<int, 5>{2, 0, 1, 0, 0}));
}

TEST_F(PurchasesTest, APaidPackCreditsItsCoinsAndAllButTheSmallestSwitchAdvertsOff) {
    struct Case {
        int pack, coins, adFree;
    };
    for (const Case c : {Case{0, 14000, 0}, Case{1, 36400, 1}, Case{5, 980000, 1}}) {
        SCOPED_TRACE(c.pack);
        giveCoins(0);
        // Cleared in memory and in the store, because init() below reads the stored value.
        // Otherwise the 1 saved by pack 1 would let pack 5 pass without setting anything.
        FileData::adFree = 0;
        store->setInt(FileData::ADFREE, 0);
        Purchases::creditPack(c.pack);
        FileData::init();
        EXPECT_EQ(FileData::coinCount, c.coins);
        EXPECT_EQ(FileData::adFree, c.adFree);
    }
}

// Each purchase in a child killed just before its commit, then in one that is let through.
TEST_F(PurchasesTest, AKillAtAnyMomentLosesNeitherTheCoinsNorWhatTheyBought) {
    // The saved values that the three purchases could touch, compared as a whole, so a
    // half-written purchase shows in whichever field it changed.
    struct Save {
        int coins, owned, speedSteps, adFree;
        std::string offerEnd;
        bool operator==(const Save&) const = default;
    };
    // Opens the save anew on each call, so the values come from the file and not from the parent's
    // statics. The key motorProperty20 is motorcycle 2, property 0.
    auto read = [&] {
        eng::PlayerPrefs p = reopen();
        return Save{p.getInt("coinCount"), p.getInt("haveMotor", 1), p.getInt("motorProperty20"), p.getInt("adFree"),
                    p.getString("loadingTime", "-10")};
    };
    FileData::getMotor(2);
    giveCoins(100000);
    FileData::loadingTime = OfferClock::format(clock + 3 * OfferClock::DAY);
    FileData::saveLoadTime();
    struct Buy {
        const char* what;
        std::function<bool()> run;
    };
    const Buy buys[] = {
        {"motorcycle", [] { return Purchases::buyMotor(3, 60000); }},
        {"upgrade", [] { return Purchases::payUpgrade(2, {1, 0, 0, 0, 0}, 900); }},
        {"pack", [] { Purchases::creditPack(2); return true; }},
    };
    // Detached before the store is destroyed, so that nothing reaches it through the current
    // pointer.
    eng::PlayerPrefs::setCurrent(nullptr);
    store.reset();   // from here on the children own the save, one at a time
    for (const Buy& b : buys) {
        SCOPED_TRACE(b.what);
        // Taken afresh each round, since the purchases let through pile up in the same save.
        const Save before = read();
        int status = inChild([&] {
            // The hook ends the child at the moment of the commit, and _exit runs no destructors
            // that could still write something. Status 9 therefore proves that a commit was about
            // to happen, and 1 that none was tried.
            eng::PlayerPrefs::beforeCommit = [] { _exit(9); };
            b.run();
            _exit(1);   // nothing was committed at all
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 9);
        EXPECT_EQ(read(), before) << "killed before its commit: nothing of it";
        // The same purchase again, now allowed to finish. Two commits would leave a gap in which a
        // kill could part the coins from the goods, so any count but one exits with 2.
        status = inChild([&] {
            int commits = 0;
            eng::PlayerPrefs::beforeCommit = [&] { ++commits; };
            const bool ok = b.run();
            _exit(ok && commits == 1 ? 0 : 2);
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "bought in exactly one commit";
        EXPECT_NE(read(), before);
    }
    const Save after = read();
    // That is 123100 coins. The mask 0b1101 has bits 0, 2 and 3 set: the first motorcycle, the one
    // granted above and the one bought.
    EXPECT_EQ(after.coins, 100000 - 60000 - 900 + 84000);
    EXPECT_EQ(after.owned, 0b1101);
    EXPECT_EQ(after.speedSteps, 1);
    EXPECT_EQ(after.adFree, 1);
}

TEST_F(PurchasesTest, TheOfferStartsAtTheFirstCheckRunsThreeDaysAndThenIsOver) {
    ASSERT_EQ(FileData::loadingTime, FileData::LOADING_TIME_NOT_STARTED);
    // checkLimit is more than a query: the first call starts the offer and saves its end, which
    // the reload below confirms.
    EXPECT_TRUE(OfferClock::checkLimit());
    const std::optional<std::time_t> end = OfferClock::endMoment();
    ASSERT_TRUE(end);
    EXPECT_EQ(*end - clock, AdjustData::limitDay * OfferClock::DAY);
    FileData::init();
    EXPECT_EQ(OfferClock::endMoment(), end) << "the start is saved";
    // The clock now equals the end exactly, and the limit includes that second; one more second
    // ends the offer.
    clock += 3 * OfferClock::DAY;
    EXPECT_TRUE(OfferClock::checkLimit()) << "the last second still counts";
    clock += 1;
    EXPECT_FALSE(OfferClock::checkLimit());
    EXPECT_EQ(OfferClock::endMoment(), end) << "a later check does not start it again";
}

TEST_F(PurchasesTest, TheOfferBoughtIsOverForGoodEvenWithTheClockSetBack) {
    giveCoins(Purchases::OFFER_PRICE - 1);
    ASSERT_TRUE(OfferClock::checkLimit());
    EXPECT_FALSE(Purchases::buyOffer()) << "too few coins";
    EXPECT_FALSE(FileData::isMotorBuy(2));
    giveCoins(Purchases::OFFER_PRICE + 5);
    EXPECT_TRUE(Purchases::buyOffer());
    EXPECT_EQ(FileData::coinCount, 5);
    EXPECT_TRUE(FileData::isMotorBuy(2));
    EXPECT_EQ(FileData::usingMotor, 2);
    EXPECT_EQ(GameData::motorIndex, 2);
    EXPECT_FALSE(OfferClock::checkLimit());
    // Ten days is longer than the offer's three-day run, so an end that had only just passed would
    // lie ahead again. The offer has to stay over all the same.
    clock -= 10 * OfferClock::DAY;   // the player turns the clock back
    EXPECT_FALSE(OfferClock::checkLimit());
    giveCoins(Purchases::OFFER_PRICE);
    EXPECT_FALSE(Purchases::buyOffer()) << "never sold twice";
    EXPECT_EQ(FileData::coinCount, Purchases::OFFER_PRICE);
}

TEST_F(PurchasesTest, BuyingTheOffersMotorcycleInTheGarageEndsTheOffer) {
    ASSERT_TRUE(OfferClock::checkLimit());
    giveCoins(60000);
    EXPECT_TRUE(Purchases::buyMotor(Purchases::OFFER_MOTOR, 60000));
    // The end was clock + 3 days and moves back 4, to one day ago. Moving it by limitDay alone
    // would put it at the current second, which still counts as running.
    EXPECT_EQ(*OfferClock::endMoment(), clock + (3 - 4) * OfferClock::DAY) << "moved limitDay + 1 days earlier";
    EXPECT_FALSE(OfferClock::checkLimit());
}

TEST(OfferCountdown, ReadsHoursMinutesSecondsWithTheHoursCappedAt99) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // Hours are not split into days: 26 hours stay 26, and five days, 120 hours, stop at 99.
    for (const Case c : {Case{26 * 3600 + 3 * 60 + 4, "26:03:04"}, Case{5LL * 24 * 3600, "99:00:00"},
                         Case{3599, "00:59:59"}, Case{0, "00:00:00"}})
        EXPECT_EQ(OfferClock::leftText(c.seconds), c.text) << c.seconds;
}

TEST(OfferDates, TextThatIsNoMomentIsRefused) {
    const std::time_t t = 1'800'000'000;
    EXPECT_EQ(OfferClock::parse(OfferClock::format(t)), t);
    // A date without a time and a full moment with one character after it are both refused, so the
    // text must match from start to end.
    for (const char* bad : {"-10", "", "2027-01-15", "2027-01-15 10:00:00x", "yesterday"})
        EXPECT_FALSE(OfferClock::parse(bad)) << bad;
}

}  // namespace
