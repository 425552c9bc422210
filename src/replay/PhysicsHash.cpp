#include "replay/PhysicsHash.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AdjustData.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "level/BuildScenes.h"

namespace {
class Fnv1a {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h_ ^= c;
            h_ *= 1099511628211ull;
        }
    }
    void add(float v) {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        add(std::string_view(b, sizeof b));
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};
}  // namespace

std::string PhysicsHash::compute(int bigMap, int smallMap) {
    using eng::ResourceKind;
    std::vector<std::pair<std::string, ResourceKind>> files{
        {"Motor/data/motorProperty", ResourceKind::Text},
        {"Biker/biker0", ResourceKind::Template},
        {"Scene/Physics/MotorFrontWheel", ResourceKind::PhysicMaterial},
        {"Scene/Physics/MotorNormal", ResourceKind::PhysicMaterial},
        {"Scene/Physics/biker", ResourceKind::PhysicMaterial},
        {"Scene/DecomposeScene/txt/" + BuildScenes::levelName(bigMap, smallMap), ResourceKind::Text},
    };
    for (int i = 0; i < AdjustData::MOTOR_ALL_NUMBER; ++i) {
        files.emplace_back("Motor/motor" + std::to_string(i), ResourceKind::Template);
        files.emplace_back("Motor/Data/" + std::to_string(i) + "Cost", ResourceKind::Text);
    }
    Fnv1a h;
    h.add(eng::Time::kFixedDelta);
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
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h.value()));
    return out;
}
