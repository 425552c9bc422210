// The teaching level ridden to its goal by a new player, once by touches and once by keys
// (TutorialRide.h): every lesson and explanation appears, holds the race and advances only on its
// own control.
#include "TutorialRide.h"

namespace {

using namespace tutorial_ride;

TEST_F(TutorialRide, TouchesFollowEveryLessonToTheGoal) {
    Fingers fingers(*this);
    const std::set<STATE> seen = rideThrough(*this, fingers, false);
    EXPECT_EQ(seen, kEveryLesson);
    EXPECT_TRUE(GameData::isOver) << "the goal reached in step " << static_cast<int>(teach().myState);
    EXPECT_EQ(teach().myState, STATE::HandleToResult);
}

TEST_F(TutorialRide, KeysFollowEveryLessonToTheGoal) {
    Keys keys(*this);
    const std::set<STATE> seen = rideThrough(*this, keys, true);
    EXPECT_EQ(seen, kEveryLesson);
    EXPECT_TRUE(GameData::isOver) << "the goal reached in step " << static_cast<int>(teach().myState);
}

TEST_F(TutorialRide, APlayerASecondSlowToRideOnAfterEachLessonStillGetsThrough) {
    Fingers fingers(*this);
    const std::set<STATE> seen = rideThrough(*this, fingers, false, {}, 1.0f);
    EXPECT_EQ(seen, kEveryLesson);
    EXPECT_TRUE(GameData::isOver) << "the goal reached in step " << static_cast<int>(teach().myState);
}

}  // namespace
