/*
 * Builds render components from the JSON of object templates. registerRenderComponents() ties each
 * component name to a reader, which adds the component to the object and then sets its fields,
 * passing defaults for absent ones. Mistakes found here go to ctx.error() and reading carries on,
 * with the reader still returning true, so one pass can report several. readMaterial(),
 * readChoice() and readRange() hold the parsing that the readers share, and each reader applies
 * "enabled" last, once the other fields are set.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/template/Template.h"

namespace eng {

using nlohmann::json;

namespace {

// A string is loaded as a path, an object is read inline. On failure the error is reported under
// `field` and null is returned, which callers store as it is.
std::shared_ptr<Material> readMaterial(const json& v, const char* field, TemplateContext& ctx) {
    std::string err;
    std::shared_ptr<Material> m;
    if (v.is_string())
        m = Material::load(v.get<std::string>(), &err);
    else if (v.is_object())
        m = Material::fromJson(v, ctx.file(), &err);
    else
        err = "expected a material path or an inline material object";
    if (!m) ctx.error(field, err);
    return m;
}

// Calls pick with the index of the matching name. Callers cast that index to an enum, so the names
// must be listed in the enumerators' order: for "shape", "box" is index 2, EmitterShape::Box. An
// absent field counts as success and leaves the target untouched; an unknown name or a non-string
// reports the accepted names and returns false, also without calling pick.
template <class Pick>
bool readChoice(const json& j, const char* field, TemplateContext& ctx, std::initializer_list<const char*> names, Pick pick) {
    auto it = j.find(field);
    if (it == j.end()) return true;
    int i = 0;
    for (const char* n : names) {
        if (it->is_string() && it->get<std::string>() == n) {
            pick(i);
            return true;
        }
        ++i;
    }
    std::string list;
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    ctx.error(field, "expected one of " + list);
    return false;
}

// Accepts 3 as the range 3 to 3, or [2, 5] as 2 to 5. A reversed pair is reported but still
// returned, and ParticleSystem::pick() then uses its first number. Other forms are reported and
// give the default.
FloatRange readRange(const json& j, const char* field, TemplateContext& ctx, FloatRange def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (it->is_number()) return FloatRange(it->get<float>());
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        FloatRange r((*it)[0].get<float>(), (*it)[1].get<float>());
        if (r.max < r.min) ctx.error(field, "the range's maximum is below its minimum");
        return r;
    }
    ctx.error(field, "expected a number or [min, max]");
    return def;
}

bool meshRenderer(GameObject& go, const json& j, TemplateContext& ctx) {
    auto& r = go.addComponent<MeshRenderer>();
    if (auto it = j.find("mesh"); it != j.end()) r.setSharedMesh(MeshBuilder::fromJson(*it, ctx, "mesh"));
    if (auto it = j.find("material"); it != j.end()) r.setSharedMaterial(readMaterial(*it, "material", ctx));
    // Applied after "material", so the list is set last when both are present. Entries that fail
    // to load stay in it as nulls, which keeps later materials at their own index. A value that is
    // not a list is reported and sets an empty list.
    if (auto it = j.find("materials"); it != j.end()) {
        std::vector<std::shared_ptr<Material>> list;
        if (it->is_array())
            for (const json& m : *it) list.push_back(readMaterial(m, "materials", ctx));
        else
            ctx.error("materials", "expected a list of materials");
        r.setSharedMaterials(std::move(list));
    }
    r.lightmapIndex = ctx.getInt(j, "lightmapIndex", -1);
    r.lightmapScaleOffset = ctx.getVec4(j, "lightmapScaleOffset", r.lightmapScaleOffset);
    r.castShadows = ctx.getBool(j, "castShadows", true);
    r.receiveShadows = ctx.getBool(j, "receiveShadows", true);
    r.setEnabled(ctx.getBool(j, "enabled", true));
    return true;
}

bool camera(GameObject& go, const json& j, TemplateContext& ctx) {
    auto& c = go.addComponent<Camera>();
    c.fieldOfView = ctx.getFloat(j, "fov", c.fieldOfView);
    c.nearClip = ctx.getFloat(j, "near", c.nearClip);
    c.farClip = ctx.getFloat(j, "far", c.farClip);
    // Tested once both are read, so a plane given alone is checked against the other's default.
    // The error is filed under "near" even when "far" is the wrong one, and the values are kept.
    if (!(c.nearClip > 0.f && c.farClip > c.nearClip)) ctx.error("near", "needs 0 < near < far");
    c.depth = ctx.getFloat(j, "depth", c.depth);
    c.rect = ctx.getVec4(j, "rect", c.rect);
    readChoice(j, "clear", ctx, {"sky", "color", "depth", "nothing"}, [&](int i) { c.clearFlags = static_cast<CameraClear>(i); });
    c.backgroundColor = ctx.getVec4(j, "background", c.backgroundColor);
    // Called only when the field is present, so other cameras keep the aspect handling they were
    // constructed with.
    if (j.contains("aspect")) c.setAspect(ctx.getFloat(j, "aspect", 0.f));
    if (auto it = j.find("cullingMask"); it != j.end()) {
        // A given list replaces the default mask instead of adding to it, so an empty list leaves
        // 0. Each name adds its bits: masks 1 and 4 make 5. A name whose mask is 0 is taken as
        // unknown, reported, and adds nothing.
        c.cullingMask = 0;
        bool ok = it->is_array();
        if (ok)
            for (const json& n : *it) {
                unsigned bit = n.is_string() ? Layers::mask(n.get<std::string>()) : 0;
                if (!bit) ctx.error("cullingMask", "unknown layer " + n.dump());
                c.cullingMask |= bit;
            }
        else
            ctx.error("cullingMask", "expected a list of layer names");
    }
    c.setEnabled(ctx.getBool(j, "enabled", true));
    return true;
}

bool light(GameObject& go, const json& j, TemplateContext& ctx) {
    auto& l = go.addComponent<Light>();
    // Index 0 is directional and 1 is point; LightType has to keep that order.
    readChoice(j, "kind", ctx, {"directional", "point"}, [&](int i) { l.type = static_cast<LightType>(i); });
    l.color = ctx.getVec4(j, "color", l.color);
    l.intensity = ctx.getFloat(j, "intensity", l.intensity);
    l.range = ctx.getFloat(j, "range", l.range);
    l.setEnabled(ctx.getBool(j, "enabled", true));
    return true;
}

bool lensFlare(GameObject& go, const json& j, TemplateContext& ctx) {
    auto& f = go.addComponent<LensFlare>();
    f.brightness = ctx.getFloat(j, "brightness", f.brightness);
    f.color = ctx.getVec4(j, "color", f.color);
    f.size = ctx.getFloat(j, "size", f.size);
    if (auto it = j.find("texture"); it != j.end()) {
        std::string err;
        // A value that is not a string leaves err empty, which selects the general message below;
        // a failed load reports the loader's own text. Either way the texture ends up null.
        f.texture = it->is_string() ? Texture::load(it->get<std::string>(), &err) : nullptr;
        if (!f.texture) ctx.error("texture", err.empty() ? "expected a texture path" : err);
    }
    f.setEnabled(ctx.getBool(j, "enabled", true));
    return true;
}

bool particleSystem(GameObject& go, const json& j, TemplateContext& ctx) {
    auto& ps = go.addComponent<ParticleSystem>();
    ParticleSettings& s = ps.settings;
    s.looping = ctx.getBool(j, "looping", s.looping);
    s.duration = ctx.getFloat(j, "duration", s.duration);
    s.playOnAwake = ctx.getBool(j, "playOnAwake", s.playOnAwake);
    s.emissionRate = readRange(j, "rate", ctx, s.emissionRate);
    s.startLifetime = readRange(j, "lifetime", ctx, s.startLifetime);
    s.startSize = readRange(j, "size", ctx, s.startSize);
    s.startSpeed = readRange(j, "speed", ctx, s.startSpeed);
    s.startColor = ctx.getVec4(j, "startColor", s.startColor);
    s.localVelocity = ctx.getVec3(j, "localVelocity", s.localVelocity);
    s.worldVelocity = ctx.getVec3(j, "worldVelocity", s.worldVelocity);
    s.randomVelocity = ctx.getVec3(j, "randomVelocity", s.randomVelocity);
    s.force = ctx.getVec3(j, "force", s.force);
    s.randomForce = ctx.getVec3(j, "randomForce", s.randomForce);
    s.maxParticles = ctx.getInt(j, "maxParticles", s.maxParticles);
    // A negative cap is reported but kept; spawn() then creates nothing, as even an empty list has
    // reached it.
    if (s.maxParticles < 0) ctx.error("maxParticles", "must not be negative");
    if (auto it = j.find("colorOverLifetime"); it != j.end()) {
        bool ok = it->is_array();
        if (ok)
            for (const json& k : *it) {
                // A key is exactly five numbers: [0.5, 1, 0, 0, 1] is opaque red at half the
                // lifetime, since colorOf() evaluates at age divided by lifetime. Reading stops at
                // the first malformed key, and the keys before it stay. They are stored in the
                // order given.
                if (!k.is_array() || k.size() != 5 || !std::all_of(k.begin(), k.end(), [](const json& x) { return x.is_number(); })) {
                    ok = false;
                    break;
                }
                s.colorOverLifetime.keys.push_back(
                    {k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>(), k[4].get<float>()}});
            }
        if (!ok) ctx.error("colorOverLifetime", "expected a list of [time, r, g, b, a] keys");
    }
    readChoice(j, "space", ctx, {"local", "world"}, [&](int i) { s.space = static_cast<ParticleSpace>(i); });
    readChoice(j, "shape", ctx, {"point", "sphere", "box", "cone", "mesh"}, [&](int i) { s.shape = static_cast<EmitterShape>(i); });
    s.radius = ctx.getFloat(j, "radius", s.radius);
    s.boxSize = ctx.getVec3(j, "boxSize", s.boxSize);
    s.coneAngle = ctx.getFloat(j, "coneAngle", s.coneAngle);
    // Used only by the "mesh" shape. Without it, ParticleSystem looks for the object's
    // MeshRenderer at each birth, so that component may be added after this one.
    if (auto it = j.find("emitterMesh"); it != j.end()) s.emitterMesh = MeshBuilder::fromJson(*it, ctx, "emitterMesh");
    if (auto it = j.find("material"); it != j.end()) ps.material = readMaterial(*it, "material", ctx);
    ps.setEnabled(ctx.getBool(j, "enabled", true));
    return true;
}

}  // namespace

// Has to run before templates that use these names are read, since the names are bound to their
// readers here.
void registerRenderComponents() {
    ComponentRegistry::add("MeshRenderer", meshRenderer);
    ComponentRegistry::add("Camera", camera);
    ComponentRegistry::add("Light", light);
    ComponentRegistry::add("LensFlare", lensFlare);
    ComponentRegistry::add("ParticleSystem", particleSystem);
}

}  // namespace eng
