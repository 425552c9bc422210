#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/core/Log.h"

using namespace eng;
using namespace animtest;

namespace {

using AnimEvents = AnimScene;

// Events "a" at 0, "b" at 0.5 and "c" at the end (1.0) of a one-second clip.
std::shared_ptr<AnimationClip> marked(AnimationWrapMode mode) {
    auto c = std::make_shared<AnimationClip>("marked");
    c->setCurve("", "Transform", "localPosition.x", line(0, 0, 1, 1));
    c->addEvent({1.f, "mark", Value("c")});
    c->addEvent({0.f, "mark", Value("a")});
    c->addEvent({0.5f, "mark", Value("b")});
    c->wrapMode = mode;
    return c;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x;
    return s;
}

TEST_F(AnimEvents, FireOncePerPassInEveryWrapMode) {
    struct Case {
        AnimationWrapMode mode;
        std::vector<float> steps;
        const char* fired;
    };
    using W = AnimationWrapMode;
    const Case cases[] = {
        {W::Once, {0.3f, 0.3f, 0.3f, 0.3f}, "abc"},
        {W::Once, {5.f}, "abc"},                         // one long frame passes all of them
        {W::Loop, {0.3f, 0.3f, 0.3f, 0.3f}, "abca"},     // the end and the next start together
        {W::Loop, {0.6f, 0.6f, 0.6f, 0.6f}, "abcabca"},  // through 2.4: two ends, three starts
        {W::PingPong, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, "abcba"},   // turns at both ends
        {W::ClampForever, {0.6f, 0.6f, 0.6f, 0.6f}, "abc"},     // the end fires once
    };
    for (const Case& c : cases) {
        box->log.clear();
        anim->addClip(marked(c.mode));
        anim->play("marked");
        for (float dt : c.steps) anim->step(dt);
        EXPECT_EQ(joined(box->log), c.fired) << "mode " << int(c.mode);
        anim->stop();
    }
}

// An event no component of the object takes (a misspelt operation) is a wiring mistake,
// reported the first time; the events around it still fire.
TEST_F(AnimEvents, AnEventNothingTakesIsReportedOnce) {
    auto c = std::make_shared<AnimationClip>("misspelt");
    c->setLength(1.f);
    c->addEvent({0.2f, "mark", Value("a")});
    c->addEvent({0.4f, "marc", Value("b")});
    c->addEvent({0.6f, "mark", Value("c")});
    c->wrapMode = AnimationWrapMode::Loop;
    anim->addClip(c);
    anim->play("misspelt");
    LogCapture log;
    for (int i = 0; i < 4; ++i) anim->step(0.5f);
    EXPECT_EQ(joined(box->log), "acac");   // two passes
    ASSERT_EQ(log.wiring().size(), 1u) << log.text();
    EXPECT_NE(log.wiring()[0].find("animation event \"marc\" reaches no component"), std::string::npos) << log.text();
}

TEST_F(AnimEvents, ArgumentsReachTheOperationAndRewindsFireNothing) {
    auto c = std::make_shared<AnimationClip>("args");
    c->setLength(1.f);
    c->addEvent({0.2f, "mark", Value(7)});
    c->addEvent({0.4f, "mark", Value(2.5f)});
    c->addEvent({0.6f, "mark", Value()});
    AnimationState& s = anim->addClip(c);
    anim->play("args");
    anim->step(0.7f);
    EXPECT_EQ(box->log, (std::vector<std::string>{"7", "2.5", "-"}));
    box->log.clear();
    s.setTime(0.1f);   // backwards: a rewind
    anim->sample();
    EXPECT_TRUE(box->log.empty());
    anim->step(0.2f);  // forward again past 0.2
    EXPECT_EQ(box->log, std::vector<std::string>{"7"});
}

TEST_F(AnimEvents, ReplayedOnceClipFiresAgainAndReceiversMayEndThePlayer) {
    auto c = marked(AnimationWrapMode::Once);
    anim->addClip(c);
    anim->play("marked");
    anim->step(2.f);
    EXPECT_FALSE(anim->isPlaying());
    anim->play("marked");
    anim->step(2.f);
    EXPECT_EQ(joined(box->log), "abcabc");

    // An event that hides the object, as disappearing interface clips do at their end.
    auto hideAtEnd = std::make_shared<AnimationClip>("disappear");
    hideAtEnd->setLength(0.3f);
    hideAtEnd->addEvent({0.3f, "hide", Value()});
    anim->addClip(hideAtEnd);
    anim->play("disappear");
    frame(0.2f);
    EXPECT_TRUE(root->activeSelf());
    frame(0.2f);
    EXPECT_FALSE(root->activeSelf());

    // An event that destroys the player itself: the events after it are not sent.
    root->setActive(true);
    auto boom = std::make_shared<AnimationClip>("boom");
    boom->setLength(1.f);
    boom->addEvent({0.1f, "vanish", Value()});
    boom->addEvent({0.2f, "mark", Value("after")});
    anim->addClip(boom);
    anim->play("boom");
    Ref<Animation> gone(anim);
    box->log.clear();
    anim->step(0.5f);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(box->log.empty());
}

}  // namespace
