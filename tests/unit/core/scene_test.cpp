/*
 * Pins down the scene core: the order of the lifecycle callbacks, activation, destruction, copying
 * of templates, scene loads, transform parenting and calls by name. Most tests build a few
 * objects, run whole frames or single passes on the scene manager, and compare the log that the
 * test components write. Since whole logs are compared, a callback that is extra, missing or out
 * of order fails the test. The log and the scene manager are shared by the tests, so the fixture
 * resets both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

// Shared by every Logger. Tests clear it after their setup steps so that a comparison covers just
// the steps that follow.
std::vector<std::string> gLog;

// Writes one "tag.callback" entry for each lifecycle callback, which turns the order of calls into
// a list that can be compared.
class Logger : public Component {
    RF_COMPONENT(Logger)
public:
    // The default tag lets the component be added without arguments; entries then start with "L.".
    explicit Logger(std::string t = "L") : tag(std::move(t)) {}
    std::string tag;
    Ref<GameObject> other;        // a reference that instantiate must remap
    Ref<Logger> peer;
    void awake() override { gLog.push_back(tag + ".awake"); }
    void onEnable() override { gLog.push_back(tag + ".enable"); }
    void start() override { gLog.push_back(tag + ".start"); }
    void update() override { gLog.push_back(tag + ".update"); }
    void fixedUpdate() override { gLog.push_back(tag + ".fixed"); }
    void lateUpdate() override { gLog.push_back(tag + ".late"); }
    void onDisable() override { gLog.push_back(tag + ".disable"); }
    void onDestroy() override { gLog.push_back(tag + ".destroy"); }
};

// Spawns a new logged object from its first update.
class Spawner : public Component {
    RF_COMPONENT(Spawner)
public:
    bool done = false;
    // Creates the object in the middle of the update pass, the moment at which a new object could
    // wrongly join the running frame. The flag limits it to one.
    void update() override {
        if (done) return;
        done = true;
        auto& go = GameObject::create("spawned");
        go.addComponent<Logger>("S");
    }
};

// One frame with exactly one physics step. The order matters: endOfFrame comes last because
// deferred destruction and requested scene loads are carried out there. Game time is not advanced.
void frame() {
    auto& sm = SceneManager::instance();
    sm.fixedUpdate();
    sm.update();
    sm.lateUpdate();
    sm.endOfFrame();
}

struct SceneTest : ::testing::Test {
    void SetUp() override {
        SceneManager::instance().resetForTests();
        Time::resetForTests();
        // Cleared after the reset, so nothing logged while old objects are torn down can reach the
        // test.
        gLog.clear();
    }
    void TearDown() override { SceneManager::instance().resetForTests(); }
};

TEST_F(SceneTest, LifecycleOrderIncludingObjectsCreatedDuringAFrame) {
    auto& a = GameObject::create("a");
    a.addComponent<Logger>("A");
    a.addComponent<Spawner>();
    // Awake and enable run inside addComponent, so S's entries fall between A's update and late
    // update. S gets no late update in this frame because it has not started yet.
    frame();
    // The object made during update starts next frame, before its first update.
    EXPECT_EQ(gLog, (std::vector<std::string>{"A.awake", "A.enable", "A.start", "A.fixed", "A.update",
                                              "S.awake", "S.enable", "A.late"}));
    gLog.clear();
    // The pending start runs ahead of the physics step; after that each pass visits A before S,
    // the order in which they were created.
    frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"S.start", "A.fixed", "S.fixed", "A.update", "S.update", "A.late",
                                              "S.late"}));
}

// A child of an inactive parent is active itself but not in the hierarchy, and it is the hierarchy
// that counts: awake is held back until the parent is switched on, and switching the parent off
// disables the child.
TEST_F(SceneTest, InactiveObjectsWaitForActivationAndDisableOnDeactivation) {
    auto& parent = GameObject::create("p");
    parent.setActive(false);
    auto& child = GameObject::create("c", &parent.transform());
    child.addComponent<Logger>("C");
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"C.awake", "C.enable"}));
    parent.setActive(false);
    EXPECT_EQ(gLog.back(), "C.disable");
    gLog.clear();
    // The component was disabled again before any frame ran, so even its start stays pending.
    frame();
    EXPECT_TRUE(gLog.empty());
}

// Frames skip what cannot run (idle objects, components waiting to start) without losing it:
// each comes back on the frame after the change that lets it run, in object order.
TEST_F(SceneTest, WaitingAndIdleObjectsRunAgainFromTheFrameAfterTheyCan) {
    struct Quiet : Component {
        RF_COMPONENT(Quiet)
    };
    auto& idle = GameObject::create("idle");
    idle.addComponent<Quiet>();
    auto& hidden = GameObject::create("hidden");
    hidden.setActive(false);
    hidden.addComponent<Logger>("H");
    auto& off = GameObject::create("off");
    // The component is added enabled and switched off afterwards, hence the awake, enable and
    // disable entries. H, on an inactive object, logs nothing at all.
    off.addComponent<Logger>("O").setEnabled(false);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"O.awake", "O.enable", "O.disable"}));

    gLog.clear();
    // The first object gets its Logger last, so the order of starting (H, O, I) differs from the
    // order of stepping (I, H, O) and the test can tell them apart.
    idle.addComponent<Logger>("I");
    hidden.setActive(true);
    off.getComponent<Logger>()->setEnabled(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"I.awake", "I.enable", "H.awake", "H.enable", "O.enable"}));
    gLog.clear();
    frame();
    // Starts in the order the components came; steps in object order.
    EXPECT_EQ(gLog, (std::vector<std::string>{"H.start", "O.start", "I.start", "I.fixed", "H.fixed", "O.fixed",
                                              "I.update", "H.update", "O.update", "I.late", "H.late", "O.late"}));
}

// Switching objects on and off from an update acts in that same pass where the pass has not
// reached them yet, however long they were off (inactive objects are not visited at all).
TEST_F(SceneTest, ObjectsSwitchedDuringAPassRunInItOnlyIfItHasNotPassedThem) {
    struct Switch : Component {
        RF_COMPONENT(Switch)
        std::vector<std::pair<Ref<GameObject>, bool>> at;
        // Applies the switches in list order and then empties the list, so each list set by a test
        // acts in one update only.
        void update() override {
            for (auto& [go, on] : at) go->setActive(on);
            at.clear();
        }
    };
    auto& before = GameObject::create("before");
    before.addComponent<Logger>("B");
    auto& sw = GameObject::create("switch").addComponent<Switch>();
    auto& after = GameObject::create("after");
    after.addComponent<Logger>("A");
    auto& later = GameObject::create("later");
    later.addComponent<Logger>("L");
    // Lets every Logger start now, so no start entry turns up in the comparisons below.
    frame();
    for (GameObject* go : {&before, &after, &later}) go->setActive(false);
    for (int i = 0; i < 3; ++i) frame();
    gLog.clear();

    // The switch sits between B and the other two. B is enabled but has been passed already, so it
    // does not update this time; A and L are still ahead and do. L goes on, off and on again, yet
    // is updated once.
    sw.at = {{Ref<GameObject>(&after), true}, {Ref<GameObject>(&before), true}, {Ref<GameObject>(&later), true},
             {Ref<GameObject>(&later), false}, {Ref<GameObject>(&later), true}};
    SceneManager::instance().update();
    EXPECT_EQ(gLog, (std::vector<std::string>{"A.enable", "B.enable", "L.enable", "L.disable", "L.enable", "A.update",
                                              "L.update"}));
    gLog.clear();
    // The reverse case: A is switched off before the pass reaches it and loses its update, while
    // B, enabled last time, now gets one.
    sw.at = {{Ref<GameObject>(&after), false}};
    SceneManager::instance().update();
    EXPECT_EQ(gLog, (std::vector<std::string>{"B.update", "A.disable", "L.update"}));
}

// An object whose only busy component is disabled sleeps; enabling it from an earlier object's
// update runs it in that same pass, from a later one's in the next.
TEST_F(SceneTest, EnablingAComponentWakesItsSleepingObject) {
    struct Enabler : Component {
        RF_COMPONENT(Enabler)
        Ref<Logger> target;
        // Drops the target after use, so the component is enabled once and can be disabled again
        // by the test.
        void update() override {
            if (target) target->setEnabled(true);
            target = {};
        }
    };
    struct Quiet : Component {
        RF_COMPONENT(Quiet)
    };
    auto& first = GameObject::create("first").addComponent<Enabler>();
    auto& sleeper = GameObject::create("sleeper");
    sleeper.addComponent<Quiet>();
    auto& log = sleeper.addComponent<Logger>("Z");
    auto& last = GameObject::create("last").addComponent<Enabler>();
    frame();
    log.setEnabled(false);
    // Several frames with the Logger disabled, so its object has really dropped out of the passes
    // before it is woken.
    for (int i = 0; i < 3; ++i) frame();
    gLog.clear();
    first.target = &log;
    // A single update is enough, because this enabler comes before the sleeper in object order.
    SceneManager::instance().update();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Z.enable", "Z.update"}));
    log.setEnabled(false);
    frame();
    gLog.clear();
    last.target = &log;
    // This enabler comes after the sleeper, so the first update only logs the enable and the
    // second one runs the component.
    SceneManager::instance().update();
    SceneManager::instance().update();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Z.enable", "Z.update"}));
}

// destroy only marks the object: references stay valid until endOfFrame, which then removes it
// together with its children and empties the references to them. Code in the same frame may
// therefore still use a destroyed object.
TEST_F(SceneTest, DeferredDestructionEmptiesRefsAtEndOfFrame) {
    auto& go = GameObject::create("victim");
    auto& child = GameObject::create("child", &go.transform());
    Ref<Logger> ref(go.addComponent<Logger>());
    Ref<GameObject> childRef(child);
    destroy(go);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    SceneManager::instance().endOfFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(gLog.back(), "L.destroy");
    EXPECT_EQ(activeScene().objectCount(), 0u);
}

// The killer is created first, so it removes the victim before the update pass gets there: the
// victim is destroyed once and never updated, although it was due in the pass already under way.
TEST_F(SceneTest, ImmediateDestructionDuringUpdateIsSafe) {
    struct Killer : Component {
        RF_COMPONENT(Killer)
        Ref<GameObject> target;
        void update() override {
            // The reference is empty after the kill, which keeps the next frame from destroying
            // the object twice.
            if (target) destroyImmediate(*target);
        }
    };
    auto& k = GameObject::create("killer");
    auto& v = GameObject::create("victim");
    v.addComponent<Logger>("V");
    k.addComponent<Killer>().target = Ref<GameObject>(v);
    Ref<GameObject> vr(v);
    frame();
    EXPECT_FALSE(vr);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "V.update"), 0);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "V.destroy"), 1);
    frame();  // nothing dangles
    EXPECT_EQ(activeScene().objectCount(), 1u);
}

// References between parts of the template must point at the matching parts of the copy, or the
// copied bike would act on the template's wheel. A reference to something outside the template is
// kept as it is.
TEST_F(SceneTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    Scene storage("templates");
    // Dormant before anything is added, so that adding components to the templates triggers no
    // callbacks.
    storage.setDormant(true);
    auto& outside = GameObject::create("outside");
    auto& root = storage.createObject("bike");
    auto& wheel = storage.createObject("wheel", &root.transform());
    wheel.transform().setLocalPosition({0, 0, 1.4f});
    auto& lr = root.addComponent<Logger>();
    auto& lw = wheel.addComponent<Logger>();
    lr.other = Ref<GameObject>(wheel);
    lr.peer = Ref<Logger>(lw);
    lw.other = Ref<GameObject>(outside);
    EXPECT_TRUE(gLog.empty());  // templates never run

    // The copy comes to life outside the dormant scene. Its two Loggers account for both awake
    // entries counted below.
    GameObject& copy = instantiate(root);
    auto* cl = copy.getComponent<Logger>();
    ASSERT_NE(cl, nullptr);
    Transform* cw = copy.transform().find("wheel");
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(cl->other.get(), &cw->gameObject());
    EXPECT_EQ(cl->peer.get(), cw->gameObject().getComponent<Logger>());
    EXPECT_EQ(cw->gameObject().getComponent<Logger>()->other.get(), &outside);
    EXPECT_FLOAT_EQ(cw->position().z, 1.4f);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "L.awake"), 2);
    // The original still points at its own parts.
    EXPECT_EQ(lr.other.get(), &wheel);
}

// Loading destroys the old scene's objects and builds the new one through its registered function,
// while an object marked as persistent moves across. Outside a frame the load happens at once;
// inside one it waits for endOfFrame, so the running passes are not left without their scene.
TEST_F(SceneTest, SceneLoadKeepsPersistentObjects) {
    auto& sm = SceneManager::instance();
    int built0 = 0, built1 = 0;
    sm.registerScene(0, "menu", [&](Scene& s) { ++built0; s.createObject("menuRoot"); });
    sm.registerScene(1, "race", [&](Scene& s) { ++built1; s.createObject("raceRoot"); });
    sm.loadSceneNow(0);
    auto& keeper = GameObject::create("keeper");
    keeper.addComponent<Logger>("K");
    keeper.dontDestroyOnLoad();
    // Found through the old scene before the load; the Ref turning false proves that the object
    // was destroyed.
    Ref<GameObject> menuRoot(activeScene().find("menuRoot"));
    sm.loadScene(1);  // outside a frame: at once
    EXPECT_EQ(sm.activeIndex(), 1);
    EXPECT_FALSE(menuRoot);
    EXPECT_EQ(built1, 1);
    EXPECT_NE(sm.persistent().find("keeper"), nullptr);
    gLog.clear();
    // The keeper had not started before the load, and its pending start is not lost by it.
    frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"K.start", "K.fixed", "K.update", "K.late"}));
    // A load asked for inside a frame happens at its end.
    sm.fixedUpdate();
    sm.update();
    sm.loadScene(0);
    EXPECT_EQ(sm.activeIndex(), 1);
    sm.endOfFrame();
    EXPECT_EQ(sm.activeIndex(), 0);
    // Coming back to the menu builds it again; the earlier instance is not reused.
    EXPECT_EQ(built0, 2);
}

// With true, setParent keeps the world pose and recomputes the local one: b at x 5 under a parent
// at x 1 with scale 2 gets local x (5 - 1) / 2 = 2. With false, the local pose is kept and the
// object moves.
TEST_F(SceneTest, TransformParentingKeepsOrLeavesWorldPose) {
    auto& a = GameObject::create("a");
    a.transform().setPosition({1, 2, 3});
    a.transform().setLocalScale({2, 2, 2});
    auto& b = GameObject::create("b");
    b.transform().setPosition({5, 0, 0});
    b.transform().setParent(&a.transform(), true);
    EXPECT_NEAR(b.transform().position().x, 5.f, 1e-5f);
    EXPECT_NEAR(b.transform().localPosition().x, 2.f, 1e-5f);
    auto& c = GameObject::create("c");
    c.transform().setLocalPosition({1, 0, 0});
    c.transform().setParent(&b.transform(), false);
    // b kept its world scale of 1, so c sits 1 m beyond b.
    EXPECT_NEAR(c.transform().position().x, 6.f, 1e-5f);
    // Three kinds of lookup: find takes a path relative to the transform, findDeep a name at a
    // deeper level, and findPath a path that starts at a root object of the scene.
    EXPECT_EQ(a.transform().find("b/c"), &c.transform());
    EXPECT_EQ(a.transform().findDeep("c"), &c.transform());
    EXPECT_EQ(activeScene().findPath("a/b/c"), &c);
    EXPECT_EQ(a.transform().find("b/x"), nullptr);
    // Children in order, and no cycles.
    auto& d = GameObject::create("d", &a.transform());
    EXPECT_EQ(a.transform().child(1), &d.transform());
    // c is below a, so this would close a loop; the call is refused and a stays a root.
    a.transform().setParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    // Euler round trip in the engine's order.
    a.transform().setEulerAngles({30, 60, 10});
    glm::vec3 e = a.transform().eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 60, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

// World poses are cached, so a change to any ancestor has to invalidate everything below it. Each
// step reads c's pose after a change higher up, so a stale cache would show at once.
TEST_F(SceneTest, WorldPoseFollowsEveryAncestorChange) {
    auto& a = GameObject::create("a");
    auto& b = GameObject::create("b", &a.transform());
    auto& c = GameObject::create("c", &b.transform());
    c.transform().setLocalPosition({0, 0, 1});
    EXPECT_NEAR(c.transform().position().z, 1.f, 1e-5f);  // cached now
    a.transform().setPosition({10, 0, 0});
    EXPECT_NEAR(c.transform().position().x, 10.f, 1e-5f);
    // The quarter turn about y swings c's local offset from +z to +x, giving 10 + 1 = 11.
    b.transform().setLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(c.transform().position().x, 11.f, 1e-5f);
    EXPECT_NEAR(c.transform().position().z, 0.f, 1e-5f);
    // The scale doubles the offset but not a's own position: 10 + 2 * 1 = 12.
    a.transform().setLocalScale({2, 2, 2});
    EXPECT_NEAR(c.transform().position().x, 12.f, 1e-5f);
    // Reparenting without keeping the pose moves it with its new parent.
    auto& d = GameObject::create("d");
    d.transform().setPosition({0, 5, 0});
    // c keeps its local offset (0, 0, 1) and leaves b's turn and a's scale behind, so it lands at
    // (0, 5, 1).
    c.transform().setParent(&d.transform(), false);
    EXPECT_NEAR(c.transform().position().y, 5.f, 1e-5f);
    EXPECT_NEAR(c.transform().position().z, 1.f, 1e-5f);
    d.transform().rotate({0, 0, 90});
    glm::quat r = c.transform().rotation();
    EXPECT_NEAR(glm::angle(r), glm::radians(90.f), 1e-4f);
}

// Covers the three forms an operation can take here: no argument, an integer and a string.
class Ops : public Component {
    RF_COMPONENT(Ops)
    RF_OPERATIONS(Ops, RF_OP(ping), RF_OP(setCount), RF_OP(setName))
public:
    int pings = 0, count = 0;
    std::string name;
    void ping() { ++pings; }
    void setCount(int c) { count = c; }
    void setName(const std::string& n) { name = n; }
};

class SelfDestruct : public Component {
    RF_COMPONENT(SelfDestruct)
    RF_OPERATIONS(SelfDestruct, RF_OP(die))
public:
    // Immediate destruction on purpose: the component is gone while the call into it is still on
    // the stack, so nothing may touch a member after this line.
    void die() { destroyImmediate(gameObject()); }
};

TEST_F(SceneTest, AHandlerMayDestroyItsOwnObject) {
    auto& go = GameObject::create("boom");
    go.addComponent<SelfDestruct>();
    // A second component on the same object, which the dispatch must not go on to visit once the
    // object is gone.
    go.addComponent<Ops>();
    Ref<GameObject> ref(go);
    EXPECT_TRUE(sendMessage("boom", "die"));
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, NamedOperationsReachedBySendMessage) {
    auto& go = GameObject::create("Platform");
    auto& ops = go.addComponent<Ops>();
    EXPECT_TRUE(sendMessage("Platform", "ping"));
    // The value is given as text and converted to the operation's parameter type, so "42" arrives
    // as the integer 42.
    EXPECT_TRUE(sendMessage("Platform", "setCount", Value("42")));
    EXPECT_TRUE(go.sendMessage("setName", Value("ok")));
    // The result is false both when the object has no such operation and when no object has the
    // name, so a caller can't tell the two apart.
    EXPECT_FALSE(sendMessage("Platform", "nothing"));
    EXPECT_FALSE(sendMessage("Nobody", "ping"));
    EXPECT_EQ(ops.pings, 1);
    EXPECT_EQ(ops.count, 42);
    EXPECT_EQ(ops.name, "ok");
}

}  // namespace
