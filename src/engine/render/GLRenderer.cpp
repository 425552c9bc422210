/*
 * Draws the scene with GL, from shadow casters through meshes, sky, particles and flares to the
 * state the interface needs. beginFrame has to come first, because it rebuilds programs and
 * buffers when the live context is not the one they were made in. beginCamera then moves
 * cameraStamp_ on, and useProgram compares that stamp with each program's own to send camera,
 * light and shadow uniforms once per camera. Each pass sets the blend, depth and cull state it
 * depends on, and the passes that stop depth writes turn them on again, since a later clear would
 * otherwise leave depth untouched. Particles and flares share pushQuad and drawSprites.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FlipRows.h"
#include "engine/render/GLContext.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace eng {

// The constructor only stores the surface and build does the GL work, so a failure can come back
// as a null pointer. When a shader fails, context_ is still 0 and no buffer names exist yet.
std::unique_ptr<GLRenderer> GLRenderer::create(RenderSurface& surface, std::string* error) {
    std::unique_ptr<GLRenderer> r(new GLRenderer(surface));
    if (!r->build(error)) return nullptr;
    return r;
}

// Stops at the first shader that fails, before context_ is updated, so the renderer still counts
// as belonging to no context or to the old one.
bool GLRenderer::build(std::string* error) {
    for (int i = 0; i < Shaders::kCount; ++i) {
        const auto id = static_cast<ShaderId>(i);
        const ShaderSource& s = Shaders::source(id);
        // Programs from an earlier context are dropped and the failure marks cleared, so each
        // variant gets a new try in this one.
        for (auto& p : programs_[static_cast<size_t>(i)]) p.reset();
        unbuildable_[static_cast<size_t>(i)] = {};
        auto& first = programs_[static_cast<size_t>(i)][Shaders::firstVariant(id)];
        first = ShaderProgram::build(s.name, s.vertex, s.fragment, Shaders::defines(id, Shaders::firstVariant(id)),
                                     surface_.isGles(), error);
        if (!first) return false;
    }
    context_ = GLContext::current();
    // The index buffer generated below starts empty; zero makes the next drawSprites with any
    // quads fill it.
    spriteQuadCapacity_ = 0;
    // glGetString can return null, which becomes an empty name and so counts as a hardware
    // renderer.
    const auto* who = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = who ? who : "";
    softwareRaster_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    // On a CPU rasterizer the second mip read of every textured pixel costs a tenth of a
    // race frame; the blend between levels is hardly seen side-on.
    Texture::setMipBlending(!softwareRaster_);
    // Its own mipmaps cost it a shader compiled for nearly every texture size: start-up was
    // two thirds that.
    Texture::setCpuMipmaps(softwareRaster_);
    // Core profiles refuse to draw without a bound vertex array, even when the shader reads no
    // attributes; the sky uses this one.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteIbo_);
    // The vertex array stores the index buffer binding, and each attribute pointer stores the
    // array buffer bound at that moment. Both buffers must therefore be bound here, before the
    // pointers are set.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    // Locations 0, 2 and 4 are the ones GpuMesh uses for position, first uv and colour; sprites
    // carry no normal or second uv, so 1 and 3 stay off.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, pos)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(4);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    // Light maps are coarse and magnified: mipmaps would only double the cost of each read.
    glGenSamplers(1, &lightmapSampler_);
    // While a sampler is bound to a unit its settings replace those of the texture there, so light
    // maps need no parameters of their own changed.
    glSamplerParameteri(lightmapSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(lightmapSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(lightmapSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(lightmapSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

GLRenderer::~GLRenderer() {
    // Names mean something only in the context that made them; in another one the same numbers
    // could belong to live objects, which deleting here would destroy.
    if (context_ != GLContext::current()) return;
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &spriteIbo_);
    glDeleteSamplers(1, &lightmapSampler_);
}

// Returns false when the programs cannot be built in the current context. The first failure is
// logged and remembered in failedContext_, so later frames in that context return at once instead
// of compiling and logging again.
bool GLRenderer::beginFrame(bool screenCovered) {
    if (context_ != GLContext::current()) {
        if (failedContext_ == GLContext::current()) return false;
        std::string why;
        if (!build(&why)) {
            failedContext_ = GLContext::current();
            logProblem("cannot draw in the new GL context: " + why);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, surface_.framebuffer());
    glm::ivec2 s = surface_.size();
    glViewport(0, 0, s.x, s.y);
    // glClear obeys the scissor rectangle and the depth mask, so whatever the last camera left
    // must be undone before clearing the whole surface.
    glDisable(GL_SCISSOR_TEST);
    if (!screenCovered) {   // what no camera paints is black, not last frame's
        glDepthMask(GL_TRUE);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Screen-space winding flips with the left-handed camera: outward faces turn clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // With LEQUAL a fragment at exactly the stored depth still passes, so one at the far limit of
    // 1.0 can land on a freshly cleared pixel; LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    return true;
}

// Renders the casters' depth as seen from the light. Materials are not looked at, so a blended
// caster throws the same solid shadow as an opaque one.
void GLRenderer::drawShadowCasters(const ShadowView& shadow, const std::vector<DrawItem>& casters) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Settings outside the range are pulled in: 8 becomes 16 and 8192 becomes 4096.
    shadowMap_.begin(std::clamp(RenderSettings::current().shadows.resolution, 16, 4096));
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);   // thin and open meshes cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, by a part that grows with the surface's slope and
    // a constant part, so that a lit surface does not shadow itself through rounding.
    glPolygonOffset(2.f, 4.f);
    // Fetched without useProgram, as this pass has no camera and needs just the two matrices.
    const ShaderProgram& p = *program(ShaderId::Depth);
    p.use();
    p.set("uViewProj", shadow.viewProjection);
    for (const DrawItem& d : casters) {
        p.set("uModel", d.model);
        GpuMesh::bind(*d.mesh).draw(d.indexStart, d.indexCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Returns drawing to the surface; viewport and scissor are set again by beginCamera.
    glBindFramebuffer(GL_FRAMEBUFFER, surface_.framebuffer());
}

void GLRenderer::beginCamera(const CameraView& v) {
    // Makes the stamp held by each program stale, so its next use sends this camera's uniforms.
    ++cameraStamp_;
    glBindFramebuffer(GL_FRAMEBUFFER, surface_.framebuffer());
    glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    // glClear ignores the viewport but not the scissor; without it a split-screen camera would
    // wipe its neighbours' pictures.
    glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (v.camera->clearFlags) {
        case CameraClear::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;   // the sky pass paints every empty pixel
        case CameraClear::SolidColor: {
            const glm::vec4& c = v.camera->backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Colour from earlier cameras stays as a backdrop, while fresh depth lets this camera draw
        // over all of it.
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        // Depth is kept too, so this camera's surfaces can be hidden by what was drawn before.
        case CameraClear::Nothing: break;
    }
}

// Sent for each draw rather than once per camera, because one program can serve both additive and
// blended materials, and these need different fog colours.
void GLRenderer::setFog(const ShaderProgram& p, const RenderSettings& rs, bool towardsBlack) const {
    p.set("uFog", glm::vec4(rs.fog.start, rs.fog.end, rs.fog.enabled ? 1.f : 0.f, 0.f));
    // Added light fades out in fog rather than turning the fog colour.
    p.set("uFogColor", towardsBlack ? glm::vec3(0.f) : glm::vec3(rs.fog.color));
}

// Returns the cached variant or builds it now. A failure is recorded in unbuildable_, without
// which each draw would compile and log it again.
const ShaderProgram* GLRenderer::program(ShaderId id, unsigned variant) {
    auto& p = programs_[static_cast<size_t>(id)][variant];
    bool& unbuildable = unbuildable_[static_cast<size_t>(id)][variant];
    if (!p && !unbuildable) {
        const ShaderSource& s = Shaders::source(id);
        std::string why;
        p = ShaderProgram::build(s.name, s.vertex, s.fragment, Shaders::defines(id, variant), surface_.isGles(), &why);
        unbuildable = !p;
        if (!p) logProblem("surfaces of this kind are not drawn: " + why);
    }
    return p.get();
}

// Returns null when the variant cannot be built, so callers that ask for variants built on demand
// must check.
const ShaderProgram* GLRenderer::useProgram(ShaderId id, unsigned variant, const CameraView& v, const SceneLights* lights,
                                            const ShadowView* shadow, const RenderSettings& rs) {
    const ShaderProgram* built = program(id, variant);
    if (!built) return nullptr;
    const ShaderProgram& p = *built;
    p.use();
    // Uniform values stay with a program while others are in use, so a second draw for the same
    // camera can leave here. Lights, shadow and settings must therefore not change between the
    // draws of one camera.
    if (p.frameStamp == cameraStamp_) return built;
    p.frameStamp = cameraStamp_;
    p.set("uViewProj", v.viewProjection);
    p.set("uCamPos", v.position);
    p.set("uCamForward", v.forward);
    // Samplers are given unit numbers, not textures: drawItems binds the surface texture to 0, the
    // light map to 1 and the shadow map to 2.
    p.set("uTexture", 0);
    p.set("uLightmap", 1);
    p.set("uShadowMap", 2);
    if (lights) {
        p.set("uAmbient", glm::vec3(rs.ambientLight));
        p.set("uSunDir", lights->sunDirection);
        // Without a sun the colour is black, so the direction no longer matters and no separate
        // shader is needed.
        p.set("uSunColor", lights->hasSun ? lights->sunColor : glm::vec3(0.f));
        // These arrays have fixed room, so lights->points must hold no more than kMaxPointLights
        // entries.
        glm::vec3 pos[SceneLights::kMaxPointLights], col[SceneLights::kMaxPointLights];
        float range[SceneLights::kMaxPointLights];
        int n = static_cast<int>(lights->points.size());
        for (int i = 0; i < n; ++i) {
            pos[i] = lights->points[static_cast<size_t>(i)].position;
            col[i] = lights->points[static_cast<size_t>(i)].color;
            range[i] = lights->points[static_cast<size_t>(i)].range;
        }
        p.set("uPointCount", n);
        // With no lights the count of 0 has already been sent, and the arrays hold nothing worth
        // sending.
        if (n) {
            p.set("uPointPos", pos, n);
            p.set("uPointColor", col, n);
            p.set("uPointRange", range, n);
        }
    }
    if (variant & Shaders::kSeeThrough) {
        p.set("uSeeThrough", v.seeThrough.hole);
        p.set("uSeeThroughNear", glm::vec4(v.seeThrough.near, 0.f, 0.f));
    }
    if (shadow && shadow->active) {
        p.set("uShadowVP", shadow->viewProjection);
        p.set("uShadowStrength", shadow->strength);
        // The bias grows with the texel, since a coarser map has larger depth steps within one
        // texel: a texel size of 0.02 gives 0.03.
        p.set("uShadowBias", shadow->texelSize * 1.5f);
        p.set("uShadowRect", shadow->casterRect);
    }
    return built;
}

// Leaves the given unit active, and t must not be null.
void GLRenderer::bindTexture(int unit, const Texture* t) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, t->glId());
}

// Draws the items in the order given, which matters for blended ones as they are not sorted here.
void GLRenderer::drawItems(const CameraView& v, const std::vector<DrawItem>& items, const SceneLights& lights,
                           const ShadowView& shadow, const RenderSettings& rs) {
    if (items.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glBindSampler(1, lightmapSampler_);
    if (shadow.active) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    }
    for (const DrawItem& d : items) {
        const Material& m = *d.material;
        const bool shadowed = shadow.active && d.receiveShadows;
        ShaderId id;
        bool lit = false;
        // Picks the shader from material, light map, lights and shadow. A lightmapped material on
        // an item without a light map falls through to the lit case; a lit item that receives
        // shadows with no point lights about gets MeshLitShadow. Unlit and additive surfaces
        // ignore shadows.
        switch (m.kind) {
            case MaterialKind::Unlit:
            case MaterialKind::Additive: id = ShaderId::MeshUnlit; break;
            case MaterialKind::Lightmapped:
                if (d.lightmap) {
                    id = shadowed ? ShaderId::MeshLightmapShadow : ShaderId::MeshLightmap;
                    break;
                }
                [[fallthrough]];
            default:
                lit = true;
                if (lights.points.empty()) id = shadowed ? ShaderId::MeshLitShadow : ShaderId::MeshLit;
                else id = shadowed ? ShaderId::MeshLitPointsShadow : ShaderId::MeshLitPoints;
                break;
        }
        // The two bits combine freely, so a textured and thinned item uses the variant with both
        // set.
        const unsigned variant = (m.texture ? Shaders::kTextured : 0u) | (d.thinned ? Shaders::kSeeThrough : 0u);
        const ShaderProgram* built = useProgram(id, variant, v, &lights, &shadow, rs);
        // A variant that failed to build costs only the items that need it.
        if (!built) continue;
        const ShaderProgram& p = *built;
        if (m.kind == MaterialKind::Additive) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else if (m.kind == MaterialKind::Transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        // Blended surfaces are still tested against depth but do not write it, so they cannot hide
        // something behind them that is drawn later.
        glDepthMask(m.blended() ? GL_FALSE : GL_TRUE);
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        setFog(p, rs, m.kind == MaterialKind::Additive);
        p.set("uModel", d.model);
        // Normals need the inverse transpose to stay perpendicular under uneven scale: a model
        // stretched by 2 along x scales a normal's x by one half. The unlit and light map shaders
        // are not given it.
        if (lit) p.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
        p.set("uColor", m.color * m.tintColor);
        if (m.texture) bindTexture(0, m.texture.get());
        // Checking the light map alone is not enough: an item may carry one while its material
        // selected a shader that does not use it.
        if (d.lightmap && (id == ShaderId::MeshLightmap || id == ShaderId::MeshLightmapShadow)) {
            bindTexture(1, d.lightmap);
            p.set("uLightmapST", d.lightmapScaleOffset);
        }
        GpuMesh::bind(*d.mesh).draw(d.indexStart, d.indexCount);
    }
    // The last item may have been blended and left depth writes off.
    glDepthMask(GL_TRUE);
    // Left bound, the sampler would go on overriding the filter of whatever texture is next put on
    // unit 1.
    glBindSampler(1, 0);
    // A CPU rasterizer's threads start on what is queued only at a flush: handed each pass,
    // they draw it while this thread prepares the rest of the frame (with one frame in flight
    // they would otherwise wait for the swap). Tiled GPUs would pay for a split pass: not there.
    if (softwareRaster_) glFlush();
}

// Paints where nothing nearer has been drawn: the depth test is on, but depth is not written.
void GLRenderer::drawSky(const CameraView& v, const RenderSettings& rs) {
    const bool textured = static_cast<bool>(rs.sky.texture);
    const ShaderProgram& p = *useProgram(textured ? ShaderId::SkyTexture : ShaderId::SkyGradient, 0, v, nullptr, nullptr, rs);
    // Half the view's height at distance 1. For a 60 degree field of view it is about 0.577, and
    // an aspect of 16:9 makes the half width about 1.026; with v.forward these span the view.
    const float t = std::tan(glm::radians(v.camera->fieldOfView) * 0.5f);
    p.set("uSkyRight", v.right * (t * v.camera->aspect()));
    p.set("uSkyUp", v.up * t);
    p.set("uSkyGrid", kSkyGrid);
    if (textured) {
        bindTexture(0, rs.sky.texture.get());
    } else {
        p.set("uSkyTop", rs.sky.top);
        p.set("uSkyHorizon", rs.sky.horizon);
        p.set("uSkyBottom", rs.sky.bottom);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // No vertex buffer is read, so the shader has just the vertex number to work from. Six
    // vertices make the two triangles of a cell, so a grid of 4 would take 96.
    glDrawArrays(GL_TRIANGLES, 0, 6 * kSkyGrid * kSkyGrid);
    glDepthMask(GL_TRUE);
}

// Appends one quad centred on c. r and u are half extents, so the quad spans twice their length.
void GLRenderer::pushQuad(std::vector<SpriteVertex>& out, glm::vec3 c, glm::vec3 r, glm::vec3 u, glm::vec4 colour) const {
    // Adding a half makes the cast round to nearest: 0.5 becomes 128. The clamp comes first
    // because casting a float outside the byte's range is undefined.
    glm::vec4 k = glm::clamp(colour, 0.f, 1.f) * 255.f + 0.5f;
    std::uint8_t rgba[4] = {static_cast<std::uint8_t>(k.r), static_cast<std::uint8_t>(k.g), static_cast<std::uint8_t>(k.b),
                            static_cast<std::uint8_t>(k.a)};
    // Corners run round the quad from bottom left; the 0 1 2, 0 2 3 index pattern in drawSprites
    // depends on this order.
    const glm::vec3 corner[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        SpriteVertex s{{corner[i].x, corner[i].y, corner[i].z}, {uv[i][0], uv[i][1]}, {rgba[0], rgba[1], rgba[2], rgba[3]}};
        out.push_back(s);
    }
}

// Expects four vertices per quad from pushQuad; program, texture, blending and depth state are up
// to the caller.
void GLRenderer::drawSprites(const std::vector<SpriteVertex>& verts) {
    const size_t quads = verts.size() / 4;
    glBindVertexArray(spriteVao_);
    // The index pattern is the same for any sprites, so the buffer is refilled only when it is too
    // small, and then to a power of two: 300 quads make room for 512, and a first draw of 10 makes
    // room for 256.
    if (quads > spriteQuadCapacity_) {
        spriteQuadCapacity_ = std::max<size_t>(256, std::bit_ceil(quads));
        std::vector<std::uint32_t> idx;
        idx.reserve(spriteQuadCapacity_ * 6);
        for (std::uint32_t q = 0; q < spriteQuadCapacity_; ++q)
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        // This lands in spriteIbo_ because spriteVao_, bound above, carries that binding.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Replaces the whole store instead of writing into it, so a draw still queued keeps its old
    // data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
}

// Turns each particle into a quad spanned by the camera's right and up vectors, so it faces the
// view.
void GLRenderer::drawParticles(const CameraView& v, const ParticleSystem& ps, const RenderSettings& rs) {
    const Material* m = ps.material.get();
    // A system without a material glows additively, as does one with any kind other than
    // Transparent.
    const bool additive = !m || m->kind != MaterialKind::Transparent;
    const auto& parts = ps.particles();
    const glm::mat4 toWorld = ps.simulationToWorld();
    std::vector<glm::vec3> world(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) world[i] = glm::vec3(toWorld * glm::vec4(parts[i].position, 1.f));
    // Indices are sorted rather than particles, which are read-only here, and so the world
    // positions stay matched to them.
    std::vector<size_t> order(parts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (!additive)   // blended sprites far to near; added light does not care
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // Depth is measured along the view direction, not as straight distance, because the
            // quads lie parallel to the view plane.
            return glm::dot(world[a] - v.position, v.forward) > glm::dot(world[b] - v.position, v.forward);
        });
    std::vector<SpriteVertex> verts;
    verts.reserve(parts.size() * 4);
    for (size_t i : order) {
        float half = parts[i].size * 0.5f;
        pushQuad(verts, world[i], v.right * half, v.up * half, ps.colorOf(parts[i]));
    }
    const Texture* tex = m && m->texture ? m->texture.get() : nullptr;
    const ShaderProgram& p = *useProgram(tex ? ShaderId::Sprite : ShaderId::SpriteDisc, 0, v, nullptr, nullptr, rs);
    setFog(p, rs, additive);
    p.set("uColor", m ? m->color * m->tintColor : glm::vec4(1.f));
    if (tex) bindTexture(0, tex);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    drawSprites(verts);
    glDepthMask(GL_TRUE);
}

// Draws each flare at a constant size on screen, with its own draw call since textures may differ.
void GLRenderer::drawFlares(const CameraView& v, const std::vector<FlareItem>& flares) {
    const float tanHalf = std::tan(glm::radians(v.camera->fieldOfView) * 0.5f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_DEPTH_TEST);   // glows sit over everything, like a lens artefact
    glDisable(GL_CULL_FACE);
    for (const FlareItem& f : flares) {
        float dist = glm::dot(f.position - v.position, v.forward);
        // With size 0.1, a 60 degree view and distance 10, half is about 0.577; the quad is then
        // 1.155 high, a tenth of the 11.55 visible there. At distance 20 both double.
        float half = f.size * dist * tanHalf;   // size is a fraction of the view's height
        std::vector<SpriteVertex> verts;
        pushQuad(verts, f.position, v.right * half, v.up * half, f.color);
        const ShaderProgram& p =
            *useProgram(f.texture ? ShaderId::Sprite : ShaderId::SpriteDisc, 0, v, nullptr, nullptr, RenderSettings::current());
        // Set on each draw because particles use the same programs and leave their fog values in
        // them.
        p.set("uFog", glm::vec4(0.f));   // glows are not fogged
        p.set("uColor", glm::vec4(1.f));
        if (f.texture) bindTexture(0, f.texture);
        drawSprites(verts);
    }
    glEnable(GL_DEPTH_TEST);
}

// Covers the whole surface again after the cameras' rectangles. With the depth test off, later
// elements cover earlier ones, so drawing order decides what is on top.
void GLRenderer::beginInterface() {
    glBindFramebuffer(GL_FRAMEBUFFER, surface_.framebuffer());
    glm::ivec2 s = surface_.size();
    glViewport(0, 0, s.x, s.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GLRenderer::endFrame() {
    ShaderProgram::frameDrawn();
    Texture::releaseIdle(Time::realtimeSinceStartup);
}

// Resizes rgba to fit the surface and fills it top row first. The result is always true and the
// error text is left alone.
bool GLRenderer::readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* /*error*/) {
    size = surface_.size();
    rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_.framebuffer());
    // Rows are written without padding, as the buffer size and flipRows assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    flipRows(rgba, size.x, size.y);
    return true;
}

}  // namespace eng
