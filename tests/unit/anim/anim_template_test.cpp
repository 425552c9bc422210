/*
 * Checks how an Animation component described in template JSON becomes a player, and how faults in
 * that JSON are reported. The fixture writes two small clip files into a temporary folder and
 * makes it the resource root, so the clip paths in the templates resolve there. One test follows a
 * valid template from parsing through instantiation to a sampled position; the other feeds in
 * broken components and reads the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct AnimTemplates : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes whole.
    fs::path root = fs::temp_directory_path() / ("rf_animtpl_" + std::to_string(::getpid()));
    void SetUp() override {
        registerAnimComponents();
        fs::create_directories(root / "Anim");
        for (const char* name : {"RightAppear", "RightDisappear"})
            std::ofstream(root / "Anim" / (std::string(name) + ".clip.json"))
                << R"({"curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 1], [0.5, 0]]}]})";
        Resources::setRoot(root);
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        fs::remove_all(root);
    }
};

TEST_F(AnimTemplates, BuildsPlayerWithClipsAndPlaysDefaultWhenInstantiated) {
    std::string err;
    auto t = TemplateLoader::parse(R"({"name": "right", "components": [{"type": "Animation",
        "clips": ["Anim/RightAppear", "Anim/RightDisappear"], "clip": "Anim/RightAppear",
        "updateMode": "unscaled"}]})", "GUI/right.prefab.json", &err);
    ASSERT_TRUE(t) << err;
    auto* a = t->root().getComponent<Animation>();
    ASSERT_TRUE(a);
    // "clip" names a path already listed in "clips", and it is not counted a second time.
    EXPECT_EQ(a->clipCount(), 2);
    EXPECT_EQ(a->updateMode(), AnimationUpdateMode::UnscaledTime);
    EXPECT_FALSE(a->isPlaying());   // templates stay dormant

    Scene scene("menu");
    GameObject& live = scene.instantiate(t->root());
    auto* la = live.getComponent<Animation>();
    ASSERT_TRUE(la);
    EXPECT_TRUE(la->isPlaying("RightAppear"));
    // Stepped by hand, with no frame loop: 0.25 s is halfway through the keys (0 s, 1) and (0.5 s,
    // 0), hence x = 0.5.
    la->step(0.25f);
    EXPECT_FLOAT_EQ(live.transform().localPosition().x, 0.5f);
}

TEST_F(AnimTemplates, BadFieldsAndMissingClipsAreReported) {
    struct Case {
        const char* component;
        // Text the error must contain, so that it points at the faulty path or field.
        const char* fault;
    };
    const Case cases[] = {
        {R"({"type": "Animation", "clips": ["Anim/Nothing"]})", "Anim/Nothing"},
        {R"({"type": "Animation", "clip": "Anim/Gone"})", "Anim/Gone"},
        {R"({"type": "Animation", "clips": "Anim/RightAppear"})", "\"clips\""},
        {R"({"type": "Animation", "clips": [3]})", "clip resource path"},
        {R"({"type": "Animation", "updateMode": "sometimes"})", "updateMode"},
    };
    for (const Case& c : cases) {
        std::string err;
        // The wrapper is the same for each case, which leaves the component as the only thing that
        // differs.
        std::string text = std::string(R"({"name": "x", "components": [)") + c.component + "]}";
        EXPECT_FALSE(TemplateLoader::parse(text, "GUI/x.prefab.json", &err)) << c.component;
        EXPECT_NE(err.find("GUI/x.prefab.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.fault), std::string::npos) << c.component << " -> " << err;
    }
}

}  // namespace
