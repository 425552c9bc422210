/*
 * Generates the procedural meshes and reads their JSON descriptions. Each shape fills a local
 * Builder with vertices that carry a normal, picture coordinates and light-map coordinates, adds
 * triangles by index, and calls finish() to move it all into a Mesh. Round shapes go through
 * lathe(), flat sides mostly through face(), and extruded caps through triangulate(). Winding
 * follows the vertex normals, so a shape has to get its normals right rather than its index order.
 * fromJson() checks the parameters, calls the matching shape and drops the result if it reported
 * an error.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <numeric>

#include <glm/gtc/constants.hpp>

#include "engine/template/Template.h"

namespace eng {

namespace {

// Collects vertices and triangles; triangles are turned to face along their vertices' normals.
struct Builder {
    // Parallel arrays: vertex() appends to all four, so one index addresses the same vertex in
    // each.
    std::vector<glm::vec3> p, n;
    std::vector<glm::vec2> uv, uv2;
    std::vector<std::uint32_t> tri;

    std::uint32_t vertex(glm::vec3 pos, glm::vec3 normal, glm::vec2 t, glm::vec2 t2) {
        p.push_back(pos);
        n.push_back(normal);
        uv.push_back(t);
        uv2.push_back(t2);
        return static_cast<std::uint32_t>(p.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The cross product's length is twice the triangle's area, so the test below compares a
        // squared size. Its direction is the side the winding faces; if that opposes the summed
        // vertex normals, swapping b and c turns the triangle round.
        glm::vec3 f = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(f, f) < 1e-14f) return;  // degenerate (sphere poles)
        if (glm::dot(f, n[a] + n[b] + n[c]) < 0.f) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    std::shared_ptr<Mesh> finish(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        // Positions must go first: the new vertex count clears the other arrays, and the later
        // setters check their sizes and indices against it.
        m->setPositions(std::move(p));
        m->setNormals(std::move(n));
        m->setUv(std::move(uv));
        m->setUv2(std::move(uv2));
        m->setTriangles(std::move(tri));
        return m;
    }
};

// Cell `i` of a cols × rows light-map atlas, inset so that neighbours do not bleed.
glm::vec2 atlas(int i, int cols, int rows, glm::vec2 t) {
    const float pad = 0.02f;
    // Cells are numbered along the rows. Cell 4 of a 3 × 2 atlas is column 1, row 1, with its
    // origin at (1/3, 1/2); the 2% inset on each side makes t = (0, 0) land on (0.34, 0.51) and t
    // = (1, 1) on (0.66, 0.99).
    glm::vec2 cell(1.f / cols, 1.f / rows);
    glm::vec2 origin(static_cast<float>(i % cols) * cell.x, static_cast<float>(i / cols) * cell.y);
    return origin + cell * pad + t * cell * (1.f - 2.f * pad);
}

// Flat face around `c` spanned by half-axes u and v, normal cross(u, v).
void face(Builder& b, int cell, int cols, int rows, glm::vec3 c, glm::vec3 u, glm::vec3 v) {
    glm::vec3 nrm = glm::normalize(glm::cross(u, v));
    const glm::vec2 t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Same order as `t`: the picture's x runs along u and its y along v. This order already winds
    // counter-clockwise about cross(u, v).
    const glm::vec3 q[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    std::uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = b.vertex(q[k], nrm, t[k], atlas(cell, cols, rows, t[k]));
    b.quad(i[0], i[1], i[2], i[3]);
}

// Grid of rings × (segments + 1) vertices around y: ring r at height y[r] with radius rad[r]
// and normal elevation phi[r].
void lathe(Builder& b, const std::vector<float>& y, const std::vector<float>& rad, const std::vector<float>& phi,
           int segments) {
    // At least two rings are needed, since the texture coordinate below divides by rings - 1.
    const int rings = static_cast<int>(y.size());
    std::uint32_t base = static_cast<std::uint32_t>(b.p.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float th = glm::two_pi<float>() * static_cast<float>(s) / segments;
            glm::vec3 nrm(std::cos(phi[r]) * std::cos(th), std::sin(phi[r]), std::cos(phi[r]) * std::sin(th));
            glm::vec2 t(static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1));
            // uv2 starts as a copy of uv, filling the whole 0..1 square; a caller that adds more
            // surfaces must shrink it afterwards, as cylinder() does.
            b.vertex({rad[r] * std::cos(th), y[r], rad[r] * std::sin(th)}, nrm, t, t);
        }
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Rings lie `row` vertices apart, so a + row is the same column one ring up. With 24
            // segments a row holds 25 vertices, and ring 1 starts at base + 25.
            std::uint32_t a = base + r * row + s;
            b.quad(a, a + 1, a + 1 + row, a + row);
        }
}

// Flat disc cap of a lathe at height y, facing up or down.
void disc(Builder& b, float radius, float y, bool up, int segments, int cell) {
    glm::vec3 nrm(0, up ? 1.f : -1.f, 0);
    // The cap gets vertices of its own instead of reusing the lathe's rim, because its normals
    // point along y and the edge has to stay sharp.
    std::uint32_t centre = b.vertex({0, y, 0}, nrm, {0.5f, 0.5f}, atlas(cell, 2, 2, {0.5f, 0.5f}));
    std::uint32_t first = static_cast<std::uint32_t>(b.p.size());
    for (int s = 0; s <= segments; ++s) {
        float th = glm::two_pi<float>() * static_cast<float>(s) / segments;
        glm::vec2 t(0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th));
        b.vertex({radius * std::cos(th), y, radius * std::sin(th)}, nrm, t, atlas(cell, 2, 2, t));
    }
    // The same index order serves both directions; triangle() turns it to match the normal.
    for (int s = 0; s < segments; ++s) b.triangle(centre, first + s, first + s + 1);
}

// Shoelace formula: positive for a counter-clockwise outline, negative for a clockwise one. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives an area of +1.
float signedArea(const std::vector<glm::vec2>& poly) {
    float a = 0.f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 &p = poly[i], &q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto side = [](glm::vec2 o, glm::vec2 u, glm::vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    return side(a, b, p) >= 0.f && side(b, c, p) >= 0.f && side(c, a, p) >= 0.f;
}

// Ear clipping of a simple counter-clockwise polygon; returns index triples.
std::vector<std::uint32_t> triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<std::uint32_t> idx(poly.size()), out;
    std::iota(idx.begin(), idx.end(), 0u);
    size_t guard = 0;
    // Each pass clips one ear, so n corners take n - 3 passes and the last three form the final
    // triangle. A convex quad first gives (3, 0, 1), then (1, 2, 3). Fewer than three points give
    // no triangles.
    while (idx.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            std::uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            // Twice the signed area of the corner; zero means the three points lie in a line, and
            // such a corner is skipped too.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.f) continue;  // reflex corner
            bool empty = true;
            for (std::uint32_t o : idx)
                if (o != ia && o != ib && o != ic && insideTriangle(poly[o], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was clipped
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::box(glm::vec3 size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // Each u, v pair is chosen so that cross(u, v) points the way of the face centre; here
    // cross(-z, y) is +x. The upright faces use y as v, which keeps the picture standing up.
    face(b, 0, 3, 2, x, -z, y);
    face(b, 1, 3, 2, -x, z, y);
    face(b, 2, 3, 2, y, x, -z);
    face(b, 3, 3, 2, -y, x, z);
    face(b, 4, 3, 2, z, x, y);
    face(b, 5, 3, 2, -z, -x, y);
    return b.finish("box");
}

std::shared_ptr<Mesh> MeshBuilder::cylinder(float radius, float height, int segments) {
    Builder b;
    float h = height * 0.5f;
    lathe(b, {-h, h}, {radius, radius}, {0.f, 0.f}, segments);
    // Has to run before the discs are added: it remaps every uv2 entry in the builder, and the
    // caps place theirs in cells 2 and 3, the upper half.
    for (size_t i = 0; i < b.uv2.size(); ++i) b.uv2[i] = atlas(0, 1, 2, b.uv2[i]);  // side in the lower half
    disc(b, radius, h, true, segments, 2);
    disc(b, radius, -h, false, segments, 3);
    return b.finish("cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::sphere(float radius, int segments, int rings) {
    Builder b;
    std::vector<float> y, rad, phi;
    for (int r = 0; r <= rings; ++r) {
        // Elevation from -90° to +90° in equal steps, and also the normal's elevation. With 12
        // rings the step is 15° and ring 6 is the equator.
        float f = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / rings;
        y.push_back(radius * std::sin(f));
        rad.push_back(radius * std::cos(f));
        phi.push_back(f);
    }
    lathe(b, y, rad, phi, segments);
    return b.finish("sphere");
}

std::shared_ptr<Mesh> MeshBuilder::capsule(float radius, float height, int segments) {
    Builder b;
    // Half the length of the straight wall, clamped to 0 when the height is below two radii.
    // Radius 0.5 and height 2 give 0.5, so the caps span y = -1 to -0.5 and 0.5 to 1.
    float half = std::max(0.f, height * 0.5f - radius);
    const int capRings = std::max(2, segments / 4);
    std::vector<float> y, rad, phi;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap up to the equator
        float f = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(r) / capRings;
        y.push_back(radius * std::sin(f) - half);
        rad.push_back(radius * std::cos(f));
        phi.push_back(f);
    }
    // The equator is emitted a second time, shifted up; lathe() joins the two equator rings into
    // the straight wall. Without a wall they coincide and triangle() drops the empty band.
    for (int r = 0; r <= capRings; ++r) {  // top cap from the equator
        float f = glm::half_pi<float>() * static_cast<float>(r) / capRings;
        y.push_back(radius * std::sin(f) + half);
        rad.push_back(radius * std::cos(f));
        phi.push_back(f);
    }
    lathe(b, y, rad, phi, segments);
    return b.finish("capsule");
}

std::shared_ptr<Mesh> MeshBuilder::wedge(glm::vec3 size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    face(b, 0, 3, 2, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});   // floor
    face(b, 1, 3, 2, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});    // back
    glm::vec3 slopeAlong(0, h.y, h.z);                           // half the slope, bottom front to top back
    face(b, 2, 3, 2, {0, 0, 0}, {-h.x, 0, 0}, slopeAlong);
    // Both triangular ends list their corners in the same order; triangle() flips the one at +x.
    // They take atlas cells 3 and 4.
    for (int side = 0; side < 2; ++side) {
        float x = side ? h.x : -h.x;
        glm::vec3 nrm(side ? 1.f : -1.f, 0, 0);
        const glm::vec2 t[3] = {{0, 0}, {1, 0}, {1, 1}};
        std::uint32_t a = b.vertex({x, -h.y, -h.z}, nrm, t[0], atlas(3 + side, 3, 2, t[0]));
        std::uint32_t c = b.vertex({x, -h.y, h.z}, nrm, t[1], atlas(3 + side, 3, 2, t[1]));
        std::uint32_t d = b.vertex({x, h.y, h.z}, nrm, t[2], atlas(3 + side, 3, 2, t[2]));
        b.triangle(a, c, d);
    }
    return b.finish("wedge");
}

std::shared_ptr<Mesh> MeshBuilder::extrudedProfile(const std::vector<glm::vec2>& profileIn, float width) {
    std::vector<glm::vec2> poly = profileIn;
    // The outward normals below and triangulate() both rely on a counter-clockwise outline, so a
    // clockwise one is reversed in the local copy.
    if (signedArea(poly) < 0.f) std::reverse(poly.begin(), poly.end());
    Builder b;
    const float hx = width * 0.5f;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 q : poly) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The floor avoids dividing by zero when a profile has no extent along one axis.
    glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-6f));
    float perimeter = 0.f;
    for (size_t i = 0; i < poly.size(); ++i) perimeter += glm::length(poly[(i + 1) % poly.size()] - poly[i]);
    float run = 0.f;
    for (size_t i = 0; i < poly.size(); ++i) {
        glm::vec2 q0 = poly[i], q1 = poly[(i + 1) % poly.size()], d = q1 - q0;
        float len = glm::length(d);
        // Repeated points form an edge with no direction, which could not be normalised.
        if (len < 1e-6f) continue;
        // Counter-clockwise in (y, z): the outward side of an edge is (dz, -dy).
        glm::vec3 nrm = glm::normalize(glm::vec3(0, d.y, -d.x));
        // The walls unroll side by side over the atlas's lower half by distance along the outline:
        // on a 1 × 1 square the second edge covers 0.25 to 0.5. Picture coordinates stay in
        // metres.
        float u0 = run / perimeter, u1 = (run + len) / perimeter;
        run += len;
        std::uint32_t a = b.vertex({-hx, q0.x, q0.y}, nrm, {0, run - len}, atlas(0, 1, 2, {u0, 0}));
        std::uint32_t c = b.vertex({-hx, q1.x, q1.y}, nrm, {0, run}, atlas(0, 1, 2, {u1, 0}));
        std::uint32_t e = b.vertex({hx, q1.x, q1.y}, nrm, {width, run}, atlas(0, 1, 2, {u1, 1}));
        std::uint32_t f = b.vertex({hx, q0.x, q0.y}, nrm, {width, run - len}, atlas(0, 1, 2, {u0, 1}));
        b.quad(a, c, e, f);
    }
    // Triangulated once for both caps; the indices refer to `poly`, so each cap adds its own
    // vertices in that order and offsets by `first`.
    std::vector<std::uint32_t> capTris = triangulate(poly);
    for (int side = 0; side < 2; ++side) {
        glm::vec3 nrm(side ? 1.f : -1.f, 0, 0);
        std::uint32_t first = static_cast<std::uint32_t>(b.p.size());
        for (glm::vec2 q : poly) {
            glm::vec2 t = (q - lo) / extent;
            b.vertex({side ? hx : -hx, q.x, q.y}, nrm, {q.y, q.x}, atlas(2 + side, 2, 2, {t.y, t.x}));
        }
        for (size_t i = 0; i + 2 < capTris.size(); i += 3)
            b.triangle(first + capTris[i], first + capTris[i + 1], first + capTris[i + 2]);
    }
    return b.finish("extrude");
}

std::shared_ptr<Mesh> MeshBuilder::groundStrip(const std::vector<glm::vec2>& line, float width, float uvTile) {
    Builder b;
    const float hx = width * 0.5f;
    float total = 0.f;
    for (size_t i = 1; i < line.size(); ++i) total += glm::length(line[i] - line[i - 1]);
    // Keeps the division for v2 defined when all points coincide.
    total = std::max(total, 1e-6f);
    float run = 0.f;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0) run += glm::length(line[i] - line[i - 1]);
        // Normal: the average of the neighbouring segments' upward sides.
        auto dir = [](glm::vec2 from, glm::vec2 to) {
            glm::vec2 d = to - from;
            float l = glm::length(d);
            return l > 1e-6f ? d / l : glm::vec2(0.f);
        };
        // Unit directions are summed, so a short segment tilts the normal as much as a long one.
        // End points have one neighbour only.
        glm::vec2 d(0.f);
        if (i > 0) d += dir(line[i - 1], line[i]);
        if (i + 1 < line.size()) d += dir(line[i], line[i + 1]);
        // A segment heading towards +z has d = (0, 1) and gets normal +y; one heading towards -z
        // gets -y, so the order of the points decides which side is up.
        glm::vec3 nrm(0, d.y, -d.x);
        nrm = glm::dot(nrm, nrm) > 1e-12f ? glm::normalize(nrm) : glm::vec3(0, 1, 0);
        // v repeats with distance: 3 m along with uvTile 2 gives 1.5. v2 runs from 0 to 1 over the
        // whole line.
        float v = run / uvTile, v2 = run / total;
        b.vertex({-hx, line[i].x, line[i].y}, nrm, {0.f, v}, {0.f, v2});
        b.vertex({hx, line[i].x, line[i].y}, nrm, {width / uvTile, v}, {1.f, v2});
    }
    // Point i owns vertices 2i at -x and 2i + 1 at +x. Comparing i + 1 instead of size - 1 keeps
    // an empty line from wrapping round.
    for (std::uint32_t i = 0; i + 1 < line.size(); ++i) b.quad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
    return b.finish("groundStrip");
}

namespace {
bool readPoints(const nlohmann::json& j, const char* key, TemplateContext& ctx, std::vector<glm::vec2>& out,
                size_t minCount) {
    auto it = j.find(key);
    bool ok = it != j.end() && it->is_array() && it->size() >= minCount;
    if (ok)
        for (const auto& q : *it) {
            if (!q.is_array() || q.size() != 2 || !q[0].is_number() || !q[1].is_number()) {
                ok = false;
                break;
            }
            // Points before a bad entry stay in `out`, so it is usable only when the function
            // returns true.
            out.emplace_back(q[0].get<float>(), q[1].get<float>());
        }
    if (!ok) ctx.error(key, "expected a list of at least " + std::to_string(minCount) + " [y, z] points");
    return ok;
}
}  // namespace

std::shared_ptr<Mesh> MeshBuilder::fromJson(const nlohmann::json& j, TemplateContext& ctx, const char* field) {
    if (!j.is_object()) {
        ctx.error(field, "expected a procedural mesh object {\"shape\": ...}");
        return nullptr;
    }
    // Errors reported earlier through the same context must not fail this mesh, so only growth of
    // the list counts.
    const size_t errorsBefore = ctx.errors().size();
    std::string shape = ctx.getString(j, "shape", "");
    auto positive = [&](const char* key, float def) {
        float v = ctx.getFloat(j, key, def);
        // Written as a negated comparison so that NaN is rejected too.
        if (!(v > 0.f)) ctx.error(key, "must be greater than 0");
        return v;
    };
    auto count = [&](const char* key, int def, int least) {
        int v = ctx.getInt(j, key, def);
        if (v < least || v > 256) ctx.error(key, "must be " + std::to_string(least) + " to 256");
        // The value is clamped even after an error because the shape is still built before being
        // dropped; this keeps loops and divisors in range.
        return std::clamp(v, least, 256);
    };
    std::shared_ptr<Mesh> m;
    if (shape == "box" || shape == "wedge") {
        glm::vec3 s = ctx.getVec3(j, "size", glm::vec3(1.f));
        if (!(s.x > 0.f && s.y > 0.f && s.z > 0.f)) ctx.error("size", "every side must be greater than 0");
        m = shape == "box" ? box(s) : wedge(s);
    } else if (shape == "cylinder") {
        m = cylinder(positive("radius", 0.5f), positive("height", 1.f), count("segments", 24, 3));
    } else if (shape == "sphere") {
        m = sphere(positive("radius", 0.5f), count("segments", 24, 3), count("rings", 12, 2));
    } else if (shape == "capsule") {
        float r = positive("radius", 0.5f), h = positive("height", 2.f);
        if (h < 2.f * r) ctx.error("height", "must be at least twice the radius");
        m = capsule(r, h, count("segments", 24, 4));
    } else if (shape == "extrude") {
        std::vector<glm::vec2> profile;
        if (readPoints(j, "profile", ctx, profile, 3)) m = extrudedProfile(profile, positive("width", 1.f));
    } else if (shape == "groundStrip") {
        std::vector<glm::vec2> points;
        if (readPoints(j, "points", ctx, points, 2))
            m = groundStrip(points, positive("width", 1.f), positive("uvTile", 1.f));
    } else {
        ctx.error("shape", "unknown mesh shape \"" + shape +
                               "\" (box, cylinder, sphere, capsule, wedge, extrude, groundStrip)");
    }
    return ctx.errors().size() == errorsBefore ? m : nullptr;
}

}  // namespace eng
