/*
 * Builds rigidbodies, colliders and joints from the JSON of a template. registerPhysicsComponents
 * puts one builder per type name into ComponentRegistry; a builder checks the keys, makes the
 * component on its own, fills it in, and only then attaches it to the object. Mistakes are
 * reported through the TemplateContext, and reading often goes on with the value already there, so
 * one pass can report several. A joint's connected body is not resolved during this reading: it is
 * set later, through a deferred reference.
 */
#include "engine/physics/PhysicsComponents.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/template/Template.h"

namespace eng {

namespace {

using nlohmann::json;
using Names = std::initializer_list<std::string_view>;

// Every key of a component must be one it reads.
void checkFields(TemplateContext& ctx, const json& j, Names common, Names own) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto known = [&](Names names) {
            for (std::string_view n : names)
                if (n == it.key()) return true;
            return false;
        };
        // "type" is accepted for every component without being listed. An unknown key is reported
        // but stops nothing: the loop goes on to the next key and the caller still builds the
        // component.
        if (it.key() != "type" && !known(common) && !known(own)) ctx.error(it.key(), "unknown field");
    }
}

// An enumerated field given by the name of a value, in the enum's order.
template <class E>
E readChoice(TemplateContext& ctx, const json& j, const char* field, Names names, E def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    // Counts the names passed so far, so a match returns its position as the enum value: "Limited"
    // in {"Locked", "Limited", "Free"} is found with i at 1. A list in another order than the enum
    // would silently pick the wrong value.
    int i = 0;
    std::string list;
    for (std::string_view n : names) {
        if (it->is_string() && it->get<std::string>() == n) return static_cast<E>(i);
        // Does two jobs: it collects the names for the error message and advances i, putting a
        // comma before all but the first. A value that is not a string matches nothing and ends in
        // the same error.
        list += (i++ ? ", " : "") + std::string(n);
    }
    ctx.error(field, "expected one of " + list);
    return def;
}

// A nested object of numbers, e.g. "linearLimit": { "limit": 0.1, "bounciness": 0 }.
void readNumbers(TemplateContext& ctx, const json& j, const char* field,
                 std::initializer_list<std::pair<std::string_view, float*>> members) {
    auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_object()) return ctx.error(field, "expected an object");
    // Walks the keys that are present, so members left out keep their values. A bad member is
    // reported and skipped while the others are still stored.
    for (auto m = it->begin(); m != it->end(); ++m) {
        float* target = nullptr;
        for (auto& [name, out] : members)
            if (name == m.key()) target = out;
        // The error names the nested key by its path, e.g. "linearLimit.limit".
        std::string where = std::string(field) + "." + m.key();
        if (!target)
            ctx.error(where, "unknown field");
        else if (!m->is_number())
            ctx.error(where, "expected a number");
        else
            *target = m->get<float>();
    }
}

const Names kColliderFields{"center", "isTrigger", "material"};

// Reads the settings shared by the collider types. A material that fails to load makes the result
// false, while a collider without the key keeps the material it was made with.
bool readCollider(Collider& c, const json& j, TemplateContext& ctx) {
    c.setCenter(ctx.getVec3(j, "center", c.center()));
    c.setIsTrigger(ctx.getBool(j, "isTrigger", false));
    std::string path = ctx.getString(j, "material", "");
    if (!path.empty()) {
        std::string error;
        auto m = PhysicMaterial::load(path, &error);
        if (!m) {
            ctx.error("material", error);
            return false;
        }
        c.setSharedMaterial(std::move(m));
    }
    return true;
}

template <class C, class Configure>
bool makeCollider(GameObject& go, const json& j, TemplateContext& ctx, Names own, Configure configure) {
    checkFields(ctx, j, kColliderFields, own);
    // Settings first: the collider registers with the physics world as soon as it is attached.
    auto c = std::make_unique<C>();
    // When the material fails, configure is not run, so the type's own fields keep their defaults
    // and their errors go unreported in that pass.
    bool ok = readCollider(*c, j, ctx) && configure(*c);
    // The collider is attached even when reading failed; the caller learns of the failure from the
    // result.
    go.attach(std::move(c));
    return ok;
}

bool makeRigidbody(GameObject& go, const json& j, TemplateContext& ctx) {
    checkFields(ctx, j, {},
                {"mass", "drag", "angularDrag", "maxAngularVelocity", "useGravity", "isKinematic", "interpolation",
                 "collisionDetection", "constraints", "centerOfMass", "inertiaTensor"});
    auto rb = std::make_unique<Rigidbody>();
    // Fallbacks come from the freshly made body, so an absent key writes back the class's own
    // default and the numbers need not be repeated here.
    rb->setMass(ctx.getFloat(j, "mass", rb->mass()));
    rb->setDrag(ctx.getFloat(j, "drag", rb->drag()));
    rb->setAngularDrag(ctx.getFloat(j, "angularDrag", rb->angularDrag()));
    rb->setMaxAngularVelocity(ctx.getFloat(j, "maxAngularVelocity", rb->maxAngularVelocity()));
    rb->setUseGravity(ctx.getBool(j, "useGravity", true));
    rb->setIsKinematic(ctx.getBool(j, "isKinematic", false));
    rb->setInterpolation(readChoice(ctx, j, "interpolation", {"None", "Interpolate"}, RigidbodyInterpolation::None));
    rb->setCollisionDetectionMode(
        readChoice(ctx, j, "collisionDetection", {"Discrete", "Continuous"}, CollisionDetectionMode::Discrete));
    if (auto it = j.find("constraints"); it != j.end()) {
        using namespace RigidbodyConstraints;
        // The last three names stand for groups, so a list may mix single axes and whole groups.
        static const std::pair<std::string_view, unsigned> kFlags[] = {
            {"FreezePositionX", FreezePositionX}, {"FreezePositionY", FreezePositionY}, {"FreezePositionZ", FreezePositionZ},
            {"FreezeRotationX", FreezeRotationX}, {"FreezeRotationY", FreezeRotationY}, {"FreezeRotationZ", FreezeRotationZ},
            {"FreezePosition", FreezePosition},   {"FreezeRotation", FreezeRotation},   {"FreezeAll", FreezeAll}};
        unsigned flags = 0;
        if (!it->is_array()) ctx.error("constraints", "expected a list of names");
        // A value that is not a list has been reported above and is replaced by an empty array, so
        // the loop does nothing and the flags stay 0.
        for (const json& n : it->is_array() ? *it : json::array()) {
            // Zero doubles as "no match", which is why each name in the table needs at least one
            // bit set.
            unsigned found = 0;
            for (auto& [name, bits] : kFlags)
                if (n.is_string() && n.get<std::string>() == name) found = bits;
            if (!found) ctx.error("constraints", "unknown constraint " + n.dump());
            // Bits are merged with OR: repeating a name or naming an axis already covered by its
            // group changes nothing, and an unknown name adds nothing.
            flags |= found;
        }
        rb->setConstraints(flags);
    }
    // The setter runs only when the key is present; otherwise the zero fallback would be written
    // as if the template had asked for it. The inertia tensor below is guarded for the same
    // reason.
    if (j.contains("centerOfMass")) rb->setCenterOfMass(ctx.getVec3(j, "centerOfMass", glm::vec3(0.f)));
    if (j.contains("inertiaTensor")) rb->setInertiaTensor(ctx.getVec3(j, "inertiaTensor", glm::vec3(1.f)));
    go.attach(std::move(rb));
    return true;
}

bool makeMesh(MeshCollider& m, const json& j, TemplateContext& ctx) {
    m.setConvex(ctx.getBool(j, "convex", false));
    auto v = j.find("vertices"), i = j.find("indices");
    // Leaving out both lists is allowed and gives a mesh without triangles. Giving just one is an
    // error, caught by the check of the missing list below.
    if (v == j.end() && i == j.end()) return true;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    if (v == j.end() || !v->is_array() || v->size() % 3 != 0) {
        ctx.error("vertices", "expected a list of numbers, three per vertex");
        return false;
    }
    // Three numbers make one vertex: a list of 12 has k at 0, 3, 6 and 9 and yields 4 vertices. An
    // empty list skips the loop.
    for (size_t k = 0; k + 2 < v->size(); k += 3) {
        if (!(*v)[k].is_number() || !(*v)[k + 1].is_number() || !(*v)[k + 2].is_number()) {
            ctx.error("vertices", "expected numbers");
            return false;
        }
        vertices.emplace_back((*v)[k].get<float>(), (*v)[k + 1].get<float>(), (*v)[k + 2].get<float>());
    }
    if (i == j.end() || !i->is_array()) {
        ctx.error("indices", "expected a list of vertex numbers, three per triangle");
        return false;
    }
    for (const json& n : *i) {
        // The JSON parser stores non-negative whole numbers as unsigned, so -1 and 2.0 are both
        // refused here.
        if (!n.is_number_unsigned()) {
            ctx.error("indices", "expected whole numbers from 0");
            return false;
        }
        indices.push_back(n.get<uint32_t>());
    }
    std::string error;
    // setTriangles checks that the indices come in threes and stay within the vertices, so both
    // faults are reported under "indices". The vectors are moved in and must not be used
    // afterwards.
    if (!m.setTriangles(std::move(vertices), std::move(indices), &error)) {
        ctx.error("indices", error);
        return false;
    }
    return true;
}

const Names kJointFields{"connectedBody", "anchor", "axis", "connectedAnchor", "autoConfigureConnectedAnchor",
                             "enableCollision", "enablePreprocessing"};

void readJoint(Joint& joint, const json& j, TemplateContext& ctx) {
    joint.anchor = ctx.getVec3(j, "anchor", joint.anchor);
    joint.axis = ctx.getVec3(j, "axis", joint.axis);
    joint.connectedAnchor = ctx.getVec3(j, "connectedAnchor", joint.connectedAnchor);
    joint.autoConfigureConnectedAnchor = ctx.getBool(j, "autoConfigureConnectedAnchor", joint.autoConfigureConnectedAnchor);
    joint.enableCollision = ctx.getBool(j, "enableCollision", joint.enableCollision);
    joint.enablePreprocessing = ctx.getBool(j, "enablePreprocessing", joint.enablePreprocessing);
    std::string path = ctx.getString(j, "connectedBody", "");
    // Without the key no lookup is queued and connectedBody stays as the joint was made.
    if (!j.contains("connectedBody")) return;
    // The template's tree is complete (and still dormant) when this runs.
    Joint* target = &joint;
    // Taken now and copied into the callback, so that its message names the object this joint is
    // on.
    std::string owner = ctx.objectPath();
    ctx.deferRef("connectedBody", path, [target, path, owner, &ctx](GameObject* go) {
        if (!go) return;
        if (auto* rb = go->getComponent<Rigidbody>())
            target->connectedBody = rb;
        else
            ctx.error("connectedBody", "object at \"" + path + "\" has no Rigidbody (joint on \"" + owner + "\")");
    });
}

// Reads the shared fields, then the type's own, and attaches last, so the joint goes in complete
// except for connectedBody. The result is true even after field errors, which are reported through
// ctx alone.
template <class J, class Configure>
bool makeJoint(GameObject& go, const json& j, TemplateContext& ctx, Names own, Configure configure) {
    checkFields(ctx, j, kJointFields, own);
    auto joint = std::make_unique<J>();
    J& ref = *joint;
    readJoint(ref, j, ctx);
    configure(ref);
    go.attach(std::move(joint));
    return true;
}

void readConfigurable(ConfigurableJoint& c, const json& j, TemplateContext& ctx) {
    c.secondaryAxis = ctx.getVec3(j, "secondaryAxis", c.secondaryAxis);
    // Same order as ConfigurableJointMotion, since readChoice turns the position into the value.
    const Names motions{"Locked", "Limited", "Free"};
    // Pairs each key with the address of its member, so one loop reads them all and a new axis
    // needs a row here as well as its key in the registration list.
    const std::pair<const char*, ConfigurableJointMotion*> axes[] = {
        {"xMotion", &c.xMotion},
        {"yMotion", &c.yMotion},
        {"zMotion", &c.zMotion},
        {"angularXMotion", &c.angularXMotion},
        {"angularYMotion", &c.angularYMotion},
        {"angularZMotion", &c.angularZMotion}};
    for (auto& [field, motion] : axes) *motion = readChoice(ctx, j, field, motions, *motion);
    const std::pair<const char*, SoftJointLimit*> limits[] = {{"linearLimit", &c.linearLimit},
                                                              {"lowAngularXLimit", &c.lowAngularXLimit},
                                                              {"highAngularXLimit", &c.highAngularXLimit},
                                                              {"angularYLimit", &c.angularYLimit},
                                                              {"angularZLimit", &c.angularZLimit}};
    // A limit may be given in part: { "limit": 0.1 } sets the limit to 0.1 and leaves bounciness
    // and contactDistance alone.
    for (auto& [field, l] : limits)
        readNumbers(ctx, j, field, {{"limit", &l->limit}, {"bounciness", &l->bounciness}, {"contactDistance", &l->contactDistance}});
    const std::pair<const char*, SoftJointLimitSpring*> springs[] = {{"linearLimitSpring", &c.linearLimitSpring},
                                                                     {"angularXLimitSpring", &c.angularXLimitSpring},
                                                                     {"angularYZLimitSpring", &c.angularYZLimitSpring}};
    for (auto& [field, s] : springs) readNumbers(ctx, j, field, {{"spring", &s->spring}, {"damper", &s->damper}});
    c.projectionMode = readChoice(ctx, j, "projectionMode", {"None", "PositionAndRotation"}, c.projectionMode);
    c.projectionDistance = ctx.getFloat(j, "projectionDistance", c.projectionDistance);
    c.projectionAngle = ctx.getFloat(j, "projectionAngle", c.projectionAngle);
}

void readHinge(HingeJoint& h, const json& j, TemplateContext& ctx) {
    // The switch and its values are read independently: a "spring" object alone does not turn the
    // spring on, and its values are stored even when useSpring is false. useLimits and "limits"
    // work the same way.
    h.useSpring = ctx.getBool(j, "useSpring", h.useSpring);
    readNumbers(ctx, j, "spring",
                {{"spring", &h.spring.spring}, {"damper", &h.spring.damper}, {"targetPosition", &h.spring.targetPosition}});
    h.useLimits = ctx.getBool(j, "useLimits", h.useLimits);
    readNumbers(ctx, j, "limits", {{"min", &h.limits.min}, {"max", &h.limits.max}, {"bounciness", &h.limits.bounciness}});
}

}  // namespace

// Each entry lists its type's own keys beside the code that reads them, and the two must be kept
// in step: a key that is read but not listed is reported as unknown. The inner lambdas capture by
// reference, which works because makeCollider and makeJoint call them before returning.
void registerPhysicsComponents() {
    ComponentRegistry::add("Rigidbody", makeRigidbody);
    ComponentRegistry::add("BoxCollider", [](GameObject& go, const json& j, TemplateContext& ctx) {
        return makeCollider<BoxCollider>(go, j, ctx, {"size"}, [&](BoxCollider& b) {
            b.setSize(ctx.getVec3(j, "size", b.size()));
            return true;
        });
    });
    ComponentRegistry::add("SphereCollider", [](GameObject& go, const json& j, TemplateContext& ctx) {
        return makeCollider<SphereCollider>(go, j, ctx, {"radius"}, [&](SphereCollider& s) {
            s.setRadius(ctx.getFloat(j, "radius", s.radius()));
            return true;
        });
    });
    ComponentRegistry::add("CapsuleCollider", [](GameObject& go, const json& j, TemplateContext& ctx) {
        return makeCollider<CapsuleCollider>(go, j, ctx, {"radius", "height", "direction"}, [&](CapsuleCollider& c) {
            c.setRadius(ctx.getFloat(j, "radius", c.radius()));
            c.setHeight(ctx.getFloat(j, "height", c.height()));
            // The names follow the order of the direction values, and an absent or wrong name
            // falls back to Y.
            c.setDirection(readChoice(ctx, j, "direction", {"X", "Y", "Z"}, CapsuleCollider::Y));
            return true;
        });
    });
    ComponentRegistry::add("MeshCollider", [](GameObject& go, const json& j, TemplateContext& ctx) {
        // Of the colliders here only the mesh can fail in its own fields, so its configure passes
        // on makeMesh's result where the others return true.
        return makeCollider<MeshCollider>(go, j, ctx, {"convex", "vertices", "indices"},
                                          [&](MeshCollider& m) { return makeMesh(m, j, ctx); });
    });
    ComponentRegistry::add("ConfigurableJoint", [](GameObject& go, const json& j, TemplateContext& ctx) {
        return makeJoint<ConfigurableJoint>(
            go, j, ctx,
            {"secondaryAxis", "xMotion", "yMotion", "zMotion", "angularXMotion", "angularYMotion", "angularZMotion",
             "linearLimit", "lowAngularXLimit", "highAngularXLimit", "angularYLimit", "angularZLimit", "linearLimitSpring",
             "angularXLimitSpring", "angularYZLimitSpring", "projectionMode", "projectionDistance", "projectionAngle"},
            [&](ConfigurableJoint& c) { readConfigurable(c, j, ctx); });
    });
    ComponentRegistry::add("HingeJoint", [](GameObject& go, const json& j, TemplateContext& ctx) {
        return makeJoint<HingeJoint>(go, j, ctx, {"useSpring", "spring", "useLimits", "limits"},
                                     [&](HingeJoint& h) { readHinge(h, j, ctx); });
    });
}

}  // namespace eng
