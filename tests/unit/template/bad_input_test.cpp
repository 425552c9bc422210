// Hostile content never throws out of a loader nor blocks it: each fault comes back as a
// message naming the file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "../state/ScratchDir.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

namespace {

// Gives depth opening brackets and as many closing ones: nested(2) is "[[]]". The text is valid
// JSON, so its depth alone can be the fault.
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Runs each broken text through each loader, nine pairs in all, and expects the same wording from
// all three.
TEST(BadJson, EveryLoaderReportsParserFaultsWithTheFile) {
    ScratchDir dir;
    eng::Resources::setRoot(dir.path);
    struct Text { const char* name; std::string json; const char* fault; };
    // 1e400 is valid JSON syntax but beyond the largest double, about 1.8e308. In the syntax case
    // the stray bracket stands on the third line, hence ":3:" in the message.
    const std::vector<Text> texts = {
        {"number past a double", R"({"name": "a", "friction": 1e400, "position": [1e400, 0, 0]})", "unusable JSON"},
        {"nested 20000 deep", R"({"name": "a", "children": )" + nested(20000) + "}", "nested deeper than"},
        {"syntax", "{\n\"name\": \"a\",\n]", ":3: JSON syntax error"},
    };
    using Loader = std::function<bool(const std::string& text, std::string& error)>;
    const std::vector<std::pair<const char*, Loader>> loaders = {
        {"template", [](const std::string& t, std::string& e) { return eng::TemplateLoader::parse(t, "bad.prefab.json", &e) != nullptr; }},
        {"clip", [](const std::string& t, std::string& e) { return eng::AnimationClip::parse(t, "bad.clip.json", &e) != nullptr; }},
        {"physics material", [&](const std::string& t, std::string& e) {
             // This loader takes a resource name instead of text, so the text is first written
             // under the resource root. The counter gives every text a file of its own.
             static int n = 0;
             std::string name = "bad" + std::to_string(n++);
             std::ofstream(dir.path / (name + ".physmat.json")) << t;
             return eng::PhysicMaterial::load(name, &e) != nullptr;
         }},
    };
    for (const auto& [kind, load] : loaders)
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(kind) + ": " + t.name);
            std::string error;
            EXPECT_FALSE(load(t.json, error));
            // All file names used here contain "bad", so this one check covers the three loaders.
            EXPECT_NE(error.find("bad"), std::string::npos) << error;
            EXPECT_NE(error.find(t.fault), std::string::npos) << error;
        }
}

// Covers the size cap and the kinds of path that are refused. The cap is inclusive: ten bytes pass
// with a cap of 10 and fail with 9.
TEST(BadFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
    ScratchDir dir;
    std::ofstream(dir.path / "small") << "0123456789";
    // A pipe with no writer, which an ordinary open for reading would wait on; the test would then
    // hang, not fail.
    mkfifo((dir.path / "pipe").c_str(), 0644);
    // A null fault means the read must succeed.
    struct Case { std::filesystem::path file; size_t cap; const char* fault; };
    const std::vector<Case> cases = {
        {dir.path / "small", 10, nullptr},
        {dir.path / "small", 9, "larger than 9 bytes"},
        {dir.path, 100, "not a regular file"},
        {dir.path / "pipe", 100, "not a regular file"},   // would block until a writer came
        {"/dev/zero", 100, "not a regular file"},        // would never end
        {dir.path / "missing", 100, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string() + " cap " + std::to_string(c.cap));
        std::string out, error;
        bool ok = eng::Resources::readRegularFile(c.file, c.cap, out, &error);
        EXPECT_EQ(ok, c.fault == nullptr) << error;
        if (c.fault) {
            // The message has to name the path as well as the reason.
            EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        } else {
            EXPECT_EQ(out, "0123456789");
        }
    }
}

}  // namespace
