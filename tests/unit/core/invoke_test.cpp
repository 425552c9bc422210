#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

class Timer : public Component {
    RF_COMPONENT(Timer)
    RF_OPERATIONS(Timer, RF_OP(fire), RF_OP(tick))
public:
    std::vector<float> fired, ticks;
    void fire() { fired.push_back(Time::time); }
    void tick() { ticks.push_back(Time::time); }
};

// Advances game time by dt scaled and runs one physics step's late pass there, where the app
// loop runs the delayed calls.
void advance(float dt) {
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
    SceneManager::instance().lateFixedUpdate();
    SceneManager::instance().endOfFrame();
}

struct InvokeTest : ::testing::Test {
    void SetUp() override {
        SceneManager::instance().resetForTests();
        Time::resetForTests();
    }
};

TEST_F(InvokeTest, RunsOnGameTimeAndStandsStillAtTimeScaleZero) {
    auto& t = GameObject::create("t").addComponent<Timer>();
    t.invoke("fire", 0.5f);
    EXPECT_TRUE(t.isInvoking("fire"));
    EXPECT_TRUE(t.isInvoking());
    advance(0.3f);
    EXPECT_TRUE(t.fired.empty());
    Time::timeScale = 0.f;
    for (int i = 0; i < 100; ++i) advance(0.1f);
    EXPECT_TRUE(t.fired.empty());
    Time::timeScale = 1.f;
    advance(0.25f);
    ASSERT_EQ(t.fired.size(), 1u);
    EXPECT_FALSE(t.isInvoking("fire"));
}

TEST_F(InvokeTest, CancelAllOrByName) {
    auto& t = GameObject::create("t").addComponent<Timer>();
    t.invoke("fire", 0.1f);
    t.invoke("tick", 0.1f);
    t.cancelInvoke("fire");
    EXPECT_FALSE(t.isInvoking("fire"));
    EXPECT_TRUE(t.isInvoking("tick"));
    advance(0.2f);
    EXPECT_TRUE(t.fired.empty());
    EXPECT_EQ(t.ticks.size(), 1u);
    t.invoke("fire", 0.1f);
    t.invokeRepeating("tick", 0.1f, 0.1f);
    t.cancelInvoke();
    EXPECT_FALSE(t.isInvoking());
    advance(1.f);
    EXPECT_TRUE(t.fired.empty());
    EXPECT_EQ(t.ticks.size(), 1u);
}

TEST_F(InvokeTest, RepeatingCallsAndDestroyedTargets) {
    auto& go = GameObject::create("t");
    auto& t = go.addComponent<Timer>();
    t.invokeRepeating("tick", 0.f, 0.25f);
    for (int i = 0; i < 10; ++i) advance(0.1f);  // 1.0 s: due at 0, .25, .5, .75, 1.0
    EXPECT_EQ(t.ticks.size(), 5u);
    destroy(go);
    advance(0.1f);
    advance(1.f);  // the pending call of a destroyed component is dropped, not run
}

// Calls due by a step run earliest first, those due at one moment in the order they were
// asked for; a repeating call goes behind the others due with its next run; a scene load
// moves every call with the clock and keeps that order.
TEST_F(InvokeTest, CallsDueTogetherRunEarliestFirstThenInTheOrderAsked) {
    std::vector<std::string> order;
    struct Named : Component {
        RF_COMPONENT(Named)
        RF_OPERATIONS(Named, RF_OP(say))
        std::string tag;
        std::vector<std::string>* out = nullptr;
        void say() { out->push_back(tag); }
    };
    auto named = [&](const char* tag) -> Named& {
        auto& n = GameObject::create(tag).addComponent<Named>();
        n.tag = tag;
        n.out = &order;
        return n;
    };
    Named &a = named("a"), &b = named("b"), &c = named("c"), &d = named("d"), &r = named("r");
    c.invoke("say", 0.3f);
    r.invokeRepeating("say", 0.1f, 0.1f);
    a.invoke("say", 0.1f);
    b.invoke("say", 0.2f);
    d.invoke("say", 0.1f);
    advance(0.35f);
    // r's second run falls due exactly with b (0.1f + 0.1f == 0.2f) but was queued after it.
    EXPECT_EQ(order, (std::vector<std::string>{"r", "a", "d", "b", "r", "r", "c"}));
    order.clear();
    a.invoke("say", 0.1f);
    SceneManager::instance().invoker().shift(-Time::time);
    Time::time = 0.0;
    advance(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"r", "a"}));
}

// A delayed call by a name the component has no operation for is a wiring mistake: reported
// once however often it recurs, at the call that names it, whichever of the four it is.
TEST_F(InvokeTest, AnUnknownOperationNameIsReportedTheFirstTime) {
    auto& t = GameObject::create("t").addComponent<Timer>();
    LogCapture log;
    t.invoke("fire", 0.1f);
    t.cancelInvoke("tick");
    EXPECT_TRUE(log.wiring().empty()) << log.text();
    t.invoke("fier", 0.1f);
    t.invoke("fier", 0.2f);
    t.invokeRepeating("fier", 0.1f, 0.1f);
    ASSERT_EQ(log.wiring().size(), 1u) << log.text();
    EXPECT_EQ(log.wiring()[0], "Timer has no operation \"fier\": a delayed call by that name does nothing");
    t.cancelInvoke("tock");
    EXPECT_FALSE(t.isInvoking("tik"));
    EXPECT_EQ(log.wiring().size(), 3u) << log.text();
    advance(0.3f);
    EXPECT_EQ(t.fired.size(), 1u) << "the known call still runs";
}

// Outside a capture the test harness fails the running test on a wiring report.
TEST_F(InvokeTest, AWiringReportFailsTheRunningTest) {
    auto& t = GameObject::create("t").addComponent<Timer>();
    { LogCapture forget; }   // this test's own first time
    EXPECT_NONFATAL_FAILURE(t.invoke("fier", 0.1f), "wiring mistake: Timer has no operation \"fier\"");
}

}  // namespace
