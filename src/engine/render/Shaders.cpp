#include "engine/render/Shaders.h"

namespace eng {

namespace {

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
out vec2 vUv;
out vec4 vColor;
out float vDepth;
#ifdef LIT
out vec3 vNormal;
out vec3 vWorld;
#endif
#ifdef LIGHTMAP
out vec2 vUv2;
#endif
#ifdef SHADOWS
out vec4 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vUv = aUv;
    vColor = aColor;
    vDepth = dot(world.xyz - uCamPos, uCamForward);
#ifdef LIT
    vNormal = uNormalMatrix * aNormal;
    vWorld = world.xyz;
#endif
#ifdef LIGHTMAP
    vUv2 = aUv2 * uLightmapST.xy + uLightmapST.zw;
#endif
#ifdef SHADOWS
    vShadow = uShadowVP * (world + vec4(normalize(mat3(uModel) * aNormal) * uShadowBias, 0.0));
#endif
}
)";

const char* kMeshFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uFog;        // start, end, on (1/0)
uniform vec3 uFogColor;
#ifdef LIT
uniform vec3 uAmbient;
uniform vec3 uSunDir;     // the way the light travels
uniform vec3 uSunColor;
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
in vec4 vShadow;
#endif
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;

#ifdef SHADOWS
// 1 in light, 1 - strength in full shadow; outside the shadowed box everything is in light.
float shadowLight() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
    return 1.0 - uShadowStrength * (1.0 - lit * 0.25);
}
#endif

void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 c = base.rgb;
#if defined(LIGHTMAP)
    // Light maps hold half the light, so mid grey leaves the surface as it is.
    c *= texture(uLightmap, vUv2).rgb * 2.0;
#ifdef SHADOWS
    c *= shadowLight();
#endif
#elif defined(LIT)
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float sun = max(dot(n, -uSunDir), 0.0);
#ifdef SHADOWS
    sun *= shadowLight();
#endif
    vec3 light = uAmbient + uSunColor * sun;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i] - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
    }
    c *= light;
#endif
    if (uFog.z > 0.5) c = mix(uFogColor, c, clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0));
    fragColor = vec4(c, base.a);
}
)";

const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vDepth = dot(aPos - uCamPos, uCamForward);
}
)";

const char* kSpriteFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uFog;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uColor;
    if (uFog.z > 0.5) c.rgb = mix(uFogColor, c.rgb, clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0));
    fragColor = c;
}
)";

// One triangle covering the screen at the far plane, so only uncovered pixels are shaded.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
#ifdef SKY_TEXTURE
uniform sampler2D uTexture;
#else
uniform vec4 uSkyTop;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyBottom;
#endif
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - uCamPos);
#ifdef SKY_TEXTURE
    vec2 uv = vec2(atan(dir.z, dir.x) / 6.2831853 + 0.5, asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    fragColor = vec4(texture(uTexture, uv).rgb, 1.0);
#else
    float y = dir.y;
    vec4 c = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(y)) : mix(uSkyHorizon, uSkyBottom, sqrt(-y));
    fragColor = vec4(c.rgb, 1.0);
#endif
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

const ShaderSource& Shaders::source(ShaderId id) {
    static const std::array<ShaderSource, kCount> all = {{
        {"mesh_unlit", kMeshVertex, kMeshFragment, {}},
        {"mesh_lit", kMeshVertex, kMeshFragment, {"LIT"}},
        {"mesh_lit_shadow", kMeshVertex, kMeshFragment, {"LIT", "SHADOWS"}},
        {"mesh_lightmap", kMeshVertex, kMeshFragment, {"LIGHTMAP"}},
        {"mesh_lightmap_shadow", kMeshVertex, kMeshFragment, {"LIGHTMAP", "SHADOWS"}},
        {"sprite", kSpriteVertex, kSpriteFragment, {}},
        {"sky_gradient", kSkyVertex, kSkyFragment, {}},
        {"sky_texture", kSkyVertex, kSkyFragment, {"SKY_TEXTURE"}},
        {"depth", kDepthVertex, kDepthFragment, {}},
    }};
    return all[static_cast<size_t>(id)];
}

}  // namespace eng
