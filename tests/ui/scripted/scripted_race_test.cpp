// One race through the real race scene and its real screen, ridden only by synthetic touches on
// the on-screen buttons: throttle held, a lean, nitro, pause and resume, to the goal.
#include <memory>

#include "../ScriptedInput.h"
#include "SimRace.h"
#include "core/CT_CheckPoint.h"
#include "core/CT_End.h"
#include "core/CT_Start.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "screens/race/GamingClickUI.h"
#include "screens/race/GamingDisplayUI.h"
#include "screens/race/RaceLayout.h"
#include "ui/ClickButton.h"
#include "ui/ScreenScale.h"

namespace {

using eng::Input;

// A test track that also hands the level's layout to the progress road, as the level builder does.
class RoadTrack : public TestTrack {
public:
    // The base build has to run first, because the positions handed on below are read from the
    // hub's start, checkpoint, coin and end objects.
    void build(Controler& hub) override {
        TestTrack::build(hub);
        // Copies positions in list order; an empty list gives an empty vector, so a track without
        // coins or checkpoints needs no special case.
        auto positions = [](const std::vector<eng::Ref<eng::GameObject>>& list) {
            std::vector<glm::vec3> out;
            for (const auto& g : list) out.push_back(g->transform().position());
            return out;
        };
        hub.gamingDisplayUI->displayRoadMessage(hub.ct_start->startTransform->transform().position(),
                                                positions(hub.ct_checkPoint->checkPointList),
                                                positions(hub.ct_coin->coinList),
                                                hub.ct_end->endTransform->transform().position());
    }
};

// A headless race (the race tests' set-up) whose input comes from the test, frame by frame.
struct ScriptedRace : SimRace {
    // Borrowed: the app owns the system once SetUp has handed it over, so this must not be deleted
    // here.
    ScriptedInput* fingers = nullptr;

    void SetUp() override {
        SimRace::SetUp();
        // Input and screen scale are static state that outlives a test, so both are cleared here
        // and again in TearDown.
        eng::Input::resetAll();
        ScreenScale::resetForTests();
        // Touch points are computed from the buttons' screen rectangles, so the screen needs a
        // fixed size before the scene is laid out.
        eng::Screen::setSize(800, 480);
        auto f = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move, which leaves f empty.
        fingers = f.get();
        app->addSystem(std::move(f));
    }
    void TearDown() override {
        SimRace::TearDown();
        eng::Input::resetAll();
        // Pausing sets the time scale to 0; a test that stops while paused would otherwise hand a
        // frozen clock to the next one.
        eng::Time::timeScale = 1.f;
        ScreenScale::resetForTests();
    }

    GamingClickUI& controls() const { return *hub()->gamingClickUI; }
    GamingDisplayUI& display() const { return *hub()->gamingDisplayUI; }
    // A touch change, its frame and the physics step that takes the controls it wrote.
    void touch(std::function<void()> change) {
        fingers->next.push_back(std::move(change));
        frame();
        frame();
    }
    // Uses the rectangle as it is at the time of the call: one at x 600 with width 100 gives x
    // 650.
    static glm::vec2 centre(const eng::Ref<ClickButton>& b) {
        const eng::Rect r = b->gameObject().getComponent<eng::GUITexture>()->getScreenRect();
        return {r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
};

TEST_F(ScriptedRace, TouchesRideTheRaceScreenToTheGoal) {
    // Only the TestTrack part is assigned from the flat track, so the course is the flat one while
    // build stays the RoadTrack override.
    auto track = std::make_shared<RoadTrack>();
    *static_cast<TestTrack*>(track.get()) = *TestTrack::flat(70.f);
    // Checkpoints and coins are set after that assignment, which would overwrite them.
    track->checkPoints = {35.f};
    track->coins = {20.f};
    RaceScene::registerScenes(track);
    // The race scene as the game assembles it, with its screen.
    eng::SceneManager::instance().registerScene(ApplicationLevel::PLAY_GAME, "race", [track](eng::Scene& s) {
        RaceScene::build(s, track);
        // The layout is loaded into the hub that build has just put in the scene, so the two
        // cannot be swapped.
        if (Controler* h = Controler::inScene(s)) {
            std::string error;
            ASSERT_TRUE(RaceLayout::load(*h, &error)) << error;
        }
    });
    ApplicationLevel::LoadLevel(ApplicationLevel::PLAY_GAME);
    // The hub is awaited before anything else because each step below dereferences it.
    ASSERT_TRUE(runUntil([&] { return hub() != nullptr; }, 1.f));
    ASSERT_TRUE(runUntil([&] { return hub()->ct_game->isGetReady; }, 6.f));
    CT_Motor& motor = *hub()->ct_motor;
    EXPECT_EQ(display().spendAllTime->text(), "00:00");
    // One checkpoint plus the start and the goal makes 3; the coin at 20 adds no marker.
    EXPECT_EQ(display().checkPoint.size(), 3u) << "start, the checkpoint and the goal on the road";

    const glm::vec2 throttle = centre(controls().accButton);
    // Finger 0 goes down before the race has started and is not lifted again in this test; the
    // later throttle checks depend on that.
    touch([=] { Input::touchBegan(0, throttle); });
    ASSERT_TRUE(motor.isAccrate) << "the throttle button opens the throttle";
    ASSERT_TRUE(runUntil([&] { return hub()->ct_game->isStart; }, 2.f));

    const glm::vec2 lean = centre(controls().pitchUpButton);
    // A different finger id keeps the throttle's touch alive beside this one.
    touch([=] { Input::touchBegan(1, lean); });
    EXPECT_TRUE(motor.isPitchUp);
    EXPECT_TRUE(motor.isAccrate) << "throttle and lean under two fingers";
    for (int i = 0; i < 10; ++i) frame();
    touch([=] { Input::touchEnded(1, lean); });
    EXPECT_FALSE(motor.isPitchUp);

    GamingStorageData::flamePushTime = 2.f;   // as if earned by a flip
    const glm::vec2 nitro = centre(controls().flamePushButton);
    touch([=] { Input::touchBegan(2, nitro); });
    touch([=] { Input::touchEnded(2, nitro); });
    // Checked after the finger has been lifted: unlike the lean, nitro outlasts its touch.
    EXPECT_TRUE(motor.isFlamePush) << "nitro burns on the tap";
    EXPECT_TRUE(display().shakeBackground->activeInHierarchy());

    const glm::vec2 pause = centre(controls().resetButton);
    // Finger 2 is free again, since the nitro tap ended it.
    touch([=] { Input::touchBegan(2, pause); });
    touch([=] { Input::touchEnded(2, pause); });
    ASSERT_TRUE(runUntil([&] { return hub()->ct_pause->myState == CT_Pause::STATE::pause; }, 0.2f));
    EXPECT_EQ(eng::Time::timeScale, 0.f);
    EXPECT_FALSE(controls().accButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(display().spendAllTime->gameObject().activeInHierarchy());
    const double pausedAt = eng::Time::time;
    for (int i = 0; i < 20; ++i) frame();
    // Exact equality is meant: at time scale 0 the frames add nothing to the clock.
    EXPECT_EQ(eng::Time::time, pausedAt) << "the race stands still";
    touch([] { Input::setKey(eng::Key::Escape, true); });   // Back resumes
    touch([] { Input::setKey(eng::Key::Escape, false); });
    ASSERT_TRUE(runUntil([&] { return controls().accButton->gameObject().activeInHierarchy(); }, 1.f));
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    // No new touchBegan was sent after the pause, so the returning button has to pick up the
    // finger still resting on it.
    EXPECT_TRUE(motor.isAccrate) << "the throttle finger never left its button";

    ASSERT_TRUE(runUntil([] { return GameData::isOver; }, 40.f));
    EXPECT_FALSE(GameData::isFail);
    EXPECT_GT(GamingStorageData::checkPointReachTime, 3.f) << "a ridden race, not a jump to the end";
    // The cast drops the fraction, so a finish at 7.9 seconds is compared with the clock text for
    // 7.
    EXPECT_EQ(display().spendAllTime->text(), GamingDisplayUI::clockText(static_cast<int>(GamingStorageData::checkPointReachTime)));
    EXPECT_NEAR(display().biker->transform().position().x, display().roadEndPositionZ, 0.02f);
    // Markers are compared by texture identity, not by pixels; index 1 holds the picture of a
    // reached marker.
    const eng::Texture* passed = display().checkPointIsReachSign[1].get();
    for (const auto& marker : display().checkPoint)
        EXPECT_EQ(marker->getComponent<eng::GUITexture>()->texture().get(), passed) << "every marker reached";
    EXPECT_EQ(controls().accButton->gameObject().getComponent<eng::GUITexture>()->texture(), controls().accButtonPic)
        << "the normal pictures come back at the finish";
}

}  // namespace
