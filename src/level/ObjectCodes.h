// The object codes of the level format, one row each: how the collider of a placed instance is
// converted and which behaviour the instance is given. A code that is not in the table is
// scenery: its name-suffix colliders and nothing else. Codes match exactly.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

class BuildScenes;
class Controler;

// What a behaviour is made from: the builder (trigger templates, fan and pipe lists, mesh
// colliders), the race hub, the placed instance with its whole record name, and the row's
// argument (a lift direction, a drum or plate kind, a block's trigger index).
struct ObjectSetup {
    BuildScenes& builder;
    Controler* hub;
    eng::GameObject& instance;
    const std::string& recordName;
    int arg;
};
using MakeBehaviour = void (*)(const ObjectSetup&);

// The collision shape a code's instances get in place of their first collider: a copy of a
// collision template (named as ConvertColider's forty, "car_a_collider"), a box of fixed centre and size in the instance's units, a sphere fitted
// to the mesh, or a box and a template together. `piece` set: done to each direct child whose
// name contains it instead of the instance. Every collider of the instance then gets the
// conversion material.
struct ColliderRule {
    enum class Shape { None, Box, Sphere };
    bool converts = false;
    const char* piece = nullptr;
    Shape shape = Shape::None;
    glm::vec3 center{0.f}, size{0.f};
    const char* collisionTemplate = nullptr;

    static ColliderRule none() { return {}; }
    static ColliderRule swapFor(const char* t) { return {true, nullptr, Shape::None, {}, {}, t}; }
    static ColliderRule fixedBox(glm::vec3 c, glm::vec3 s, const char* t = nullptr) { return {true, nullptr, Shape::Box, c, s, t}; }
    static ColliderRule fittedSphere() { return {true, nullptr, Shape::Sphere, {}, {}, nullptr}; }
    static ColliderRule onPieces(const char* piece, ColliderRule r) {
        r.piece = piece;
        return r;
    }
};

struct ObjectCode {
    std::string_view code;
    ColliderRule collider;
    MakeBehaviour make = nullptr;   ///< none: scenery whose collider is converted
    int arg = 0;
};

namespace ObjectCodes {

std::span<const ObjectCode> all();
const ObjectCode* find(std::string_view code);

}  // namespace ObjectCodes
