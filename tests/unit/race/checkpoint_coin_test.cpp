/*
 * Checks how a track's markers are sorted and numbered, how trigger columns are built on them, and
 * how a coin goes from touched to taken and comes back after a crash. Tests that need markers or
 * coins fill the track before startRace, which builds the race from it, and then call the trigger
 * handlers directly instead of driving into them. Results are read both from the scene objects and
 * from the static GamingStorageData. CheckPoints and Coins are two names for one fixture.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "core/CheckPointTrigger.h"
#include "objects/BrakeTrigger.h"
#include "objects/HandleTrigger.h"
#include "objects/NitroTrigger.h"
#include "objects/TitlTrigger.h"
#include "objects/TrafficLght.h"

namespace {

using CheckPoints = RaceFixture;
using Coins = RaceFixture;

// Sorting goes by rising z, and objects at equal z come out in the reverse of their insertion
// order. For z values 30, 10, 10 inserted as 0, 1, 2 the result is 2, 1, 0: the two at 10 come
// first, the later one leading.
TEST(CheckPointOrder, SortedAlongTheTrackWithEqualPlacesReversed) {
    eng::SceneManager::instance().resetForTests();
    struct Case {
        std::vector<float> z;
        std::vector<int> order;   // insertion index of each sorted place
    };
    for (const Case& c : {Case{{50, 20, 80}, {1, 0, 2}}, Case{{5, 5, 5}, {2, 1, 0}}, Case{{30, 10, 10}, {2, 1, 0}},
                          Case{{1}, {0}}, Case{{}, {}}}) {
        std::vector<eng::Ref<eng::GameObject>> list;
        // Raw pointers in insertion order, because positions cannot tell apart objects that stand
        // at the same z.
        std::vector<eng::GameObject*> made;
        for (float z : c.z) {
            eng::GameObject& go = eng::GameObject::create("sign");
            go.transform().setPosition({0.f, 0.f, z});
            made.push_back(&go);
            list.emplace_back(&go);
        }
        CT_CheckPoint::sortByZ(list);
        ASSERT_EQ(list.size(), c.order.size());
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].get(), made[static_cast<size_t>(c.order[i])]) << i;
    }
}

// compareCheckPoint gives the marker's index in the sorted list, so the one at 80 is number 2, and
// -1 for an object outside the list, such as the start.
TEST_F(CheckPoints, NumberedByPlaceAlongTheTrack) {
    track->checkPoints = {50.f, 20.f, 80.f};
    startRace();
    const auto& list = hub->ct_checkPoint->checkPointList;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->transform().position().z, 20.f);
    EXPECT_EQ(list[1]->transform().position().z, 50.f);
    EXPECT_EQ(list[2]->transform().position().z, 80.f);
    EXPECT_EQ(hub->ct_checkPoint->compareCheckPoint(*list[2]), 2);
    EXPECT_EQ(hub->ct_checkPoint->compareCheckPoint(*hub->ct_start->startTransform), -1);
}

TEST_F(CheckPoints, EachGetsALightAndATriggerColumn) {
    track->checkPoints = {30.f};
    startRace();
    eng::GameObject& marker = *hub->ct_checkPoint->checkPointList[0];
    CheckPointTrigger& trigger = *hub->ct_checkPoint->checkPointTrigger;
    EXPECT_EQ(trigger.gameObject().name(), "CT_CheckPoint_trigger");
    EXPECT_EQ(trigger.transform().parent(), &marker.transform());
    EXPECT_EQ(trigger.transform().position(), glm::vec3(0.f, 0.f, 30.f));
    EXPECT_EQ(trigger.transform().localScale().y, 200.f);
    EXPECT_EQ(trigger.checkPointTransform.get(), &marker);
    EXPECT_EQ(trigger.ct_game.get(), game);
    eng::GameObject& light = *hub->ct_checkPoint->directiveObj;
    EXPECT_EQ(trigger.displayObj.get(), &light);
    EXPECT_EQ(light.transform().parent(), &marker.transform());
    EXPECT_NE(light.getComponent<TrafficLght>(), nullptr);
}

TEST_F(CheckPoints, TriggerColumnsSpanTheirBounds) {
    startRace();
    struct Case {
        float min, max, height, centre;
    };
    // Height is max minus min, and the box moves up by their mean: bounds 0 and 10 give a height
    // of 10 and a centre 5 above the base, so y is 2 + 5 = 7. The old y scale of 60 is replaced
    // while x and z keep theirs.
    for (Case c : {Case{-100, 100, 200, 0}, Case{-15, 15, 30, 0}, Case{0, 10, 10, 5}}) {
        eng::GameObject& box = eng::activeScene().createObject("box");
        box.transform().setLocalScale({10.f, 60.f, 1.f});
        auto& t = box.addComponent<CheckPointTrigger>();
        t.createTrigger({1.f, 2.f, 3.f}, c.min, c.max);
        EXPECT_EQ(box.transform().localScale(), glm::vec3(10.f, c.height, 1.f));
        EXPECT_EQ(box.transform().position(), glm::vec3(1.f, 2.f + c.centre, 3.f));
    }
}

TEST_F(CheckPoints, TeachingMarkersGetTheirTriggers) {
    startRace();
    eng::GameObject& anchor = eng::activeScene().createObject("brakeTrigger");
    anchor.transform().setPosition({0.f, 0.f, 12.f});
    eng::GameObject& tmpl = *track->triggerTemplate;
    CT_CheckPoint& cps = *hub->ct_checkPoint;
    cps.createBrakeTrigger(tmpl, anchor);
    cps.createHandelTrigger(tmpl, anchor);
    cps.createTitlTrigger(tmpl, anchor);
    cps.createNitroTrigger(tmpl, anchor);
    struct Made {
        BaseTrigger* trigger;
        const char* name;
    };
    for (Made m : {Made{cps.brakeTrigger.get(), "brake_trigger"}, Made{cps.handleTrigger.get(), "handle_trigger"},
                   Made{cps.titlTrigger.get(), "titl_trigger"}, Made{cps.nirtoTrigger.get(), "nitro_trigger"}}) {
        // Stops here on a null trigger, as the checks below dereference it.
        ASSERT_NE(m.trigger, nullptr) << m.name;
        EXPECT_EQ(m.trigger->gameObject().name(), m.name);
        EXPECT_EQ(m.trigger->transform().parent(), &anchor.transform());
        EXPECT_EQ(m.trigger->transform().localScale().y, 200.f);
        EXPECT_EQ(m.trigger->ct_game.get(), game);
    }
    EXPECT_EQ(cps.brakeTrigger->checkPointTransform.get(), &anchor);
}

TEST_F(Coins, FreshStartNumbersTheCoinsAndTakesNone) {
    // Listed out of order on purpose: the index follows z, so the coin at 10, listed second,
    // becomes coin 0.
    track->coins = {40.f, 10.f, 25.f};
    startRace();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(coin(i)->index, i);
        EXPECT_FALSE(coin(i)->isDie);
    }
    EXPECT_EQ(coin(0)->transform().position().z, 10.f);
    EXPECT_EQ(GamingStorageData::checkPointPickUpCoin, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(GamingStorageData::pickUpCoin, (std::vector<bool>{false, false, false}));
}

// A touch sets isReach and raises the count at once; the next frame sets isDie and swaps the gold
// for the particle. Because of that gap, a second touch before the frame must not count again.
TEST_F(Coins, TouchedByTheMotorcycleOrTheRiderAndTakenTheFrameAfter) {
    track->coins = {10.f, 20.f, 30.f};
    startRace();
    runUntilReady();
    coin(0)->onTriggerEnter(*motorPart);
    coin(1)->onTriggerEnter(*riderPart);
    EXPECT_EQ(GamingStorageData::getCoinCount, 2);
    EXPECT_TRUE(coin(0)->isReach);
    EXPECT_FALSE(coin(0)->isDie) << "taken on the next frame";
    coin(0)->onTriggerEnter(*motorPart);
    EXPECT_EQ(GamingStorageData::getCoinCount, 2) << "a coin counts once";
    frame();
    for (int i : {0, 1}) {
        EXPECT_TRUE(coin(i)->isDie);
        EXPECT_FALSE(coin(i)->gold->activeSelf());
        EXPECT_TRUE(coin(i)->particle->activeSelf());
    }
    EXPECT_EQ(GamingStorageData::pickUpCoin, (std::vector<bool>{true, true, false}));

    eng::GameObject& other = eng::activeScene().createObject("rock");   // the "Default" layer
    coin(2)->onTriggerEnter(other.addComponent<StandInCollider>());
    EXPECT_FALSE(coin(2)->isReach);
}

TEST_F(Coins, NoCoinAfterTheGoalOrACrash) {
    track->coins = {10.f};
    for (bool crash : {false, true}) {
        // Rebuilds the fixture by hand so that the flag set in the goal pass does not carry over
        // into the crash pass.
        TearDown();
        SetUp();
        track->coins = {10.f};
        startRace();
        runUntilReady();
        (crash ? GameData::isFail : GameData::isOver) = true;
        coin(0)->onTriggerEnter(*motorPart);
        EXPECT_EQ(GamingStorageData::getCoinCount, 0);
    }
}

TEST_F(Coins, CrashBringsBackTheCoinsTakenAfterTheSnapshot) {
    track->coins = {10.f, 20.f, 30.f, 60.f};
    track->checkPoints = {40.f};
    startRace();
    runUntilReady();
    // Checkpoints are ignored until the rider has moved, so without this the snapshot below would
    // not be taken.
    riderMoves();
    coin(0)->onTriggerEnter(*motorPart);
    frame();
    hub->ct_checkPoint->checkPointTrigger->onTriggerStay(*motorPart);
    coin(3)->onTriggerEnter(*motorPart);
    frame();
    EXPECT_EQ(GamingStorageData::getCoinCount, 2);
    GameData::isFail = true;
    runFor(1.f);
    // Resumes from the snapshot taken after coin 0 and before coin 3: the count falls from 2 to 1
    // and coin 3 is back in place.
    restartInScene(1);
    EXPECT_TRUE(coin(0)->isDie);
    EXPECT_FALSE(coin(0)->gold->activeSelf());
    for (int i : {1, 2, 3}) EXPECT_FALSE(coin(i)->isDie) << i;
    EXPECT_EQ(GamingStorageData::getCoinCount, 1);
    EXPECT_EQ(GamingStorageData::pickUpCoin, (std::vector<bool>{true, false, false, false}));
}

// The crash comes between the touch and the frame that would take the coin: the gold disappears
// all the same, but the coin is not marked as taken.
TEST_F(Coins, TouchedCoinIsHiddenWhenTheRaceFailsBeforeItIsTaken) {
    track->coins = {10.f};
    startRace();
    runUntilReady();
    coin(0)->onTriggerEnter(*motorPart);
    GameData::isFail = true;
    frame();
    EXPECT_FALSE(coin(0)->isDie);
    EXPECT_FALSE(coin(0)->gold->activeSelf());
}

}  // namespace
