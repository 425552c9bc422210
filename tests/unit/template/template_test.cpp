/*
 * Checks that template JSON becomes a tree of objects, that instantiate copies it into the active
 * scene, and that faults are reported precisely. The fixture registers a small Spring component
 * whose reader shows both kinds of field: a plain number, and a path to another object that is
 * resolved later.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/template/Template.h"

using namespace eng;

namespace {

// Carries a reference to another object, so the tests can see where it points after loading and
// after copying.
class Spring : public Component {
    RF_COMPONENT(Spring)
public:
    float stiffness = 0;
    Ref<GameObject> connected;
};

struct TemplateTest : ::testing::Test {
    void SetUp() override {
        SceneManager::instance().resetForTests();
        Layers::setName(8, "motor");
        ComponentRegistry::add("Spring", [](GameObject& go, const nlohmann::json& j, TemplateContext& ctx) {
            auto& s = go.addComponent<Spring>();
            s.stiffness = ctx.getFloat(j, "stiffness", 100.f);
            // The path can name a child that is not built yet when the component is read, so the
            // lookup is deferred. Without the key, the reference stays empty.
            if (j.contains("connected"))
                ctx.deferRef("connected", ctx.getString(j, "connected", ""), [&s](GameObject* g) { s.connected = Ref<GameObject>(g); });
            return true;
        });
    }
};

// The Spring on the root names body/wheel, which comes later in the text and is inactive; neither
// may stop the lookup.
const char* kBike = R"({
  "name": "bike", "layer": "motor",
  "components": [ { "type": "Spring", "stiffness": 250, "connected": "body/wheel" } ],
  "children": [
    { "name": "body", "position": [0, 0.5, 0], "euler": [0, 90, 0],
      "children": [ { "name": "wheel", "position": [0, 0, 0.7], "active": false } ] }
  ]
})";

TEST_F(TemplateTest, BuildsTreeResolvesPathsAndInstantiatesACopy) {
    std::string err;
    auto tpl = TemplateLoader::parse(kBike, "bike.prefab.json", &err);
    ASSERT_TRUE(tpl) << err;
    GameObject& root = tpl->root();
    EXPECT_EQ(root.layer(), 8);
    Transform* wheel = root.transform().find("body/wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->gameObject().activeSelf());
    EXPECT_NEAR(wheel->position().x, 0.7f, 1e-5f);  // rotated 90° about y by its parent
    auto* s = root.getComponent<Spring>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stiffness, 250.f);
    EXPECT_EQ(s->connected.get(), &wheel->gameObject());

    GameObject& copy = instantiate(root);
    // The copy's spring must point to the copy's own wheel. A plain member copy would leave it
    // tied to the template's.
    EXPECT_EQ(copy.getComponent<Spring>()->connected.get(), &copy.transform().find("body/wheel")->gameObject());
    EXPECT_EQ(&copy.scene(), &activeScene());
}

// Each case breaks one thing. Nested objects are named by their path from the root, as in "a/b".
TEST_F(TemplateTest, ErrorsNameFileLineObjectAndField) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"{\n \"name\": \"a\",\n \"position\": [1, 2,\n}", "bad.prefab.json:4: JSON syntax error"},
        {R"({"name":"a","position":[1,2]})", "object \"a\", field \"position\": expected [x, y, z]"},
        {R"({"name":"a","children":[{"name":"b","layer":"nope"}]})", "object \"a/b\", field \"layer\": unknown layer \"nope\""},
        {R"({"name":"a","components":[{"type":"Warp"}]})", "unknown component type \"Warp\""},
        {R"({"name":"a","components":[{"type":"Spring","connected":"x/y"}]})", "field \"connected\": no object at path \"x/y\""},
        {R"({"name":"a","components":[{"type":"Spring","stiffness":"hard"}]})", "field \"stiffness\": expected a number"},
        {R"([1,2])", "expected an object"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(TemplateLoader::parse(c.text, "bad.prefab.json", &err)) << c.text;
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
        // rfind with position 0 matches only at the start, so the message must begin with the file
        // name.
        EXPECT_EQ(err.rfind("bad.prefab.json", 0), 0u) << err;
    }
}

}  // namespace
