// The pieces screens share: press and release clips on buttons, the real-time clip driver of
// paused screens, the event that hides an element, and the chain of award steps.
#include "UiTestScene.h"
#include "engine/anim/Animation.h"
#include "engine/gui/GUIText.h"
#include "ui/AchievementAdd.h"
#include "ui/Chain.h"
#include "ui/ClickButton.h"
#include "ui/CoinAdd.h"
#include "ui/EventAnimation.h"
#include "ui/ListButtonAcross.h"
#include "ui/PauseButtonAnimation.h"

namespace {

// Builds small clips and scenes to check the helpers that screens have in common. moveClip() makes
// a clip that takes local x from 0 to 10 times its length, so a position read back tells how far a
// clip has played. The tests cover the clip pairs given to buttons, a driver that plays clips by
// real time, an event sent by name, and a Chain that starts its award steps in turn. Counting
// steps go on in later frames after the chain has passed them.
std::shared_ptr<eng::AnimationClip> moveClip(const std::string& name, float length) {
    auto clip = std::make_shared<eng::AnimationClip>(name);
    eng::AnimationCurve curve;
    curve.addKey(0.f, 0.f);
    curve.addKey(length, 10.f * length);
    clip->setCurve("", "Transform", "localPosition.x", curve);
    return clip;
}

class ScreenPartsTest : public UiTestScene {};

TEST_F(ScreenPartsTest, ButtonsGetTheirPressPairOnAnAnimationPlayerThatDoesNotPlayByItself) {
    screen->cubePress = moveClip("a", 0.1f);
    screen->cubeUnpress = moveClip("b", 0.1f);
    screen->pausePress = moveClip("c", 0.1f);
    screen->pauseUnpress = moveClip("d", 0.1f);
    // This button has no animation player yet, so the call below has to add one; the pause button
    // further down brings its own.
    auto& cube = button<ClickButton>({0, 0, 10, 10});
    screen->commonCubeButtonAnimationSet(cube);
    const eng::Animation* player = cube.gameObject().getComponent<eng::Animation>();
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->playAutomatically);
    // The clips were made as "a" and "b"; the button's strings are fixed names that do not depend
    // on them.
    EXPECT_EQ(cube.pressAnimationStr, "CubeButtonPress");
    EXPECT_EQ(cube.unPressAnimationStr, "CubeButtonUnpress");
    EXPECT_EQ(player->clipCount(), 2);

    auto& pause = button<ClickButton>({0, 0, 10, 10});
    pause.gameObject().addComponent<eng::Animation>();
    screen->commonPauseButtonAnimationSet(pause);
    EXPECT_EQ(pause.gameObject().getComponents<eng::Animation>().size(), 1u) << "an existing player is used";
    EXPECT_EQ(pause.pressAnimationStr, "PauseButtonPressSmall");
    EXPECT_EQ(pause.unPressAnimationStr, "PauseButtonUnpressBig");

    auto& list = button<ListButtonAcross>({0, 0, 10, 10});
    EXPECT_TRUE(BaseUILogic::checkIsClickButton(cube));
    EXPECT_FALSE(BaseUILogic::checkIsListButton(cube));
    EXPECT_TRUE(BaseUILogic::checkIsListButton(list));
    EXPECT_FALSE(BaseUILogic::checkIsClickButton(list));
}

TEST_F(ScreenPartsTest, TheRealTimeDriverAnimatesWhileGameTimeIsStopped) {
    eng::GameObject& panel = scene.createObject("panel");
    auto& player = panel.addComponent<eng::Animation>();
    player.addClip(moveClip("slide", 1.f));
    player.addClip(moveClip("other", 1.f));
    auto& driver = panel.addComponent<PauseButtonAnimation>();
    eng::Time::timeScale = 0.f;
    // Advances the real clock while the frame itself passes 0 seconds, so movement can come from
    // real time alone.
    auto realFrame = [&](float dt) {
        eng::Time::realtimeSinceStartup += dt;
        frame([] {}, 0.f);
    };
    driver.playAniamtion("slide");
    realFrame(0.25f);
    realFrame(0.25f);
    EXPECT_NEAR(panel.transform().localPosition().x, 5.f, 1e-4f);
    EXPECT_TRUE(driver.isPlayAnimation("slide"));
    // This brings the clip to 0.25 + 0.25 + 0.6 = 1.1 s, past its length of 1 s. The driver then
    // stops and forgets the clip's name.
    realFrame(0.6f);
    EXPECT_NEAR(panel.transform().localPosition().x, 10.f, 1e-4f) << "held at its last frame";
    EXPECT_FALSE(driver.isStart);
    EXPECT_TRUE(driver.animationStr.empty());
    EXPECT_TRUE(player.state("slide")->enabled) << "a clip that ran out stays on";

    driver.isLoop = true;
    driver.playAniamtion("other");
    // Starting another clip switches the old one off and takes its weight away, so the two do not
    // both act on x.
    EXPECT_FALSE(player.state("slide")->enabled);
    EXPECT_EQ(player.state("slide")->weight, 0.f);
    // The 0.05 s of overshoot is dropped: after the next 0.5 s x is 5, where carrying it over
    // would give 5.5.
    realFrame(1.05f);   // past the end: starts over
    realFrame(0.5f);
    EXPECT_TRUE(driver.isStart) << "a looping driver starts over";
    EXPECT_NEAR(panel.transform().localPosition().x, 5.f, 1e-4f);

    driver.isStart = false;   // stopped from outside
    // The driver notices the cleared flag in its next update and switches the clip off there.
    realFrame(0.1f);
    EXPECT_FALSE(player.state("other")->enabled);
    // The time scale is global, so it is put back for whatever runs next.
    eng::Time::timeScale = 1.f;
}

TEST_F(ScreenPartsTest, TheHidingEventDeactivatesTheElementAndEverythingUnderIt) {
    eng::GameObject& notice = scene.createObject("notice");
    eng::GameObject& icon = scene.createObject("icon", &notice.transform());
    notice.addComponent<EventAnimation>();
    EXPECT_TRUE(notice.sendMessage("setFalse"));
    EXPECT_FALSE(notice.activeSelf());
    // activeSelf is the child's own flag, so the event has to switch the icon off itself and not
    // just hide it through its parent.
    EXPECT_FALSE(icon.activeSelf());
}

TEST_F(ScreenPartsTest, ChainStepsRunOneAfterAnotherAFrameApart) {
    auto& chain = scene.createObject("chain").addComponent<Chain>();
    chain.startChain();
    EXPECT_FALSE(chain.isStart) << "a chain without steps does not start";

    eng::GameObject& text = scene.createObject("coins");
    auto& label = text.addComponent<eng::GUIText>();
    auto& coins = text.addComponent<CoinAdd>();
    coins.coin = &label;
    coins.getCount = 25;
    auto& achievement = scene.createObject("a").addComponent<AchievementAdd>();
    // The chain holds plain pointers to components that belong to the scene.
    chain.chainList = {&coins, &achievement};
    chain.startChain();
    EXPECT_TRUE(chain.isStart);
    EXPECT_EQ(chain.index, 0);
    EXPECT_EQ(coins.everyFrameAdd, 2);
    frame();
    EXPECT_EQ(chain.index, 1) << "the coin step does not hold the chain";
    EXPECT_FALSE(chain.isEnd);
    frame();
    EXPECT_TRUE(chain.isEnd);
    // Steps of 2 reach 24 after twelve additions, so the last one must be cut to 1 to stop at 25.
    // The 22 frames run in total leave room for those thirteen.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(coins.addCount, 25);
    EXPECT_EQ(label.text(), "coin:25");
    EXPECT_FALSE(coins.isStart);
}

TEST_F(ScreenPartsTest, ASmallCoinAmountStillCountsUpToItsTotal) {
    // No label is set and no chain is used: the step is started directly and counts without text
    // to update.
    auto& coins = scene.createObject("coins").addComponent<CoinAdd>();
    coins.getCount = 4;
    coins.startNode();
    // Reaching 4 within six frames needs a step of at least one coin, so a small amount must not
    // round its step down to 0.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(coins.addCount, 4);
    EXPECT_FALSE(coins.isStart);
}

}  // namespace
