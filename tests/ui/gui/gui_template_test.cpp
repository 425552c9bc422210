/*
 * Parses JSON templates holding GUITexture and GUIText components and checks the resulting fields,
 * the defaults and the error messages. Each test gets a temporary resource root with one small
 * PNG, so texture names in the JSON resolve through Resources to a real file. Component
 * registration and the resource root must be in place before parsing, because the parser looks up
 * component types by name and loads textures as it reads them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <stb_image_write.h>

#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/GuiComponents.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class GUITemplateTest : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        registerGuiComponents();
        // The process id keeps test processes that run at the same time from sharing a folder and
        // deleting each other's files.
        root = fs::temp_directory_path() / ("rf_gui_tpl_" + std::to_string(::getpid()));
        fs::create_directories(root / "GUI");
        // 8 by 4 pixels with four channels each; the width of 8 is checked later to show that this
        // image was the one loaded.
        std::vector<std::uint8_t> px(8 * 4 * 4, 200);
        // The last argument is the row stride in bytes, 8 pixels * 4 channels.
        stbi_write_png((root / "GUI/button.png").c_str(), 8, 4, 4, px.data(), 8 * 4);
        Resources::setRoot(root);
        // Clearing the cache stops a texture loaded under an earlier root from answering for the
        // same name.
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        fs::remove_all(root);
    }
    std::shared_ptr<Template> parse(const std::string& json, std::string* error) {
        // The JSON comes from memory and no file of this name is written; the path is the one that
        // error messages must quote.
        return TemplateLoader::parse(json, "GUI/screen.prefab.json", error);
    }
};

TEST_F(GUITemplateTest, ReadsEveryFieldOfBothElements) {
    std::string error;
    auto tpl = parse(R"({"name": "screen", "children": [
        {"name": "start", "position": [0.5, 0.1, 2], "scale": [0, 0, 0], "components": [
            {"type": "GUITexture", "texture": "GUI/button", "color": [1, 0.5, 0.25, 0.75],
             "pixelInset": [-40, -20, 80, 40], "border": [1, 2, 3, 4]}]},
        {"name": "title", "position": [0.5, 0.9, 3], "components": [
            {"type": "GUIText", "text": "Level : 16", "fontSize": 30, "fontStyle": "Bold",
             "anchor": "MiddleCenter", "alignment": "Right", "lineSpacing": 1.5, "tabSize": 2,
             "color": [0, 1, 0, 1], "pixelOffset": [3, -4]}]}]})",
                     &error);
    ASSERT_TRUE(tpl) << error;
    auto* pic = tpl->root().transform().find("start")->gameObject().getComponent<GUITexture>();
    ASSERT_NE(pic, nullptr);
    // The JSON names "GUI/button" without an extension, and the lookup has to find button.png.
    ASSERT_NE(pic->texture(), nullptr);
    EXPECT_EQ(pic->texture()->width(), 8);
    EXPECT_EQ(pic->color(), glm::vec4(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(pic->pixelInset(), (Rect{-40, -20, 80, 40}));
    EXPECT_EQ(pic->border(), (RectOffset{1, 2, 3, 4}));
    // Position and inset combine as 0.5 * 800 - 40 = 360 and 0.1 * 480 - 20 = 28.
    EXPECT_EQ(pic->screenRect({800, 480}), (Rect{360, 28, 80, 40}));

    auto* text = tpl->root().transform().find("title")->gameObject().getComponent<GUIText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Level : 16");
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->fontStyle(), FontStyle::Bold);
    EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->alignment(), TextAlignment::Right);
    EXPECT_FLOAT_EQ(text->lineSpacing(), 1.5f);
    EXPECT_FLOAT_EQ(text->tabSize(), 2.f);
    EXPECT_EQ(text->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(text->pixelOffset(), glm::vec2(3, -4));
    // The JSON names no font family, so this is the default.
    EXPECT_EQ(text->fontFamily(), "DejaVu Sans");
}

TEST_F(GUITemplateTest, DefaultsNeedNoFields) {
    std::string error;
    auto tpl = parse(R"({"name": "e", "components": [{"type": "GUITexture"}, {"type": "GUIText"}]})", &error);
    ASSERT_TRUE(tpl) << error;
    auto* pic = tpl->root().getComponent<GUITexture>();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->texture(), nullptr);
    EXPECT_EQ(pic->color(), glm::vec4(1.f));
    auto* text = tpl->root().getComponent<GUIText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->anchor(), TextAnchor::UpperLeft);
    // A size of 0 stands for the default font size, which measuring resolves later.
    EXPECT_EQ(text->fontSize(), 0);
}

TEST_F(GUITemplateTest, FaultsNameTheFileObjectAndField) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // Expected texts are fragments. The enum cases stop after the first few allowed names, so
    // adding further values at the end of a list does not break them.
    const std::vector<Case> cases = {
        {R"({"type": "GUITexture", "texture": "GUI/nothing"})", "field \"texture\": missing resource \"GUI/nothing\""},
        {R"({"type": "GUITexture", "texture": "../secret"})", "field \"texture\": resource path \"../secret\" refused"},
        {R"({"type": "GUITexture", "pixelInset": [1, 2, 3]})", "field \"pixelInset\""},
        {R"({"type": "GUIText", "anchor": "Middle"})", "field \"anchor\": expected one of UpperLeft, UpperCenter"},
        {R"({"type": "GUIText", "fontStyle": 1})", "field \"fontStyle\": expected one of Normal, Bold"},
        {R"({"type": "GUIText", "text": 5})", "field \"text\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each faulty component is wrapped in a child called "bad" under a sound root, so the
        // message has to name the object at fault and not merely the template.
        auto tpl = parse(std::string(R"({"name": "screen", "children": [{"name": "bad", "components": [)") +
                             c.component + "]}]}",
                         &error);
        // One bad field rejects the whole template; no partly filled result comes back.
        EXPECT_FALSE(tpl) << c.component;
        EXPECT_NE(error.find("GUI/screen.prefab.json"), std::string::npos) << error;
        EXPECT_NE(error.find("bad"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
