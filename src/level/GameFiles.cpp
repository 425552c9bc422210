/*
 * Runs the game's own loaders over its data and turns each failure into a LevelProblem that
 * carries only a message, since the loaders' texts have to name the file themselves. The
 * motorcycle and mission data go first, through their parsers. Then the asset root is walked, and
 * each file goes to the loader that its ending selects. Loaded results are tested for success and
 * not used further.
 */
#include "level/GameFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/AdjustData.h"
#include "core/MissionFile.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/curve/AnimationCurve.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "progress/MotorCostData.h"
#include "ui/ScreenLayout.h"
#include "vehicle/MotorProperty.h"
#include "vehicle/MotorTraits.h"

namespace {

namespace fs = std::filesystem;

// A loader by file ending: the resource path (the file's path under the root without its
// ending) in, false with the message out.
struct Kind {
    // Includes the leading dot, which keeps endings apart: "x.physmat.json" does not end with
    // ".mat.json". No ending in the list is the tail of another, so their order does not matter.
    std::string_view ending;
    std::function<bool(const std::string&, std::string&)> load;
};

const std::array<Kind, 9>& kinds() {
    static const std::array<Kind, 9> list = {{
        {".prefab.json", [](const std::string& p, std::string& e) { return eng::TemplateLoader::load(p, &e) != nullptr; }},
        {".layout.json", [](const std::string& p, std::string& e) { return ScreenLayout::read(p.c_str(), &e) != nullptr; }},
        {".clip.json", [](const std::string& p, std::string& e) { return eng::AnimationClip::load(p, &e) != nullptr; }},
        {".curve.json",
         [](const std::string& p, std::string& e) {
             // This loader fills a curve passed to it instead of returning one, so a scratch curve
             // is needed just to run the parse.
             eng::AnimationCurve c;
             return eng::AnimationCurve::load(p, c, &e);
         }},
        {".physmat.json", [](const std::string& p, std::string& e) { return eng::PhysicMaterial::load(p, &e) != nullptr; }},
        {".mat.json", [](const std::string& p, std::string& e) { return eng::Material::load(p, &e) != nullptr; }},
        // Loading reads only a picture's header: decoding finds damaged image data too.
        {".png",
         [](const std::string& p, std::string& e) {
             auto t = eng::Texture::load(p, &e);
             return t && t->readable(&e);
         }},
        {".wav", [](const std::string& p, std::string& e) { return eng::AudioClip::load(p, &e) != nullptr; }},
        {".ogg", [](const std::string& p, std::string& e) { return eng::AudioClip::load(p, &e) != nullptr; }},
    }};
    return list;
}

void add(std::vector<LevelProblem>& problems, const std::string& message) { problems.push_back({"", "", "", message}); }

// The text data files of the motorcycles and the missions, each through its parser.
void checkDataFiles(std::vector<LevelProblem>& problems) {
    std::vector<std::string> errors;
    // Both loaders append their messages to errors, so a bad file for one motorcycle does not keep
    // the next from being checked.
    for (int motor = 0; motor < AdjustData::MOTOR_ALL_NUMBER; ++motor) {
        MotorCostData cost;
        MotorCostData::load(motor, cost, errors);
        MotorTraits traits;
        MotorTraits::load(motor, traits, errors);
    }
    MotorProperty property;
    if (std::string error; !MotorProperty::load(property, &error)) errors.push_back(error);
    std::string text, error;
    if (!eng::Resources::readText(MissionFile::PATH, text, &error)) {
        errors.push_back(error);
    } else {
        // Parser messages do not get a file name until here, so the resolved path is put in front
        // of each.
        const std::string file = eng::Resources::resolve(MissionFile::PATH, eng::ResourceKind::Text).string();
        std::vector<std::string> missions;
        const size_t records = MissionFile::parse(text, missions).size();
        for (const std::string& m : missions) errors.push_back(file + ": " + m);
        // Tested apart from the parse errors, because a file can parse cleanly and still be too
        // short. Extra records pass without a message.
        if (records < MissionFile::RECORD_COUNT)
            errors.push_back(file + ": has " + std::to_string(records) + " records, the game reads " +
                             std::to_string(MissionFile::RECORD_COUNT));
    }
    for (const std::string& e : errors) add(problems, e);
}

}  // namespace

std::vector<LevelProblem> checkGameFiles() {
    std::vector<LevelProblem> problems;
    checkDataFiles(problems);
    const fs::path root = eng::Resources::root();
    std::vector<fs::path> files;
    std::error_code ec;
    // The error-code forms end the walk on a failure instead of throwing. Files gathered up to
    // then are still checked, and the failure is reported after the loop.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) add(problems, root.string() + ": cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // The generic form uses forward slashes on every platform, as resource paths do.
        const std::string relative = fs::relative(file, root, ec).generic_string();
        for (const Kind& k : kinds()) {
            if (!relative.ends_with(k.ending)) continue;
            std::string error;
            // Resource paths carry no ending: "Scene/Collider/car_a_collider.prefab.json" loses
            // its last 12 characters and is loaded as "Scene/Collider/car_a_collider", the path
            // ConvertColider uses.
            if (!k.load(relative.substr(0, relative.size() - k.ending.size()), error)) add(problems, error);
            // At most one loader sees a file. One whose ending is not in the list passes without a
            // message.
            break;
        }
    }
    return problems;
}
