/*
 * Holds the GLSL text of the renderer's programs and the table that pairs each ShaderId with a
 * vertex stage, a fragment stage and its defines. A few sources serve many programs: the defines
 * switch blocks on in both stages together, so what one stage writes the other reads. For mesh
 * programs, defines() adds the variant's switches to those of the table. The sky stage takes no
 * vertex attributes and works out its grid from gl_VertexID, six vertices a cell, so a draw needs
 * 6 × uSkyGrid² of them.
 */
#include "engine/render/Shaders.h"

namespace eng {

namespace {

// Fog falls linearly with depth along the view: with start 10 and end 50, a depth of 20 gives (50
// − 20) / 40 = 0.75, three quarters surface colour. POINT_LIGHTS uses the `normal` declared in the
// LIT block, so it must be defined together with LIT. The sun is worked out for both faces because
// only the fragment stage knows which one is seen.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec4 uLightmapST;
uniform mat4 uShadowVP;
uniform float uShadowBias;   // metres along the normal: keeps lit surfaces out of their own shadow
uniform vec4 uFog;           // start, end, on (1/0)
out vec2 vUv;
out vec4 vColor;
out float vFog;              // 1 clear, 0 all fog
#ifdef SEE_THROUGH
out vec2 vSeeThrough;        // depth along the view, world height
#endif
#ifdef LIT
uniform vec3 uSunDir;        // the way the light travels
out vec2 vSun;               // sun on the front face, on the back face
#endif
#ifdef POINT_LIGHTS
out vec3 vNormal;
out vec3 vWorld;
#endif
#ifdef LIGHTMAP
out vec2 vUv2;
#endif
#ifdef SHADOWS
out vec3 vShadow;            // shadow-map coordinates and depth, 0..1
#endif
float fogFactor(float depth) {
    return uFog.z > 0.5 ? clamp((uFog.y - depth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0) : 1.0;
}
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vUv = aUv;
    vColor = aColor;
    float depth = dot(world.xyz - uCamPos, uCamForward);
    vFog = fogFactor(depth);
#ifdef SEE_THROUGH
    vSeeThrough = vec2(depth, world.y);
#endif
#ifdef LIT
    // The sun per vertex: the same on flat faces, and a software rasterizer's pixels are dear.
    vec3 normal = uNormalMatrix * aNormal;
    float sun = dot(normalize(normal), -uSunDir);
    vSun = vec2(max(sun, 0.0), max(-sun, 0.0));
#endif
#ifdef POINT_LIGHTS
    vNormal = normal;
    vWorld = world.xyz;
#endif
#ifdef LIGHTMAP
    vUv2 = aUv2 * uLightmapST.xy + uLightmapST.zw;
#endif
#ifdef SHADOWS
    // The sun's projection is orthographic (w = 1): the map's coordinates are linear in the
    // position and can be worked out here rather than per pixel.
    vShadow = (uShadowVP * (world + vec4(normalize(mat3(uModel) * aNormal) * uShadowBias, 0.0))).xyz * 0.5 + 0.5;
#endif
}
)";

// LIGHTMAP wins over LIT when both are defined. A shadow darkens all of the light map's light, but
// only the sun's part of LIT, leaving ambient and point lights. uPointCount must stay within the
// arrays' 4 entries; a point light's strength is squared, so half way to its range it gives 0.25.
// In the see-through dither a share of 0.5 drops the pixels whose table value is 0 to 7, 8 of 16;
// the share is whole up to 0.55 of the radius and fades to nothing at its edge.
const char* kMeshFragment = R"(
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec4 uColor;
uniform vec3 uFogColor;
#ifdef LIT
uniform vec3 uAmbient;
uniform vec3 uSunColor;
in vec2 vSun;
#endif
#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
in vec3 vNormal;
in vec3 vWorld;
#endif
#ifdef LIGHTMAP
uniform sampler2D uLightmap;
in vec2 vUv2;
#endif
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec4 uShadowRect;   // where casters stand in the map: nothing is shadowed outside it
in vec3 vShadow;
#endif
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
#ifdef SEE_THROUGH
in vec2 vSeeThrough;
uniform vec4 uSeeThrough;      // the subject's middle on screen (pixels), radius (pixels), share taken (0: off)
uniform vec4 uSeeThroughNear;  // thinned only nearer than depth x and above height y

// A 4 x 4 ordered dither: thinned surfaces drop a share of their pixels in a fixed pattern.
float dither(vec2 p) {
    ivec2 i = ivec2(mod(p, 4.0));
    int m[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    return (float(m[i.y * 4 + i.x]) + 0.5) / 16.0;
}
#endif

#ifdef SHADOWS
// 1 in light, 1 - strength in full shadow; away from the casters everything is in light.
float shadowLight() {
    if (any(lessThan(vShadow.xy, uShadowRect.xy)) || any(greaterThan(vShadow.xy, uShadowRect.zw)) || vShadow.z >= 1.0) return 1.0;
    // One linear-filtered compare: the sampler blends four depth tests (soft edges).
    return 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
}
#endif

void main() {
#ifdef SEE_THROUGH
    if (vSeeThrough.x < uSeeThroughNear.x && vSeeThrough.y > uSeeThroughNear.y) {
        float d = length(gl_FragCoord.xy - uSeeThrough.xy) / uSeeThrough.z;
        if (dither(gl_FragCoord.xy) < uSeeThrough.w * (1.0 - smoothstep(0.55, 1.0, d))) discard;
    }
#endif
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
#else
    vec4 base = uColor * vColor;
#endif
    vec3 c = base.rgb;
#if defined(LIGHTMAP)
    // Light maps hold half the light, so mid grey leaves the surface as it is.
    c *= texture(uLightmap, vUv2).rgb * 2.0;
#ifdef SHADOWS
    c *= shadowLight();
#endif
#elif defined(LIT)
    float sun = gl_FrontFacing ? vSun.x : vSun.y;
#ifdef SHADOWS
    sun *= shadowLight();
#endif
    vec3 light = uAmbient + uSunColor * sun;
#ifdef POINT_LIGHTS
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i] - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
    }
#endif
    c *= light;
#endif
    fragColor = vec4(mix(uFogColor, c, vFog), base.a);
}
)";

// Positions are already in world space, so there is no model matrix. The attribute locations are
// those of the mesh stage, and the fog formula must stay the same as there, or sprites would fade
// differently from the surfaces around them.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec4 uFog;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    float depth = dot(aPos - uCamPos, uCamForward);
    vFog = uFog.z > 0.5 ? clamp((uFog.y - depth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0) : 1.0;
}
)";

// The disc's alpha is (1 − r²)²: 1 in the middle, 0.5625 half way out (r² = 0.25, 0.75 squared)
// and 0 at the rim. In the quad's corners r² reaches 2, and the max() keeps the square from
// turning that into visible alpha again.
const char* kSpriteFragment = R"(
#ifndef SOFT_DISC
uniform sampler2D uTexture;
#endif
uniform vec4 uColor;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() {
#ifdef SOFT_DISC
    // A white disc fading out towards its rim, worked out rather than sampled.
    vec2 d = vUv * 2.0 - 1.0;
    float a = max(1.0 - dot(d, d), 0.0);
    vec4 c = vec4(1.0, 1.0, 1.0, a * a) * vColor * uColor;
#else
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
#endif
    fragColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
)";

// A grid over the screen at the far plane, so only uncovered pixels are shaded; the gradient
// is worked out at the grid's corners, leaving the pixels only to blend (cheap on llvmpipe).
const char* kSkyVertex = R"(
uniform vec3 uCamForward;
uniform vec3 uSkyRight;   // camera right × tan(half fov) × aspect
uniform vec3 uSkyUp;      // camera up × tan(half fov)
uniform int uSkyGrid;     // cells per side
#ifdef SKY_TEXTURE
out vec3 vDir;
#else
uniform vec4 uSkyTop;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyBottom;
out vec3 vColor;
#endif
void main() {
    const vec2 corner[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    int cell = gl_VertexID / 6;
    vec2 p = (vec2(float(cell % uSkyGrid), float(cell / uSkyGrid)) + corner[gl_VertexID % 6]) / float(uSkyGrid) * 2.0 - 1.0;
    vec3 dir = uCamForward + p.x * uSkyRight + p.y * uSkyUp;
#ifdef SKY_TEXTURE
    vDir = dir;
#else
    float y = normalize(dir).y;
    vColor = (y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(y)) : mix(uSkyHorizon, uSkyBottom, sqrt(-y))).rgb;
#endif
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalized per pixel because interpolation between grid corners shortens it. It
// maps to a longitude and latitude picture: +x lands at u = 0.5, straight up at v = 1. The clamp
// keeps asin defined when rounding takes y slightly past 1.
const char* kSkyFragment = R"(
#ifdef SKY_TEXTURE
uniform sampler2D uTexture;
in vec3 vDir;
#else
in vec3 vColor;
#endif
out vec4 fragColor;
void main() {
#ifdef SKY_TEXTURE
    vec3 dir = normalize(vDir);
    vec2 uv = vec2(atan(dir.z, dir.x) / 6.2831853 + 0.5, asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    fragColor = vec4(texture(uTexture, uv).rgb, 1.0);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// Reads the position alone, at the location the mesh stage uses, so the same vertex layout can be
// drawn with either.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// The colour goes nowhere in ShadowMap's framebuffer, which has no colour buffer; depth is written
// without the shader's help.
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

// Relies on the enum's order: the mesh programs come first and MeshLightmapShadow is the last of
// them. A new mesh id has to go before it, or this test must change.
bool Shaders::hasVariants(ShaderId id) { return id <= ShaderId::MeshLightmapShadow; }

std::vector<std::string> Shaders::defines(ShaderId id, unsigned variant) {
    // A copy, so the variant's defines never reach the shared table. MeshLitShadow with variant 3
    // gives LIT, SHADOWS, TEXTURED, SEE_THROUGH.
    std::vector<std::string> d = source(id).defines;
    // Variant bits are ignored for the other programs, whose list stays as the table has it.
    if (!hasVariants(id)) return d;
    if (variant & kTextured) d.emplace_back("TEXTURED");
    if (variant & kSeeThrough) d.emplace_back("SEE_THROUGH");
    return d;
}

// Rows must follow the order of ShaderId, since the id is the index. A missing row would still
// compile and leave the last entry with null sources. The table is built on the first call and
// lives until exit, so the returned reference stays valid.
const ShaderSource& Shaders::source(ShaderId id) {
    static const std::array<ShaderSource, kCount> all = {{
        {"mesh_unlit", kMeshVertex, kMeshFragment, {}},
        {"mesh_lit", kMeshVertex, kMeshFragment, {"LIT"}},
        {"mesh_lit_shadow", kMeshVertex, kMeshFragment, {"LIT", "SHADOWS"}},
        {"mesh_lit_points", kMeshVertex, kMeshFragment, {"LIT", "POINT_LIGHTS"}},
        {"mesh_lit_points_shadow", kMeshVertex, kMeshFragment, {"LIT", "POINT_LIGHTS", "SHADOWS"}},
        {"mesh_lightmap", kMeshVertex, kMeshFragment, {"LIGHTMAP"}},
        {"mesh_lightmap_shadow", kMeshVertex, kMeshFragment, {"LIGHTMAP", "SHADOWS"}},
        {"sprite", kSpriteVertex, kSpriteFragment, {}},
        {"sprite_disc", kSpriteVertex, kSpriteFragment, {"SOFT_DISC"}},
        {"sky_gradient", kSkyVertex, kSkyFragment, {}},
        {"sky_texture", kSkyVertex, kSkyFragment, {"SKY_TEXTURE"}},
        {"depth", kDepthVertex, kDepthFragment, {}},
    }};
    // ShaderId::Count is not a program: it would index one past the end.
    return all[static_cast<size_t>(id)];
}

}  // namespace eng
