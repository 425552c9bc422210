// Bakes the two light-map textures of every terrain base ("Scene/LightMap/Ground/" + 2n and
// 2n + 1) from the levels that use it: sun light with shadows and sky light with occlusion on
// every light-mapped surface, at the places the level files give them in the textures.
//
//   rf_lightmap_baker [--assets DIR] [--out DIR] [--size TEXELS] [--rays N] [--base N]
// --out writes the textures to DIR instead of the asset tree (to compare with what is there).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "LevelBake.h"
#include "TriangleBvh.h"
#include "core/Func.h"
#include "engine/core/Number.h"
#include "engine/anim/AnimComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"

namespace {

struct Options {
    std::filesystem::path assets = RF_ASSET_DIR;
    std::filesystem::path out;   ///< empty: the asset tree's light-map folder
    int size = 512;
    int rays = 24;
    // Negative bakes every base.
    int onlyBase = -1;
};

// One texture in the making. Both vectors are row-major with the top row first, indexed y * size +
// x; filled tells texels that received light from the background, since black is also a valid
// result.
struct Atlas {
    int size;
    std::vector<glm::vec3> light;
    std::vector<unsigned char> filled;
    explicit Atlas(int s) : size(s), light(static_cast<size_t>(s) * s, glm::vec3(0.f)), filled(static_cast<size_t>(s) * s, 0) {}
};

// Mirrors the 32 bits of i and scales by 2^-32, giving an evenly spread sequence in which 1, 2 and
// 3 become 0.5, 0.25 and 0.75.
float radicalInverse(unsigned i) {
    i = (i << 16u) | (i >> 16u);
    i = ((i & 0x55555555u) << 1u) | ((i & 0xAAAAAAAAu) >> 1u);
    i = ((i & 0x33333333u) << 2u) | ((i & 0xCCCCCCCCu) >> 2u);
    i = ((i & 0x0F0F0F0Fu) << 4u) | ((i & 0xF0F0F0F0u) >> 4u);
    i = ((i & 0x00FF00FFu) << 8u) | ((i & 0xFF00FF00u) >> 8u);
    return static_cast<float>(i) * 2.3283064365386963e-10f;
}

// Cosine-weighted directions around +z, the same for every texel (the picture stays stable).
std::vector<glm::vec3> hemisphere(int n) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < n; ++i) {
        // u steps through the middles of n equal slices and sets the height, while v spreads the
        // angle. With n = 4 the first u is 0.125, so the direction has radius 0.354 and z 0.935.
        // Radius² + z² = u + (1 - u) = 1, so every direction has unit length.
        float u = (i + 0.5f) / n, v = radicalInverse(static_cast<unsigned>(i));
        float r = std::sqrt(u), phi = 6.2831853f * v;
        out.emplace_back(r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.f, 1.f - u)));
    }
    return out;
}

// Holds references to the tree and the directions, so both must outlive it, and the tree must be
// built before shade() is called.
struct Shader {
    const TriangleBvh& bvh;
    glm::vec3 towardsSun, sunColour, skyColour;
    const std::vector<glm::vec3>& dirs;

    glm::vec3 shade(const glm::vec3& p, const glm::vec3& n) const {
        // Lifted off the surface along the normal, so that rays do not hit the very triangle they
        // start from.
        const glm::vec3 origin = p + n * 0.03f;
        glm::vec3 light(0.f);
        const float ndl = glm::dot(n, towardsSun);
        // Surfaces facing away from the sun skip the shadow ray, as they get no sunlight either
        // way.
        if (ndl > 0.f && !bvh.occluded(origin, towardsSun, 500.f)) light += sunColour * ndl;
        // Builds a tangent frame around n. Crossing with the y axis degenerates when n is nearly
        // vertical, so such normals start from the x axis instead.
        glm::vec3 t = std::abs(n.y) < 0.9f ? glm::normalize(glm::cross(n, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
        glm::vec3 b = glm::cross(n, t);
        int open = 0;
        for (const glm::vec3& d : dirs)
            if (!bvh.occluded(origin, t * d.x + b * d.y + n * d.z, 40.f)) ++open;
        // The directions are already denser near the normal, so plain counting gives the cosine
        // weighting: 18 open rays of 24 give 0.75 of the sky colour. An empty direction list would
        // divide by zero; the command line requires at least one ray.
        light += skyColour * (static_cast<float>(open) / static_cast<float>(dirs.size()));
        return light;
    }
};

// Rasterises the mesh's triangles in light-map space and shades the world point behind each
// covered texel. Texels are overwritten, not summed, so where surfaces or levels share a texel the
// last one baked wins.
void bakeTarget(const BakeTarget& target, Atlas& atlas, const Shader& shader) {
    const eng::Mesh& mesh = *target.mesh;
    const auto& uv2 = mesh.uv2();
    const auto& pos = mesh.positions();
    const auto& nrm = mesh.normals();
    const auto& tri = mesh.triangles();
    // The second UV set must have one entry per vertex; without it the mesh has no place in the
    // texture.
    if (uv2.size() != pos.size()) return;
    // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(target.world)));
    const float s = static_cast<float>(atlas.size);
    auto texel = [&](uint32_t i) {
        glm::vec2 a = uv2[i] * glm::vec2(target.scaleOffset.x, target.scaleOffset.y) + glm::vec2(target.scaleOffset.z, target.scaleOffset.w);
        // In a 512 texture, v = 0.25 lands on row 384.
        return glm::vec2(a.x * s, (1.f - a.y) * s);   // rows from the top, as the picture is stored
    };
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        const uint32_t i0 = tri[k], i1 = tri[k + 1], i2 = tri[k + 2];
        const glm::vec2 t0 = texel(i0), t1 = texel(i1), t2 = texel(i2);
        // Twice the signed area in texels. The sign depends on winding but cancels in the
        // divisions below, so mirrored UVs work too; a triangle with practically no area is
        // skipped because it would divide by almost zero.
        const float area = (t1.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (t1.y - t0.y);
        if (std::abs(area) < 1e-9f) continue;
        const glm::vec3 w0 = glm::vec3(target.world * glm::vec4(pos[i0], 1.f));
        const glm::vec3 w1 = glm::vec3(target.world * glm::vec4(pos[i1], 1.f));
        const glm::vec3 w2 = glm::vec3(target.world * glm::vec4(pos[i2], 1.f));
        const glm::vec3 face = glm::normalize(glm::cross(w1 - w0, w2 - w0));
        // The bounding box is clamped to the texture, so rectangles reaching past the edge cannot
        // index outside the vectors.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t0.x, t1.x, t2.x}))));
        const int x1 = std::min(atlas.size - 1, static_cast<int>(std::ceil(std::max({t0.x, t1.x, t2.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t0.y, t1.y, t2.y}))));
        const int y1 = std::min(atlas.size - 1, static_cast<int>(std::ceil(std::max({t0.y, t1.y, t2.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 c(x + 0.5f, y + 0.5f);
                // Barycentric weights of the texel's centre. For corners (0,0), (4,0), (0,4) and
                // centre (0.5,0.5), area is 16, b1 and b2 are 0.125 and b0 is 0.75.
                float b1 = ((c.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (c.y - t0.y)) / area;
                float b2 = ((t1.x - t0.x) * (c.y - t0.y) - (c.x - t0.x) * (t1.y - t0.y)) / area;
                float b0 = 1.f - b1 - b2;
                // The small tolerance keeps a centre lying on an edge shared by two triangles from
                // being lost to rounding in both.
                if (b0 < -1e-4f || b1 < -1e-4f || b2 < -1e-4f) continue;
                const glm::vec3 p = w0 * b0 + w1 * b1 + w2 * b2;
                glm::vec3 n = face;
                // Interpolated vertex normals are used when there is one per vertex; if they
                // cancel out to nearly zero, the face normal stays, since normalising would give
                // NaN.
                if (nrm.size() == pos.size()) {
                    glm::vec3 sn = normalMatrix * (nrm[i0] * b0 + nrm[i1] * b1 + nrm[i2] * b2);
                    if (glm::dot(sn, sn) > 1e-12f) n = glm::normalize(sn);
                }
                const size_t at = static_cast<size_t>(y) * atlas.size + x;
                atlas.light[at] = shader.shade(p, n);
                atlas.filled[at] = 1;
            }
    }
}

// Texels next to a surface take its light, so filtering at rectangle edges does not bleed the
// empty background in.
void dilate(Atlas& a, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        // Neighbours are tested against a copy taken at the start of the pass, so each pass grows
        // the border by exactly one texel and the result does not depend on scan order.
        std::vector<unsigned char> was = a.filled;
        for (int y = 0; y < a.size; ++y)
            for (int x = 0; x < a.size; ++x) {
                const size_t at = static_cast<size_t>(y) * a.size + x;
                if (was[at]) continue;
                glm::vec3 sum(0.f);
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= a.size || ny >= a.size) continue;
                        const size_t o = static_cast<size_t>(ny) * a.size + nx;
                        if (was[o]) {
                            sum += a.light[o];
                            ++n;
                        }
                    }
                // The mean of the filled neighbours, up to eight; a texel with none waits for a
                // later pass or stays empty.
                if (n) {
                    a.light[at] = sum / static_cast<float>(n);
                    a.filled[at] = 1;
                }
            }
    }
}

bool writeAtlas(const Atlas& a, const std::filesystem::path& file) {
    std::vector<unsigned char> rgb(static_cast<size_t>(a.size) * a.size * 3);
    // Light 1.0 is stored as 128 and anything from 2.0 up clips to 255. Unfilled texels also
    // become 128, which is neutral.
    for (size_t i = 0; i < a.light.size(); ++i) {
        // Stored at half intensity: mid grey leaves a surface as it is.
        glm::vec3 v = a.filled[i] ? a.light[i] * 0.5f : glm::vec3(0.5f);
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<unsigned char>(std::lround(std::clamp(v[c], 0.f, 1.f) * 255.f));
    }
    return stbi_write_png(file.string().c_str(), a.size, a.size, 3, rgb.data(), a.size * 3) != 0;
}

// Bakes both textures of one base and returns the number of failures. Its levels share the two
// atlases, so all of them are baked before anything is dilated or written.
int bakeBase(int base, const Options& opt) {
    std::vector<std::pair<int, int>> levels;
    for (int big = 0; big < 4; ++big)
        for (int small = 0; small <= 15; ++small) {
            // Small number 15 exists only for big number 0.
            if (small == 15 && big != 0) continue;
            if (Func::getMapIndex(big, small) != base) continue;
            std::string name = "Scene/DecomposeScene/txt/motor" + std::to_string(big) + "_" + std::to_string(small);
            // Only levels whose text file can be found are baked. If none is, the block below is
            // skipped and both textures come out plain mid grey.
            if (!eng::Resources::resolve(name, eng::ResourceKind::Text).empty()) levels.emplace_back(big, small);
        }
    std::vector<Atlas> atlases{Atlas(opt.size), Atlas(opt.size)};
    int failures = 0;
    if (!levels.empty()) {
        glm::vec3 towardsSun, sunColour;
        std::string error;
        if (!LevelBake::sun(base, towardsSun, sunColour, &error)) {
            std::cerr << "rf_lightmap_baker: " << error << "\n";
            return 1;
        }
        // The sky dims with the sun: a sun colour of length 0.5 halves it, while lengths above 1
        // leave it at full strength.
        const glm::vec3 sky = glm::vec3(0.42f, 0.46f, 0.55f) * std::min(1.f, glm::length(sunColour));
        const auto dirs = hemisphere(opt.rays);
        for (auto [big, small] : levels) {
            LevelBake level(big, small);
            std::vector<LevelProblem> problems;
            // A level that loads with problems counts as a failure, yet whatever was laid out is
            // still baked.
            if (!level.load(problems)) ++failures;
            for (const LevelProblem& p : problems) std::cerr << "rf_lightmap_baker: " << p.text() << "\n";
            TriangleBvh bvh;
            level.addOccluders(bvh);
            // Has to come after the last triangle is added and before the first ray is cast.
            bvh.build();
            Shader shader{bvh, towardsSun, sunColour, sky, dirs};
            for (const BakeTarget& t : level.targets())
                if (t.lightmapIndex == 0 || t.lightmapIndex == 1) bakeTarget(t, atlases[t.lightmapIndex], shader);
            std::cout << "motor" << big << "_" << small << ": " << level.targets().size() << " surfaces, "
                      << bvh.triangleCount() << " occluding triangles\n";
        }
    }
    const std::filesystem::path dir = opt.out.empty() ? opt.assets / "Scene/LightMap/Ground" : opt.out;
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 2; ++i) {
        dilate(atlases[i], 3);
        // Base 3 writes 6.png and 7.png.
        const auto file = dir / (std::to_string(2 * base + i) + ".png");
        if (!writeAtlas(atlases[i], file)) {
            std::cerr << "rf_lightmap_baker: cannot write " << file << "\n";
            ++failures;
        }
    }
    return failures;
}

// An option's whole-number value in [least, most], else the command line is refused.
int whole(const std::string& option, const std::string& v, int least, int most) {
    // Exits with status 2 on bad input, so callers can use the result unchecked.
    int n = 0;
    if (!eng::parseWhole(v, n) || n < least || n > most) {
        std::cerr << "rf_lightmap_baker: " << option << " wants a whole number from " << least << " to " << most
                  << ", not \"" << v << "\"\n";
        std::exit(2);
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "rf_lightmap_baker: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--assets") opt.assets = value();
        else if (a == "--out") opt.out = value();
        else if (a == "--size") opt.size = whole(a, value(), 1, 16384);
        else if (a == "--rays") opt.rays = whole(a, value(), 1, 100000);
        else if (a == "--base") opt.onlyBase = whole(a, value(), 0, 11);
        else {
            std::cerr << "usage: rf_lightmap_baker [--assets DIR] [--out DIR] [--size TEXELS] [--rays N] [--base N]\n";
            return 2;
        }
    }
    // The asset root and the component types are set up before the first bake, which is where
    // level files and templates are loaded.
    eng::Resources::setRoot(opt.assets);
    eng::registerRenderComponents();
    eng::registerPhysicsComponents();
    eng::registerAnimComponents();
    int failures = 0;
    // A failing base does not stop the others. The exit status is 0 when all went well, 1 when
    // something failed to bake or write, and 2 for a wrong command line.
    for (int base = 0; base < 12; ++base)
        if (opt.onlyBase < 0 || opt.onlyBase == base) failures += bakeBase(base, opt);
    return failures == 0 ? 0 : 1;
}
