// The results screen in the real race scene: the reward list of a race ridden to the goal, its
// credit (once, at the goal, before anything is shown), the count-up, the last page and where
// its buttons lead, and a kill of the game in the middle of the count-up.
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "MenuFixture.h"
#include "core/CT_Result.h"
#include "core/Func.h"
#include "screens/race/ResultClickUI.h"
#include "screens/race/ResultDisplayUI.h"
#include "screens/race/RewardRows.h"

namespace {

using STATE = ResultClickUI::STATE;

// Checks what a finished race pays and how the results screen shows it. Some tests ride a track
// with three coins to the goal and step through the screen's states; others set the race's
// counters by hand and read RewardRows directly. The last one kills a forked game during the
// count-up and reads its save. The race counters and level indices are globals, so each test sets
// those it depends on first.
struct Results : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        track->coins = {10.f, 20.f, 40.f};
    }
    // Both accessors ask the hub again at each call, so they stay right after another level has
    // been loaded; a kept reference would not follow.
    ResultDisplayUI& display() { return *hub()->resultDisplayUI; }
    ResultClickUI& click() { return *hub()->resultClickUI; }
    int rowAmount(const std::string& reason) {
        for (const auto& row : display().accountList)
            if (row && row->destribe->text() == reason) return std::stoi(row->text->text());
        // -1 tells a missing row from one that pays 0, such as the daily bonus without a bonus.
        return -1;
    }
};

TEST_F(Results, TheGoalCreditsTheRewardTablesOnceAndTheCountUpShowsWhatWasCredited) {
    // The three cases are different levels, so each ride is a first finish and earns both records.
    // On big map 2 the factor is (2 + 1)² = 9, which makes the perfect game worth 40 × 9 = 360.
    struct Case {
        int big, small;
        int tableFactor;   ///< (big map + 1)²
    } cases[] = {{0, 0, 1}, {0, 7, 1}, {2, 3, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.big << "-" << c.small);
        // The previous case's race is left at once, before the level indices and counters it uses
        // are changed under it.
        eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
        GameData::bigMapIndex = c.big;
        GameData::smallMapIndex = c.small;
        GamingStorageData::reset();
        FileData::coinCount = 1000;
        // Saved as well as set, so that the value in memory and the stored one both start at 1000
        // and can be compared after the goal.
        FileData::saveCoin();
        rideToTheGoal();
        // Credited at the goal, in the same commit as the stars.
        const int earned = display().earnAllCoinCount;
        EXPECT_EQ(FileData::coinCount, 1000 + earned);
        EXPECT_EQ(eng::PlayerPrefs::current().getInt("coinCount", -1), 1000 + earned);
        EXPECT_FALSE(shown(display().resultAllGui.get())) << "nothing shown for 2.5 s";
        // The rows the tables give for this ride: a perfect game, all three coins, finishing,
        // the first star, two records (first finish), the daily bonus of 0.
        EXPECT_EQ(rowAmount("Pecfect game"), 40 * c.tableFactor);
        // Two sums in one row: the table's bonus for the full set, and the price of each of the
        // three coins.
        EXPECT_EQ(rowAmount("All coins picked"), 20 * c.tableFactor + 3 * Func::getCoinCount());
        EXPECT_EQ(rowAmount("Complete this level"), Func::getCompleteLevel());
        EXPECT_EQ(rowAmount("Star award"), hub()->ct_result->getStarCount * Func::getStarCoin());
        EXPECT_EQ(rowAmount("No Nitro-used"), 10 * c.tableFactor);
        EXPECT_EQ(rowAmount("Daily bonus : +0%"), 0);
        int rows = 0;
        for (const auto& row : display().accountList) rows += std::stoi(row->text->text());
        // The two record bonuses are part of the credit but have no row in the list, so they are
        // added to the sum by hand.
        EXPECT_EQ(earned, rows + 2 * RewardRows::RECORD_BONUS) << "the rows and the two first-finish records";

        ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::accountListDisplaying; }, 3.f));
        EXPECT_TRUE(shown(display().resultAllGui.get()));
        ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::accountListShow; }, 15.f));
        EXPECT_EQ(display().crashEarned->text(), std::to_string(earned)) << "the count-up ends on the credit";
        EXPECT_TRUE(shown(display().timeSpendRecordGui.get()));
        // Checked again after the count-up and once more on the last page, because a second credit
        // at either step would show only in the balance.
        EXPECT_EQ(FileData::coinCount, 1000 + earned) << "the count-up credits nothing more";
        tap(*click().accountNextButton);
        ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::lastUIShow; }, 3.f));
        EXPECT_EQ(display().levelDisplayText->text(), "Level " + std::to_string(GameData::levelNumber()) + " :");
        EXPECT_EQ(display().stars[0]->texture(), display().starPic[1]) << "the first star, just earned";
        EXPECT_EQ(FileData::coinCount, 1000 + earned);
    }
}

TEST_F(Results, TheTeachingLevelPaysItsCoinsAtFiftyWithoutTheCompletionRow) {
    GameData::bigMapIndex = 0;
    GameData::smallMapIndex = GameData::TEACH_SMALL_MAP;
    GameData::isTeach = true;
    // The price per coin depends on the level set above; the amount of 100 expected below is two
    // coins at this 50.
    ASSERT_EQ(Func::getCoinCount(), 50);
    // Two coins of three, so the row must name the number picked and not the full set.
    GamingStorageData::checkPointPickUpCoin = {true, true, false};
    GamingStorageData::checkPointGetCoinCount = 2;
    GamingStorageData::checkPointUseFlamePushTime = 3.f;
    const std::vector<RewardRow> rows = RewardRows::make(4, 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[1].reason, "Coins picked : 2");
    EXPECT_EQ(rows[1].amount, 100);
    for (const RewardRow& r : rows) EXPECT_NE(r.reason, "Complete this level");
    // The flag is global and would turn later tests into teaching levels if it stayed set.
    GameData::isTeach = false;
}

TEST_F(Results, RewardRowsFollowTheirThresholds) {
    // The values lie on both sides of the steps: 4 s of nitro earns no time row, 6 s earns the 5 s
    // row and 11 s the 10 s row. For the flip and nitro columns nullptr means that no row is
    // demanded, not that its absence is tested.
    struct Case {
        int retries, frontFlips;
        float nitro;
        float bonus;
        const char* durability;   ///< nullptr: none
        const char* flipTotal;
        const char* nitroRow;
    } cases[] = {
        {0, 2, 0.f, 0.f, "Pecfect game", nullptr, "No Nitro-used"},
        {1, 3, 4.f, 0.f, "Durability remains : 85%", "Total frontflips : 3", nullptr},
        {2, 5, 6.f, 0.f, "Durability remains : 50%", "Total frontflips : 5", "Total Nitro time : 5s"},
        {6, 8, 11.f, 0.1f, nullptr, "Total frontflips : 8", "Total Nitro time : 10s"},
    };
    for (const Case& c : cases) {
        GamingStorageData::reset();
        GamingStorageData::retryCount = c.retries;
        GamingStorageData::checkPointForwardRotationCount = c.frontFlips;
        GamingStorageData::checkPointUseFlamePushTime = c.nitro;
        GameData::addBounds = c.bonus;
        const std::vector<RewardRow> rows = RewardRows::make(10, 0);
        auto has = [&](const char* reason) {
            return std::any_of(rows.begin(), rows.end(), [&](const RewardRow& r) { return r.reason == reason; });
        };
        if (c.durability) {
            EXPECT_TRUE(has(c.durability)) << c.retries;
        }
        // Of the three durability rows only the expected one may appear; with nullptr, as after
        // six retries, none may.
        for (const char* r : {"Pecfect game", "Durability remains : 85%", "Durability remains : 50%"}) {
            if (!c.durability || std::string(r) != c.durability) {
                EXPECT_FALSE(has(r)) << c.retries << " " << r;
            }
        }
        if (c.flipTotal) {
            EXPECT_TRUE(has(c.flipTotal)) << c.frontFlips;
        }
        if (c.nitroRow) {
            EXPECT_TRUE(has(c.nitroRow)) << c.nitro;
        }
        EXPECT_FALSE(has("No Nitro-used") && c.nitro > 0.f);
        int sum = 0;
        // The last row is the daily bonus, which is reckoned from all the rows before it, so the
        // sum stops one short.
        for (size_t i = 0; i + 1 < rows.size(); ++i) sum += rows[i].amount;
        // The cast drops the fraction: a sum of 105 with a bonus of 0.1 would give 10.
        EXPECT_EQ(rows.back().amount, static_cast<int>(static_cast<float>(sum) * c.bonus));
        EXPECT_EQ(rows.back().reason, std::string("Daily bonus : +") + (c.bonus > 0.f ? "10" : "0") + "%");
    }
    // The bonus is a global too and must not reach the tests that follow.
    GameData::addBounds = 0.f;
}

TEST_F(Results, NextGoesOnToTheNextLevelRetryRidesAgainAndMenuLeaves) {
    GameData::bigMapIndex = 0;
    GameData::smallMapIndex = 2;
    rideToTheGoal();
    ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::accountListDisplaying; }, 3.f));
    tap(*click().accountNextButton);   // skips the count-up
    ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::accountListShow; }, 5.f));
    // A skipped count-up must still end on the full credit, not on the number reached when it was
    // cut short.
    EXPECT_EQ(display().crashEarned->text(), std::to_string(display().earnAllCoinCount));
    tap(*click().accountNextButton);
    ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::lastUIShow; }, 3.f));
    tap(*click().nextButton);
    EXPECT_EQ(GameData::smallMapIndex, 3);
    ASSERT_TRUE(runUntil([&] { return hub()->ct_getReady->isStart; }, 4.f)) << "the next level's countdown";
    EXPECT_FALSE(GameData::isOver);
    EXPECT_FALSE(shown(display().resultAllGui.get()));

    // The second race goes through the same states by keyboard, then leaves by the menu button
    // instead of going on.
    controls().command.acc = true;
    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 60.f));
    ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::accountListDisplaying; }, 3.f));
    key(eng::Key::Enter);   // the focus frame's first button: continue (skip)
    key(eng::Key::Enter);
    ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::accountListShow; }, 5.f));
    key(eng::Key::Enter);
    ASSERT_TRUE(runUntil([&] { return click().resultState == STATE::lastUIShow; }, 3.f));
    tap(*click().menuButton);
    ASSERT_TRUE(runUntil([&] { return scene() == ApplicationLevel::CHOOSE_LEVEL; }, 3.f));
    EXPECT_TRUE(GameData::isToLevel);
}

TEST_F(Results, AKillDuringTheCountUpNeitherLosesNorDoublesTheCredit) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path dir = fs::path(::testing::TempDir()) / ("results_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path earnedFile = dir / "earned";
    // The child rides to the goal on its own save and is killed in the middle of the count-up.
    eng::PlayerPrefs::setCurrent(nullptr);
    // The child inherits the loaded fixture but plays on its own save, so its death leaves the
    // parent's test state as it was.
    pid_t child = fork();
    if (child == 0) {
        eng::PlayerPrefs own(dir);
        eng::PlayerPrefs::setCurrent(&own);
        FileData::init();
        FileData::coinCount = 300;
        FileData::saveCoin();
        rideToTheGoal();
        // `_exit` ends the child without running the test framework's remaining code a second
        // time; the parent reports the 2 as a failed wait.
        if (!runUntil([&] { return click().resultState == STATE::accountListDisplaying && display().earnCount >= 2; }, 6.f)) _exit(2);
        std::FILE* f = std::fopen(earnedFile.c_str(), "w");
        std::fprintf(f, "%d %d\n", display().earnAllCoinCount, display().shownEarned());
        // Closed before the kill, because numbers still in the stream's buffer would be lost with
        // the process.
        std::fclose(f);
        // SIGKILL cannot be caught, so no destructor or late save runs; only what was already
        // stored can be found afterwards.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_GT(child, 0);
    waitpid(child, &status, 0);
    // Only a child that got as far as the kill counts; one that left with an exit code never
    // reached the count-up.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    int earned = -1, shownThen = -1;
    std::FILE* f = std::fopen(earnedFile.c_str(), "r");
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fscanf(f, "%d %d", &earned, &shownThen), 2);
    std::fclose(f);
    EXPECT_GT(earned, 0);
    EXPECT_LT(shownThen, earned) << "killed while the count was still going";
    // Opened afresh on the child's folder, so the values come from what the child stored and not
    // from this process.
    eng::PlayerPrefs after(dir);
    // A lost credit would leave 300, a doubled one 300 + 2 × earned, and one tied to the display
    // 300 + shownThen.
    EXPECT_EQ(after.getInt("coinCount", -1), 300 + earned) << "credited once, whatever was shown";
    EXPECT_GE(after.getInt("starCount", -1), 1) << "with the race's stars";
    fs::remove_all(dir);
}

}  // namespace
