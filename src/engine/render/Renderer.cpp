/*
 * Turns the enabled components of the scene into sorted draw lists and hands them to the backend
 * through virtual steps. render() clears the counters, asks the backend to begin, prepares one
 * shadow map shared by the cameras, draws each camera and then runs the interface passes. For a
 * camera, mesh renderers and static batch members are culled, split into opaque and blended draws
 * and sorted; the sky goes between the two lists, particle systems and flares come after them.
 * Counters are raised here, beside the backend calls, so they do not depend on what a backend does
 * with a draw.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image_write.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"

namespace eng {

// Not owning: the renderer constructed last, unless makeCurrent() has chosen another since.
Renderer* Renderer::current_ = nullptr;

Renderer::Renderer() {
    current_ = this;
    // Each scene starts from the default look; its builders set fog, light maps and sky.
    // (Another renderer adding the same reset again is harmless.)
    SceneManager::instance().onSceneLoaded.push_back([](Scene&) { RenderSettings::reset(); });
}

// The pointer is cleared only while it is still this renderer, so destroying an older one leaves a
// newer current one in place.
Renderer::~Renderer() {
    if (current_ == this) current_ = nullptr;
}

// Ids count up and are not handed out again, so a stale id cannot remove a later pass.
int Renderer::addInterfacePass(InterfacePass pass) {
    interface_.emplace_back(nextPassId_, std::move(pass));
    return nextPassId_++;
}

void Renderer::removeInterfacePass(int id) {
    std::erase_if(interface_, [id](const auto& p) { return p.first == id; });
}

bool Renderer::saveScreenshot(const std::string& file, std::string* error) {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    if (!readPixels(rgba, size, error)) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;   // window alpha is meaningless
    // Encoded in memory and written with its result checked: stb's own file writing ignores a
    // full disk and leaves a truncated picture.
    std::string png;
    // Appending keeps the picture whole however many pieces the encoder delivers it in.
    auto append = [](void* to, void* data, int bytes) { static_cast<std::string*>(to)->append(static_cast<char*>(data), static_cast<size_t>(bytes)); };
    bool encoded = stbi_write_png_to_func(append, &png, size.x, size.y, 4, rgba.data(), size.x * 4) != 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (encoded && out) out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what the stream still buffers. A write error that shows only then sets the
    // stream's fail state, which the next test reads.
    if (out) out.close();
    if (!encoded || !out) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (error) *error = file + ": cannot write the PNG file" + (encoded ? " (disk full or not writable)" : "");
        return false;
    }
    return true;
}

// Indices are taken as triangle lists: a box of 36 indices adds one draw call and 12 triangles.
void Renderer::count(const std::vector<DrawItem>& items) {
    for (const DrawItem& d : items) {
        ++stats_.drawCalls;
        stats_.triangles += d.indexCount / 3;
    }
}

namespace {

// The masking keeps the shift within 32 bits. With mask 0b101, layer 2 is drawn and layer 1 is
// not.
bool layerDrawn(unsigned mask, int layer) { return (mask >> (layer & 31)) & 1u; }

// Gives nullptr for other material kinds, for an index outside the list (such as -1) and for an
// empty slot. The pointer is borrowed from the settings, so the list must not change while draws
// hold it.
const Texture* lightmapFor(const Material& m, int index, const RenderSettings& rs) {
    if (m.kind != MaterialKind::Lightmapped || index < 0 || index >= static_cast<int>(rs.lightmaps.size())) return nullptr;
    return rs.lightmaps[static_cast<size_t>(index)].get();
}

// One draw per submesh that has a material and triangles.
template <class F> void eachSubmesh(const MeshRenderer& r, F&& f) {
    const glm::mat4 model = r.transform().localToWorldMatrix();
    // Callers check first that the mesh is set. The items handed to f borrow the mesh and the
    // material by raw pointer and are meant for this frame.
    const auto subs = r.sharedMesh()->subMeshes();
    for (size_t i = 0; i < subs.size(); ++i) {
        const Material* m = r.materialFor(i);
        if (!m || subs[i].indexCount == 0) continue;
        DrawItem d;
        d.mesh = r.sharedMesh().get();
        d.indexStart = subs[i].indexStart;
        d.indexCount = subs[i].indexCount;
        d.material = m;
        d.model = model;
        d.lightmapScaleOffset = r.lightmapScaleOffset;
        d.receiveShadows = r.receiveShadows;
        f(d);
    }
}

// The first usable directional light in registry order becomes the sun and further ones are
// ignored. Its choice does not depend on the eye; the order and selection of point lights do.
SceneLights gatherLights(const glm::vec3& eye) {
    SceneLights out;
    for (Light* l : RenderRegistry::list<Light>()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0.f) continue;
        glm::vec3 c = glm::vec3(l->color) * l->intensity;
        if (l->type == LightType::Directional) {
            if (!out.hasSun) {
                out.hasSun = true;
                out.sunDirection = glm::normalize(l->transform().forward());
                out.sunColor = c;
            }
        } else {
            out.points.push_back({l->transform().position(), c, std::max(l->range, 1e-3f)});
        }
    }
    // Sorted by the distance from the eye to the edge of the light's reach, negative inside it. A
    // light 30 m away with range 25 scores 5 and so comes before one 10 m away with range 2, which
    // scores 8. The cut to the maximum must follow this sort to keep the most relevant ones.
    std::sort(out.points.begin(), out.points.end(), [&](const SceneLights::Point& a, const SceneLights::Point& b) {
        return glm::length(a.position - eye) - a.range < glm::length(b.position - eye) - b.range;
    });
    if (out.points.size() > SceneLights::kMaxPointLights) out.points.resize(SceneLights::kMaxPointLights);
    return out;
}

// Stays inactive when there is no subject, when another camera is drawn, when the viewport has no
// height or when the subject's middle is not in front of the camera.
SeeThroughView seeThroughFor(const CameraView& v, const SeeThroughSettings& st) {
    SeeThroughView out;
    const Transform* subject = st.subject.get();
    if (!subject || st.camera.get() != v.camera || v.viewport.w <= 0) return out;
    const glm::vec3 middle = subject->position() + st.offset;
    const glm::vec4 clip = v.viewProjection * glm::vec4(middle, 1.f);
    if (clip.w <= 0.f) return out;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels of the viewport: x = 0 in a viewport starting at 100 and 800 wide gives
    // 100 + 0.5 * 800 = 500.
    const glm::vec2 px = glm::vec2(v.viewport.x, v.viewport.y) + (ndc * 0.5f + 0.5f) * glm::vec2(v.viewport.z, v.viewport.w);
    out.hole = {px, st.radius * static_cast<float>(v.viewport.w), st.strength};
    // A middle 6 m ahead with a clearance of 1.5 gives a depth limit of 4.5 m; the second value is
    // a world height, not a depth.
    out.near = {glm::dot(middle - v.position, v.forward) - st.clearance, middle.y - st.floor};
    return out;
}

// Whether any pixel of a world box can be thinned: part of it nearer than the limit, above the
// floor and on screen within the hole. Boxes reaching behind the camera count.
bool thinnedIn(const SeeThroughView& st, const CameraView& v, const Bounds& b) {
    // Works on the box and its screen rectangle, so it may say yes for a mesh that has no pixel in
    // the hole. A wrong yes only marks a draw as thinned that need not be.
    if (!st.active() || b.empty() || b.max.y <= st.near.y) return false;
    float nearest = std::numeric_limits<float>::max();
    Bounds screen;
    bool behind = false;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the corner: i = 5 (binary 101) takes max x, min y and max
        // z.
        const glm::vec3 c(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
        nearest = std::min(nearest, glm::dot(c - v.position, v.forward));
        const glm::vec4 clip = v.viewProjection * glm::vec4(c, 1.f);
        // A corner at or behind the camera plane has no usable projection, since dividing by its w
        // would mirror it or blow it up. Its depth has already been counted in `nearest`.
        if (clip.w <= 1e-4f) {
            behind = true;
            continue;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        screen.encapsulate(glm::vec3(glm::vec2(v.viewport.x, v.viewport.y) + (ndc * 0.5f + 0.5f) * glm::vec2(v.viewport.z, v.viewport.w), 0.f));
    }
    if (nearest >= st.near.x) return false;
    if (behind) return true;
    const glm::vec2 centre(st.hole);
    // Clamping the centre into the rectangle gives the rectangle's point nearest to it. With the
    // centre at (400, 300) and a rectangle from (500, 250) to (600, 350) that is (500, 300), 100
    // pixels away, so a hole of radius 205 reaches it.
    const glm::vec2 closest = glm::clamp(centre, glm::vec2(screen.min), glm::vec2(screen.max));
    return glm::length(closest - centre) < st.hole.z;
}

CameraView makeView(const Camera& cam) {
    CameraView v;
    v.camera = &cam;
    v.view = cam.viewMatrix();
    v.projection = cam.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform& t = cam.transform();
    v.position = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    glm::vec4 r = cam.pixelRect();
    v.viewport = glm::ivec4(std::lround(r.x), std::lround(r.y), std::lround(r.z), std::lround(r.w));
    return v;
}

}  // namespace

void Renderer::render() {
    stats_ = {};
    const RenderSettings& rs = RenderSettings::current();
    std::vector<Camera*> cams = Camera::allCameras();
    // Tells the backend whether some camera paints the whole screen. The rectangle must be exactly
    // the full one; several partial cameras that tile the screen do not count.
    const bool drawable = beginFrame(std::any_of(cams.begin(), cams.end(), [](const Camera* c) {
        return c->rect == glm::vec4(0, 0, 1, 1) &&
               (c->clearFlags == CameraClear::Sky || c->clearFlags == CameraClear::SolidColor);
    }));
    // Leaving here skips the interface passes and endFrame() as well, and the counters stay at
    // zero.
    if (!drawable) return;
    // Only the sun is used from this set, so the first camera's position serves for all; point
    // lights are gathered again for each camera below.
    SceneLights sun = gatherLights(cams.empty() ? glm::vec3(0.f) : cams.front()->transform().position());
    ShadowView shadow = prepareShadow(rs, sun);
    for (Camera* cam : cams) renderCamera(*cam, rs, gatherLights(cam->transform().position()), shadow);
    if (drawsPixels() && !interface_.empty()) {
        beginInterface();
        // Working on a copy also means that a pass added during this loop first runs next frame,
        // and one removed by an earlier pass still runs in this one.
        auto passes = interface_;   // a pass may remove itself
        for (auto& [id, pass] : passes) pass(surfaceSize());
    }
    endFrame();
}

// Returns an inactive view, which makes the cameras treat every surface as unshadowed, when
// shadows are off or unsupported, or when there is no sun, main camera or caster.
ShadowView Renderer::prepareShadow(const RenderSettings& rs, const SceneLights& lights) {
    ShadowView sv;
    Camera* main = Camera::main();
    if (!rs.shadows.enabled || !lights.hasSun || !supportsShadows() || !main) return sv;
    const ShadowSettings& s = rs.shadows;
    glm::vec3 centre = s.focus ? s.focus->position()
                               : main->transform().position() + main->transform().forward() * s.focusDistance;
    const float e = std::max(s.extent, 0.1f);
    const glm::vec3 dir = lights.sunDirection;
    // With the light within about 8 degrees of vertical, world up is nearly parallel to it and the
    // cross product below would shrink towards zero, so the z axis stands in.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Move the box in whole shadow-map texels so that edges do not crawl as the camera moves.
    const glm::vec3 right = glm::normalize(glm::cross(up, dir)), lup = glm::cross(dir, right);
    // With an extent of 12 m and 1024 texels, one texel is 24 / 1024 = 0.0234 m wide.
    const float texel = 2.f * e / static_cast<float>(std::max(s.resolution, 16));
    // Rounds the centre down to a whole texel along one axis: at 0.0234 m per texel, a coordinate
    // of 1.0 lies at 42.67 texels and moves back to 42, or 0.984 m. The two axes are
    // perpendicular, so the second snap leaves the first intact.
    auto snap = [&](glm::vec3 axis) {
        float d = glm::dot(centre, axis);
        centre -= axis * (d - std::floor(d / texel) * texel);
    };
    snap(right);
    snap(lup);
    // The eye sits three extents back along the light and the depth range is six, which puts the
    // centre halfway. For 12 m that is 36 m back and 72 m deep, so casters well outside the view
    // can still throw shadows into it.
    glm::mat4 view = glm::lookAtLH(centre - dir * (3.f * e), centre, up);
    glm::mat4 proj = glm::orthoLH_NO(-e, e, -e, e, 0.f, 6.f * e);
    sv.viewProjection = proj * view;
    sv.strength = std::clamp(s.strength, 0.f, 1.f);
    sv.texelSize = texel;
    sv.active = true;

    Frustum box(sv.viewProjection);
    std::vector<DrawItem> casters;
    Bounds footprint;   // where the casters stand in the shadow map; shadows fall only there
    for (MeshRenderer* r : RenderRegistry::list<MeshRenderer>()) {
        if (!r->castShadows || r->isStaticBatched() || !r->sharedMesh() || !r->isActiveAndEnabled()) continue;
        const Bounds wb = r->worldBounds();
        if (!box.intersects(wb)) continue;
        // The size is compared afterwards so that a renderer with only blended submeshes, which
        // cast nothing, does not widen the footprint.
        const size_t before = casters.size();
        eachSubmesh(*r, [&](const DrawItem& d) {
            if (!d.material->blended()) casters.push_back(d);
        });
        if (casters.size() > before) footprint.encapsulate(wb.transformed(sv.viewProjection));
    }
    if (casters.empty()) return ShadowView{};
    // Four texels of margin in map units, 4 / 1024 = 0.0039, added on each side after the
    // footprint is moved from -1..1 to 0..1.
    const float pad = 4.f / static_cast<float>(std::max(s.resolution, 16));
    sv.casterRect = glm::vec4(glm::vec2(footprint.min) * 0.5f + 0.5f - pad, glm::vec2(footprint.max) * 0.5f + 0.5f + pad);
    count(casters);
    stats_.shadowCasters = static_cast<int>(casters.size());
    drawShadowCasters(sv, casters);
    return sv;
}

void Renderer::renderCamera(const Camera& cam, const RenderSettings& rs, const SceneLights& lights,
                            const ShadowView& shadow) {
    CameraView v = makeView(cam);
    // An empty viewport is left before beginCamera(), so the backend never sees one.
    if (v.viewport.z <= 0 || v.viewport.w <= 0) return;
    v.seeThrough = seeThroughFor(v, rs.seeThrough);
    beginCamera(v);
    const Frustum frustum(v.viewProjection);
    std::vector<DrawItem> opaque, blended;
    // Takes the item by value: the batch loop goes on changing its own copy after handing it over.
    // The box gives the sorting distance from its centre, not from the nearest surface.
    auto place = [&](DrawItem d, const Bounds& b) {
        d.distance = glm::length(b.center() - v.position);
        d.aroundCamera = b.contains(v.position);
        d.thinned = thinnedIn(v.seeThrough, v, b);
        (d.material->blended() ? blended : opaque).push_back(d);
    };
    // Only surfaces under the casters' footprint take the shadowed shader: its map read is
    // paid by every pixel of a draw (llvmpipe runs both sides of a branch).
    auto underCasters = [&](const Bounds& wb) {
        // Compares rectangles in the shadow map only and ignores depth, so a surface between the
        // light and a caster also passes. That costs time but loses no shadow.
        if (!shadow.active) return false;
        Bounds ls = wb.transformed(shadow.viewProjection);
        glm::vec2 lo = glm::vec2(ls.min) * 0.5f + 0.5f, hi = glm::vec2(ls.max) * 0.5f + 0.5f;
        return lo.x <= shadow.casterRect.z && hi.x >= shadow.casterRect.x && lo.y <= shadow.casterRect.w &&
               hi.y >= shadow.casterRect.y;
    };

    for (MeshRenderer* r : RenderRegistry::list<MeshRenderer>()) {
        if (r->isStaticBatched() || !r->sharedMesh() || !r->isActiveAndEnabled() ||
            !layerDrawn(cam.cullingMask, r->gameObject().layer()))
            continue;
        Bounds b = r->worldBounds();
        if (!frustum.intersects(b)) {
            // Counted per camera: a renderer outside the view of two cameras adds two.
            ++stats_.culled;
            continue;
        }
        const bool shadowed = r->receiveShadows && underCasters(b);
        eachSubmesh(*r, [&](DrawItem d) {
            d.lightmap = lightmapFor(*d.material, r->lightmapIndex, rs);
            // Overrides the plain flag set by eachSubmesh() with the test against the casters,
            // made once for the renderer's whole box.
            d.receiveShadows = shadowed;
            place(d, b);
        });
    }

    for (StaticBatch* sb : RenderRegistry::list<StaticBatch>()) {
        if (!sb->isActiveAndEnabled()) continue;
        const glm::mat4 model = sb->transform().localToWorldMatrix();
        for (const StaticBatch::Group& g : sb->groups) {
            if (!layerDrawn(cam.cullingMask, g.layer)) continue;
            // One item is reused for all runs of the group; only its index range, shadow flag and
            // box change between them.
            DrawItem d;
            d.mesh = g.mesh.get();
            d.material = g.material.get();
            d.model = model;
            d.lightmap = lightmapFor(*g.material, g.lightmapIndex, rs);
            Bounds run;
            // Consecutive visible members share one draw while they agree on the shadow.
            auto flush = [&] {
                if (d.indexCount) place(d, run);
                d.indexCount = 0;
                run = Bounds{};
            };
            // A run keeps the first member's start and adds up the counts, which relies on members
            // lying one after another in the index buffer. With three members of 36 indices and
            // the middle one culled, two draws result, starting at 0 and 72.
            for (const StaticBatch::Member& m : g.members) {
                MeshRenderer* r = m.renderer.get();
                bool visible = r && r->isActiveAndEnabled();
                Bounds wb;
                if (visible) {
                    wb = m.bounds.transformed(model);
                    if (!frustum.intersects(wb)) {
                        ++stats_.culled;
                        visible = false;
                    }
                }
                // A hidden member must end the run, or its indices would fall inside the range
                // drawn.
                if (!visible) {
                    flush();
                    continue;
                }
                const bool shadowed = g.receiveShadows && underCasters(wb);
                if (d.indexCount && shadowed != d.receiveShadows) flush();
                d.receiveShadows = shadowed;
                if (d.indexCount == 0) d.indexStart = m.indexStart;
                d.indexCount += m.indexCount;
                run.encapsulate(wb);
            }
            flush();
        }
    }

    // Opaque: by kind (fewer program switches), near to far; blended: far to near. What surrounds
    // the camera goes last: behind everything, its pixels are then shaded only where nothing
    // else covers them (drawn first, a sky sphere was shaded under the whole screen).
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // When only one of the two surrounds the camera, a comes first exactly if b is that one.
        if (a.aroundCamera != b.aroundCamera) return b.aroundCamera;
        if (a.material->kind != b.material->kind) return a.material->kind < b.material->kind;
        return a.distance < b.distance;
    });
    std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    count(opaque);
    drawItems(v, opaque, lights, shadow, rs);
    // Drawn after the opaque surfaces and before the blended ones, which need the sky already
    // behind them to blend with.
    if (cam.clearFlags == CameraClear::Sky) {
        ++stats_.drawCalls;
        stats_.triangles += 2 * kSkyGrid * kSkyGrid;
        drawSky(v, rs);
    }
    count(blended);
    drawItems(v, blended, lights, shadow, rs);

    std::vector<std::pair<float, const ParticleSystem*>> systems;
    for (ParticleSystem* ps : RenderRegistry::list<ParticleSystem>())
        if (ps->particleCount() > 0 && ps->isActiveAndEnabled() && layerDrawn(cam.cullingMask, ps->gameObject().layer()))
            systems.emplace_back(glm::length(ps->transform().position() - v.position), ps);
    // Whole systems are ordered by their object's position, far to near; particles of overlapping
    // systems are not sorted among each other.
    std::sort(systems.begin(), systems.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [dist, ps] : systems) {
        ++stats_.drawCalls;
        stats_.triangles += 2L * ps->particleCount();
        drawParticles(v, *ps, rs);
    }

    std::vector<FlareItem> flares;
    for (LensFlare* f : RenderRegistry::list<LensFlare>()) {
        if (f->brightness <= 0.f || !f->isActiveAndEnabled() || !layerDrawn(cam.cullingMask, f->gameObject().layer()))
            continue;
        glm::vec3 p = f->transform().position();
        glm::vec4 clip = v.viewProjection * glm::vec4(p, 1.f);
        // Only the centre is tested against the sides of the view, so a flare goes as soon as its
        // centre leaves the screen.
        if (clip.w <= 0.f || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) continue;
        // Brightness scales the colour but not the alpha, and below also the size: size 0.2 at
        // brightness 0.5 is drawn as 0.1 of the viewport's height.
        glm::vec4 colour(glm::vec3(f->color) * f->brightness, f->color.a);
        flares.push_back({p, colour, f->size * f->brightness, f->texture.get()});
    }
    stats_.drawCalls += static_cast<int>(flares.size());
    stats_.triangles += 2L * static_cast<long>(flares.size());
    if (!flares.empty()) drawFlares(v, flares);
}

}  // namespace eng
