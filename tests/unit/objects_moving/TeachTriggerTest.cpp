/*
 * Checks that the trigger boxes built by CT_CheckPoint open the right tutorial lesson, once, and
 * under the right conditions. A test creates a marker object, has the trigger built there, puts
 * the motorcycle inside and ticks the scene. The trigger reaches the tutorial through
 * hub->teachUI, where LessonLog stands and appends the lesson's name to the shared list that the
 * tests compare.
 */
#include <functional>
#include <string>
#include <vector>

#include "MovingFixture.h"
#include "core/CT_CheckPoint.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Template.h"
#include "objects/BrakeTrigger.h"
#include "objects/HandleTrigger.h"
#include "objects/NitroTrigger.h"
#include "objects/TitlTrigger.h"
#include "screens/race/TeachUI.h"

using namespace eng;

namespace {

std::vector<std::string> lessonsOpened;

// The tutorial as the teaching triggers reach it: by its lesson operations.
class LessonLog : public TeachUI {
    RF_COMPONENT(LessonLog)
    RF_OPERATIONS(LessonLog, RF_OP(brakeStart), RF_OP(handleStart), RF_OP(titlStart), RF_OP(NitroStart))
public:
    // The recorded names must match the last column of kLessons, which the test compares as text.
    void brakeStart() { lessonsOpened.push_back("brakeStart"); }
    void handleStart() { lessonsOpened.push_back("handleStart"); }
    void titlStart() { lessonsOpened.push_back("titlStart"); }
    void NitroStart() { lessonsOpened.push_back("NitroStart"); }
};

class TeachTriggerTest : public MovingFixture {
protected:
    void SetUp() override {
        // The base goes first: it empties the scene and creates the hub that the lines below link
        // to.
        MovingFixture::SetUp();
        lessonsOpened.clear();
        hub->teachUI = &activeScene().createObject("TeachUI").addComponent<LessonLog>();
        checkPoints = &activeScene().createObject("CT_CheckPoint").addComponent<CT_CheckPoint>();
        checkPoints->controler = hub;
        hub->ct_checkPoint = checkPoints;
    }
    CT_CheckPoint* checkPoints = nullptr;
};

struct Lesson {
    const char* marker;
    void (CT_CheckPoint::*make)(const GameObject&, GameObject&);
    const char* opened;
};

const Lesson kLessons[] = {
    {"brakeTrigger", &CT_CheckPoint::createBrakeTrigger, "brakeStart"},
    {"handleTrigger", &CT_CheckPoint::createHandelTrigger, "handleStart"},
    {"titlTrigger", &CT_CheckPoint::createTitlTrigger, "titlStart"},
    {"notirTrigger", &CT_CheckPoint::createNitroTrigger, "NitroStart"},
};

}  // namespace

TEST_F(TeachTriggerTest, EachMarkerOpensItsLessonOnceTheRiderHasMoved) {
    // Markers stand 40 apart, at 20, 60, 100 and 140, so the motorcycle is inside one trigger at a
    // time.
    float z = 20.f;
    for (const Lesson& l : kLessons) {
        SCOPED_TRACE(l.marker);
        lessonsOpened.clear();
        GameObject& marker = activeScene().createObject(l.marker);
        marker.transform().setPosition({0.f, 0.f, z});
        std::invoke(l.make, *checkPoints, trigger->root(), marker);
        placeMotor({0.f, 0.5f, z});
        GameData::isStart = false;
        tick(5);   // inside, but the rider has not moved yet
        EXPECT_TRUE(lessonsOpened.empty());
        // The motorcycle is already inside and does not leave, so the trigger has to check the
        // start flag while it is occupied, not just on entry. Comparing the whole list also shows
        // that no other lesson opened.
        GameData::isStart = true;
        tick(1);
        EXPECT_EQ(lessonsOpened, std::vector<std::string>{l.opened});
        tick(10);   // fires once
        EXPECT_EQ(lessonsOpened.size(), 1u);
        z += 40.f;
    }
    ASSERT_TRUE(checkPoints->brakeTrigger && checkPoints->nirtoTrigger);
    EXPECT_FALSE(checkPoints->brakeTrigger->isUse);
    EXPECT_EQ(checkPoints->nirtoTrigger->checkPointTransform->name(), "notirTrigger");
}

TEST_F(TeachTriggerTest, NothingOpensAfterACrashOrForARiderWithoutTheMotorcycle) {
    GameObject& marker = activeScene().createObject("brakeTrigger");
    marker.transform().setPosition({0.f, 0.f, 30.f});
    checkPoints->createBrakeTrigger(trigger->root(), marker);
    // The ride counts as started, which leaves isFail as the one thing holding the lesson back.
    GameData::isStart = true;
    GameData::isFail = true;
    placeMotor({0.f, 0.5f, 30.f});
    tick(3);
    EXPECT_TRUE(lessonsOpened.empty());
    EXPECT_TRUE(checkPoints->brakeTrigger->isUse);   // still armed for when the ride goes on
    // Something that is not the motorcycle.
    GameData::isFail = false;
    // The trigger is still armed, so the motorcycle is moved 270 away before the next tick;
    // otherwise it would open the lesson itself and hide what the crate does.
    placeMotor({0.f, 0.5f, 300.f});
    GameObject& crate = block("crate", {0.f, 0.5f, 30.f});
    crate.addComponent<Rigidbody>().setUseGravity(false);
    tick(3);
    EXPECT_TRUE(lessonsOpened.empty());
}

TEST_F(TeachTriggerTest, ALevelWithoutTheTutorialStillDisarms) {
    // LessonLog stays in the scene, but the hub no longer points to it. The trigger must cope with
    // the null pointer and still be used up.
    hub->teachUI = nullptr;
    GameObject& marker = activeScene().createObject("titlTrigger");
    marker.transform().setPosition({0.f, 0.f, 30.f});
    checkPoints->createTitlTrigger(trigger->root(), marker);
    GameData::isStart = true;
    placeMotor({0.f, 0.5f, 30.f});
    tick(2);
    EXPECT_FALSE(checkPoints->titlTrigger->isUse);
}
