/*
 * Maps the names written in clips to functions that read and write an object's values. The
 * registry is built on first use with the Transform groups and the active switch in it; other
 * modules add theirs through addProperty(), and resolve() turns a type and property name into an
 * entry plus a field index. Entries live in a std::map, so pointers handed out by resolve() stay
 * valid while others are added.
 */
#include "engine/anim/AnimPropertyRegistry.h"

#include <map>

#include "engine/core/Transform.h"

namespace eng {

namespace {
struct Registry {
    std::map<std::pair<std::string, std::string>, AnimPropertyRegistry::Property> byName;
    Registry();
};

const std::vector<std::string> kXyz = {"x", "y", "z"};

// Wraps a getter and setter of Transform as one group. The setter writes all three axes, so a
// caller that changes one must first fill the others through get; the fourth slot is unused.
AnimPropertyRegistry::Property transformVec3(const char* group, glm::vec3 (Transform::*get)() const,
                                             void (Transform::*set)(const glm::vec3&)) {
    return {"Transform", group, kXyz, false,
            [get](GameObject& go, AnimValues& v) {
                glm::vec3 p = (go.transform().*get)();
                v = {p.x, p.y, p.z, 0.f};
                return true;
            },
            [set](GameObject& go, const AnimValues& v) { (go.transform().*set)(glm::vec3(v[0], v[1], v[2])); }};
}

Registry::Registry() {
    for (auto p : {transformVec3("localPosition", &Transform::localPosition, &Transform::setLocalPosition),
                   transformVec3("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles),
                   transformVec3("localScale", &Transform::localScale, &Transform::setLocalScale)})
        byName[{p.type, p.group}] = p;
    // The fields run x, y, z, w while glm's constructor takes w first, so set passes v[3] ahead of
    // v[0]..v[2].
    AnimPropertyRegistry::Property rot{"Transform", "localRotation", {"x", "y", "z", "w"}, false,
                                       [](GameObject& go, AnimValues& v) {
                                           glm::quat q = go.transform().localRotation();
                                           v = {q.x, q.y, q.z, q.w};
                                           return true;
                                       },
                                       [](GameObject& go, const AnimValues& v) {
                                           // Blended or partly keyed quaternions come out unnormalised;
                                           // setLocalRotation normalises, a zero one is skipped.
                                           glm::quat q(v[3], v[0], v[1], v[2]);
                                           if (glm::dot(q, q) > 1e-12f) go.transform().setLocalRotation(q);
                                       }};
    byName[{rot.type, rot.group}] = rot;
    AnimPropertyRegistry::Property active{"GameObject", "active", {}, true,
                                          [](GameObject& go, AnimValues& v) {
                                              v[0] = go.activeSelf() ? 1.f : 0.f;
                                              return true;
                                          },
                                          [](GameObject& go, const AnimValues& v) { go.setActive(v[0] > 0.5f); }};
    byName[{active.type, active.group}] = active;
}

Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void AnimPropertyRegistry::addProperty(Property p) {
    // The key is copied before p is moved from. Assigning to an existing key reuses its map node,
    // so pointers from resolve() then see the new property.
    auto key = std::make_pair(p.type, p.group);
    registry().byName[key] = std::move(p);
}

const AnimPropertyRegistry::Property* AnimPropertyRegistry::resolve(std::string_view typeName,
                                                                    std::string_view propertyName, int& field) {
    auto& m = registry().byName;
    auto find = [&](std::string_view group) -> const Property* {
        auto it = m.find(std::make_pair(std::string(typeName), std::string(group)));
        return it == m.end() ? nullptr : &it->second;
    };
    field = -1;
    // A group without fields matches by its whole name: "active" gives field 0. "localPosition"
    // alone has fields, so it falls through and, lacking a dot, ends as nullptr with field -1.
    if (const Property* p = find(propertyName); p && p->fields.empty()) {
        field = 0;
        return p;
    }
    // The last dot parts group from field, so a group name may hold dots itself. "localPosition.y"
    // splits into "localPosition" and "y", which is field 1.
    size_t dot = propertyName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const Property* p = find(propertyName.substr(0, dot));
    if (!p) return nullptr;
    std::string_view name = propertyName.substr(dot + 1);
    for (size_t i = 0; i < p->fields.size(); ++i)
        if (p->fields[i] == name) {
            field = static_cast<int>(i);
            return p;
        }
    return nullptr;
}

}  // namespace eng
