/*
 * Exercises the Animation component: how it advances and wraps clip time, blends states and writes
 * the results to its targets. The AnimScene fixture supplies the scene, the player and the
 * animated objects. Tests move things along in three ways: step advances the player directly,
 * frame runs a frame with game time and, where given, real time, and sample applies the current
 * state times without advancing them. Results are read back from the transforms, the box and its
 * log.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"

using namespace eng;
using namespace animtest;

namespace {

// x climbs from 0 to 10 in one second, so the position reads as ten times the clip time that was
// sampled.
std::shared_ptr<AnimationClip> ramp(AnimationWrapMode mode, const char* name = "ramp") {
    auto c = std::make_shared<AnimationClip>(name);
    c->setCurve("", "Transform", "localPosition.x", line(0, 0, 1, 10));
    c->wrapMode = mode;
    return c;
}

using AnimSampling = AnimScene;

TEST_F(AnimSampling, WrapModesMapTimeIntoTheClip) {
    struct Case {
        AnimationWrapMode mode;
        float played;     // seconds stepped, in 0.05 s steps
        float x;
        bool playing;
    };
    // Loop keeps the remainder: 1.25 samples at 0.25, giving x = 2.5. PingPong runs odd passes
    // backwards: 1.25 samples at 0.75, giving 7.5, and 2.5 is halfway through the third pass,
    // giving 5.
    const Case cases[] = {
        {AnimationWrapMode::Once, 0.5f, 5.f, true},
        {AnimationWrapMode::Once, 1.2f, 10.f, false},        // sampled at its end, then stopped
        {AnimationWrapMode::Loop, 1.25f, 2.5f, true},
        {AnimationWrapMode::Loop, 3.1f, 1.f, true},
        {AnimationWrapMode::PingPong, 1.25f, 7.5f, true},
        {AnimationWrapMode::PingPong, 2.5f, 5.f, true},
        {AnimationWrapMode::ClampForever, 3.f, 10.f, true},
    };
    for (const Case& c : cases) {
        // The clips of all cases share one name, so the expected values hold only if the new clip
        // takes the place of the last.
        anim->addClip(ramp(c.mode));
        // Puts the object back to zero, so that a pose left by the case before cannot satisfy this
        // one.
        root->transform().setLocalPosition(glm::vec3(0));
        ASSERT_TRUE(anim->play("ramp"));
        // Rounded, because 0.05 has no exact float form and cutting off the fraction could lose a
        // step.
        int steps = static_cast<int>(std::lround(c.played / 0.05f));
        for (int i = 0; i < steps; ++i) frame(0.05f);
        EXPECT_NEAR(root->transform().localPosition().x, c.x, 1e-3f) << int(c.mode) << " after " << c.played;
        EXPECT_EQ(anim->isPlaying("ramp"), c.playing) << int(c.mode) << " after " << c.played;
        anim->stop();
    }
}

TEST_F(AnimSampling, StateDefaultsToClipModeAndCanOverrideIt) {
    AnimationState& s = anim->addClip(ramp(AnimationWrapMode::Loop));
    EXPECT_EQ(s.effectiveWrapMode(), AnimationWrapMode::Loop);
    // The mode set on the state wins over the clip's own Loop, under which 1.5 would sample at 0.5
    // and give x = 5.
    s.wrapMode = AnimationWrapMode::ClampForever;
    anim->play("ramp");
    anim->step(1.5f);
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 10.f);
    // The state's time runs on past the end; what ClampForever holds is the sampled time. The
    // backwards step relies on this: 1.5 - 2 * 0.5 = 0.5 gives x = 5, while a time held at 1 would
    // end at 0.
    EXPECT_FLOAT_EQ(s.normalizedTime(), 1.5f);
    s.speed = -2.f;
    anim->step(0.5f);   // backwards from 1.5 to 0.5
    EXPECT_NEAR(root->transform().localPosition().x, 5.f, 1e-4f);
}

TEST_F(AnimSampling, DrivesTransformObjectAndRegisteredProperties) {
    auto c = std::make_shared<AnimationClip>("all");
    c->setCurve("panel/title", "Transform", "localEulerAngles.z", line(0, 0, 1, 90));
    c->setCurve("panel/title", "Transform", "localScale.y", line(0, 1, 1, 3));
    c->setCurve("panel", "Transform", "localRotation.y", line(0, 0, 1, 1));   // x, z, w stay as they are
    c->setCurve("", "Box", "rect.width", line(0, 10, 1, 30));
    c->setCurve("", "Box", "rect.height", line(0, 10, 1, 50));
    c->setCurve("panel/title", "GameObject", "active", line(0, 1, 1, 0));
    c->setCurve("missing/child", "Transform", "localPosition.x", line(0, 0, 1, 1));   // skipped
    c->setCurve("", "Box", "rect.depth", line(0, 0, 1, 1));                            // no such field
    anim->addClip(c);
    anim->play("all");
    anim->step(0.25f);
    // A quarter of the way along each line: 90 * 0.25 = 22.5 degrees, scale 1 + 2 * 0.25 = 1.5,
    // width 10 + 20 * 0.25 = 15 and height 10 + 40 * 0.25 = 20.
    EXPECT_NEAR(title->transform().localEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_NEAR(title->transform().localScale().y, 1.5f, 1e-5f);
    EXPECT_TRUE(title->activeSelf());
    // Normalising scales y and w alike, so their ratio still shows the 0.25 that the curve gave.
    glm::quat q = title->transform().parent()->localRotation();
    EXPECT_NEAR(q.y / q.w, 0.25f, 1e-5f);   // (0, 0.25, 0, 1) normalised
    EXPECT_FLOAT_EQ(box->w, 15.f);
    EXPECT_FLOAT_EQ(box->h, 20.f);
    EXPECT_EQ(box->groupWrites, 1);   // the rectangle is written once per sample, both fields together
    anim->step(0.5f);
    // The "active" curve falls from 1 to 0. At 0.25 it reads 0.75 and the object is on; at 0.75 it
    // reads 0.25 and the object is off.
    EXPECT_FALSE(title->activeSelf());
}

TEST_F(AnimSampling, WeightsBlendStatesAndPartialWeightBlendsFromTheCurrentValue) {
    auto a = std::make_shared<AnimationClip>("a");
    a->setCurve("", "Transform", "localPosition.y", line(0, 10, 1, 10));
    auto b = std::make_shared<AnimationClip>("b");
    b->setCurve("", "Transform", "localPosition.y", line(0, 20, 1, 20));
    AnimationState& sa = anim->addClip(a);
    AnimationState& sb = anim->addClip(b);
    // Enabled by hand, since play would stop one state when starting the other and nothing would
    // blend.
    sa.enabled = sb.enabled = true;
    sa.weight = sb.weight = 0.5f;
    anim->sample();
    // Weights that add up to 1 give a plain mix: 0.5 * 10 + 0.5 * 20 = 15.
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 15.f);
    sb.enabled = false;
    // The missing half of the weight is filled from the object's current value, so that value must
    // be set before each sample: 0.5 * 4 + 0.5 * 10 = 7. Sampling again without the reset would
    // start from 7 and give 8.5.
    root->transform().setLocalPosition({0, 4, 0});
    anim->sample();
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 7.f);   // half way from 4 to 10
    sa.weight = 0.f;
    root->transform().setLocalPosition({0, 4, 0});
    anim->sample();
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 4.f);
}

TEST_F(AnimSampling, PlayStopAndIsPlaying) {
    anim->addClip(ramp(AnimationWrapMode::Loop, "one"));
    anim->addClip(ramp(AnimationWrapMode::Loop, "two"));
    // An unknown name makes play return false and starts nothing.
    EXPECT_FALSE(anim->play("three"));
    EXPECT_FALSE(anim->isPlaying());
    anim->play("one");
    anim->step(0.3f);
    anim->play("one");   // already playing: keeps its time
    EXPECT_FLOAT_EQ(anim->state("one")->time(), 0.3f);
    anim->play("two");   // stops (and rewinds) the other
    EXPECT_FALSE(anim->isPlaying("one"));
    EXPECT_FLOAT_EQ(anim->state("one")->time(), 0.f);
    EXPECT_TRUE(anim->isPlaying("two"));
    EXPECT_TRUE(anim->isPlaying());
    anim->step(0.4f);
    anim->stop("two");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 4.f);   // a stop leaves the pose
    EXPECT_EQ(anim->clipCount(), 2);
    anim->removeClip("one");
    // Looking up a removed clip gives a null pointer, so callers have to check the result before
    // using it.
    EXPECT_EQ((*anim)["one"], nullptr);
}

TEST_F(AnimSampling, UpdateModesAndPlayAutomatically) {
    anim->addClip(ramp(AnimationWrapMode::ClampForever));
    anim->play("ramp");
    frame(0.f, 0.1f);   // paused game: game time stands still
    EXPECT_FLOAT_EQ(anim->state("ramp")->time(), 0.f);
    anim->setUpdateMode(AnimationUpdateMode::UnscaledTime);
    frame(0.f, 0.1f);
    EXPECT_FLOAT_EQ(anim->state("ramp")->time(), 0.1f);
    anim->setUpdateMode(AnimationUpdateMode::Manual);
    anim->state("ramp")->setNormalizedTime(0.7f);
    // In Manual mode the half second of this frame does not reach the state. The time set by hand
    // stays at 0.7 and the frame applies its pose, x = 7.
    frame(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(anim->state("ramp")->time(), 0.7f);   // only sampled
    EXPECT_NEAR(root->transform().localPosition().x, 7.f, 1e-4f);

    GameObject& other = scene.createObject("other");
    // Inactive while it is being set up, so that the clip is already in place when activation
    // starts it automatically.
    other.setActive(false);
    auto& a2 = other.addComponent<Animation>();
    a2.clip = ramp(AnimationWrapMode::Once, "auto");
    other.setActive(true);
    EXPECT_TRUE(a2.isPlaying("auto"));
    a2.playAutomatically = false;
    // Stopped by hand first, so the last check is about what reactivation does and not about a
    // clip still running.
    a2.stop();
    other.setActive(false);
    other.setActive(true);
    EXPECT_FALSE(a2.isPlaying());
}

TEST_F(AnimSampling, RealTimeDriverEndsEnabledAtLastFrame) {
    // The paused-screen driver: enable with weight 1, set the normalised time every frame.
    auto c = ramp(AnimationWrapMode::Once, "RightAppear");
    c->addEvent({1.f, "mark", Value("end")});
    anim->addClip(c);
    anim->setUpdateMode(AnimationUpdateMode::Manual);
    AnimationState& s = *anim->state("RightAppear");
    s.enabled = true;
    s.weight = 1.f;
    // The repeated 1 is deliberate: a second frame at the end must not send the event again, so
    // the log holds a single "end". The Once clip also stays enabled there, whereas one that is
    // stepped past its end stops.
    for (float n : {0.f, 0.4f, 0.9f, 1.f, 1.f}) {
        s.setNormalizedTime(n);
        frame(0.f, 0.1f);
    }
    EXPECT_TRUE(anim->isPlaying("RightAppear"));
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 10.f);
    EXPECT_EQ(box->log, std::vector<std::string>{"end"});
}

TEST_F(AnimSampling, ClonedPlayerAnimatesTheCopy) {
    auto c = std::make_shared<AnimationClip>("move");
    c->setCurve("panel/title", "Transform", "localPosition.z", line(0, 0, 1, 8));
    anim->addClip(c);
    anim->play("move");
    anim->step(0.5f);   // resolves its targets on the original
    GameObject& copy = scene.instantiate(*root);
    auto* a2 = copy.getComponent<Animation>();
    ASSERT_TRUE(a2);
    EXPECT_TRUE(a2->isPlaying("move"));
    // The copy takes over the play time of 0.5 and goes on to 0.75, so its z is 8 * 0.75 = 6. The
    // original's title stays at 8 * 0.5 = 4, which would fail if the copy still wrote to the
    // targets resolved before cloning.
    a2->step(0.25f);
    EXPECT_FLOAT_EQ(copy.transform().find("panel/title")->localPosition().z, 6.f);
    EXPECT_FLOAT_EQ(title->transform().localPosition().z, 4.f);
}

TEST_F(AnimSampling, RunTimeLiftClipGoesOutPausesAndComesBack) {
    // "liftUpRight" with travel -5: keys (0, y), (2, y - 5), (3, y - 5), (5, y) on local y.
    float y = 2.f, time = 5.f / 10.f * 4.f;
    root->transform().setLocalPosition({1, y, 3});
    AnimationCurve cy({{0, y}, {time, y - 5}, {time + 1, y - 5}, {2 * time + 1, y}});
    // With straight segments the lift moves at constant speed, which the probes rely on: at 1 s,
    // half of the 2 s trip out, it has covered 2.5 of the 5 units.
    cy.setLinearTangents();
    auto clip = std::make_shared<AnimationClip>("liftUpRight");
    // Two equal keys hold x at its starting value for the whole clip, as the z curve does for z.
    clip->setCurve("", "Transform", "localPosition.x", AnimationCurve({{0, 1}, {2 * time + 1, 1}}));
    clip->setCurve("", "Transform", "localPosition.y", cy);
    clip->setCurve("", "Transform", "localPosition.z", AnimationCurve({{0, 3}, {2 * time + 1, 3}}));
    anim->addClip(clip);
    EXPECT_FLOAT_EQ(clip->length(), 5.f);
    anim->play("liftUpRight");
    struct Probe {
        float at, y;
        bool playing;
    };
    float t = 0;
    for (Probe p : {Probe{1.f, y - 2.5f, true}, {2.5f, y - 5, true}, {4.f, y - 2.5f, true}, {5.5f, y, false}}) {
        // t carries over from probe to probe, so they must be in ascending order of time. The
        // small slack keeps float rounding from adding one frame too many.
        for (; t < p.at - 1e-4f; t += 0.02f) frame(0.02f);
        // The lift covers 5 units in 2 s, or 0.05 in a frame of 0.02 s, so this tolerance allows
        // for being one frame off.
        EXPECT_NEAR(root->transform().localPosition().y, p.y, 0.06f) << "at " << p.at;
        EXPECT_EQ(anim->isPlaying(), p.playing) << "at " << p.at;
    }
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(root->transform().localPosition().z, 3.f);
}

}  // namespace
