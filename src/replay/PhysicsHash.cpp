/*
 * Reduces the data a ride depends on to one 64-bit hash, returned as 16 hex digits.
 * PhysicsHash::compute feeds the step length, the gravity and a list of files through one running
 * hash, then hands that same hash to addLevel for the level's placements. Each byte changes the
 * state the next byte meets, so the order of the adds is part of the result. Reordering them, or
 * adding an input, makes the hashes in tracks already recorded stop matching.
 */
#include "replay/PhysicsHash.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AdjustData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"
#include "level/BuildScenes.h"
#include "level/LevelDescription.h"

namespace {
class Fnv1a {
public:
    // FNV-1a mixes the byte in before it multiplies. The loop variable is unsigned so that bytes
    // from 0x80 up are not sign-extended into the upper bits of the state.
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h_ ^= c;
            h_ *= 1099511628211ull;
        }
    }
    // Hashes the bits and not the number, so 0.f and -0.f give different results.
    void add(float v) {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        add(std::string_view(b, sizeof b));
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

// The level's records without their light-map values: baking the light maps again repacks
// every level of a terrain base, which changes nothing a ride meets.
void addLevel(Fnv1a& h, const std::string& path) {
    std::string text;
    h.add(path);
    if (!eng::Resources::readFile(path, eng::ResourceKind::Text, text)) {
        // The explicit length of 8 keeps the leading zero byte, where a plain C string would end
        // at once. That byte sets the marker apart from a text file that merely says "missing".
        h.add(std::string_view("\0missing", 8));
        return;
    }
    for (const LevelRecord& r : LevelDescription::parse(text, path)) {
        h.add(r.name);
        auto tpl = eng::TemplateLoader::load(BuildScenes::DAOJU_FOLDER + r.baseName);
        // A template that does not load counts as having no renderer, and the record is still
        // hashed.
        const bool hasRenderer = tpl && tpl->root().getComponent<eng::MeshRenderer>() != nullptr;
        std::vector<LevelPlacement> placed;
        if (!r.placements(hasRenderer, placed)) {
            for (float v : r.values) h.add(v);   // the builder refuses it; still part of the fingerprint
            continue;
        }
        for (const LevelPlacement& p : placed)
            for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z,
                            p.rotation.w, p.scale.x, p.scale.y, p.scale.z})
                h.add(v);
    }
}
}  // namespace

std::string PhysicsHash::compute(int bigMap, int smallMap) {
    using eng::ResourceKind;
    std::vector<std::pair<std::string, ResourceKind>> files{
        {"Motor/data/motorProperty", ResourceKind::Text},
        {"Biker/biker0", ResourceKind::Template},
        {"Scene/Physics/MotorFrontWheel", ResourceKind::PhysicMaterial},
        {"Scene/Physics/MotorNormal", ResourceKind::PhysicMaterial},
        {"Scene/Physics/biker", ResourceKind::PhysicMaterial},
        // The terrain: its ground and markers.
        {"Scene/DecomposeScene/prefabs/scene/" + BuildScenes::levelName(bigMap, smallMap), ResourceKind::Template},
    };
    for (int i = 0; i < AdjustData::MOTOR_ALL_NUMBER; ++i) {
        files.emplace_back("Motor/motor" + std::to_string(i), ResourceKind::Template);
        files.emplace_back("Motor/Data/" + std::to_string(i) + "Cost", ResourceKind::Text);
    }
    Fnv1a h;
    h.add(eng::Time::kFixedDelta);
    // Without a current world gravity adds nothing, so hashes are comparable only when both were
    // taken with a world or both without.
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::current()) {
        glm::vec3 g = world->gravity();
        h.add(g.x);
        h.add(g.y);
        h.add(g.z);
    }
    for (const auto& [path, kind] : files) {
        std::string text;
        h.add(path);
        // A missing file is part of the fingerprint too (test tracks have no level file).
        if (eng::Resources::readFile(path, kind, text)) h.add(text);
        else h.add(std::string_view("\0missing", 8));
    }
    addLevel(h, "Scene/DecomposeScene/txt/" + BuildScenes::levelName(bigMap, smallMap));
    // 16 digits and the closing zero. Leading zeros are kept, so 0x1f gives 000000000000001f and
    // the text has one fixed length.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h.value()));
    return out;
}
