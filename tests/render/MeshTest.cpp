/*
 * Checks the geometry that the procedural mesh builders produce, the validation done by the mesh
 * setters, and the building of shapes from JSON. A shared helper tests winding, normals and
 * texture coordinates triangle by triangle, and another sums the area facing one direction. The
 * JSON tests go through a template context, which collects errors instead of throwing, whereas the
 * setters throw on mismatched data.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "engine/template/Template.h"

namespace {

using eng::Mesh;
using eng::MeshBuilder;

// Outward winding: for shapes around the origin every triangle's normal points away from the
// centre, agrees with its vertex normals, and the light-map layout stays inside 0..1.
void expectWellFormed(const Mesh& m, const std::string& name, bool convex, glm::vec3 inside = glm::vec3(0.f)) {
    // An empty mesh would pass the loops below without a single check. The fatal assertion leaves
    // only this helper; the calling test goes on.
    ASSERT_GT(m.triangleCount(), 0u) << name;
    const auto& p = m.positions();
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points out of the side from which the corners run
        // counter-clockwise. Only its sign matters here, so it is not normalised.
        glm::vec3 f = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        glm::vec3 centre = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) / 3.f - inside;
        // From a point inside a convex solid, every face lies in the direction of its outward
        // normal. A concave shape can break that with correct winding, so its callers pass false
        // and rely on the vertex normals alone.
        if (convex) {
            EXPECT_GT(glm::dot(f, centre), 0.f) << name << " triangle " << i / 3;
        }
        EXPECT_GT(glm::dot(f, m.normals()[t[i]]), 0.f) << name << " triangle " << i / 3;
    }
    for (glm::vec2 uv : m.uv2()) {
        EXPECT_GE(std::min(uv.x, uv.y), 0.f) << name;
        EXPECT_LE(std::max(uv.x, uv.y), 1.f) << name;
    }
    EXPECT_EQ(m.uv().size(), p.size()) << name;
}

// Sums the triangles facing `normal`, which must have unit length. The 0.999 limit accepts a
// deviation of about 2.5 degrees, and half the length of the cross product is the triangle's area.
float area(const Mesh& m, glm::vec3 normal) {
    float a = 0.f;
    const auto& p = m.positions();
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        glm::vec3 f = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        if (glm::dot(glm::normalize(f), normal) > 0.999f) a += glm::length(f) * 0.5f;
    }
    return a;
}

TEST(MeshBuilders, ShapesAreClosedOutwardAndSized) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 size;
        // The origin will not do for the wedge: its slope passes through it, which would make the
        // dot product zero. Its cross-section has the (y, z) corners (-0.5, -2), (-0.5, 2) and
        // (0.5, 2), whose mean is (-1/6, 2/3).
        glm::vec3 inside;   ///< a point inside the solid
    } cases[] = {
        {"box", MeshBuilder::box({1, 2, 3}), {1, 2, 3}, {}},
        {"cylinder", MeshBuilder::cylinder(0.5f, 2.f, 16), {1, 2, 1}, {}},
        {"sphere", MeshBuilder::sphere(1.f, 16, 8), {2, 2, 2}, {}},
        {"capsule", MeshBuilder::capsule(0.5f, 3.f, 16), {1, 3, 1}, {}},
        {"wedge", MeshBuilder::wedge({2, 1, 4}), {2, 1, 4}, {0, -1.f / 6, 2.f / 3}},
    };
    for (const Case& c : cases) {
        expectWellFormed(*c.mesh, c.name, true, c.inside);
        glm::vec3 s = c.mesh->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.name;
    }
}

TEST(MeshBuilders, ExtrudedConcaveProfileCapsItsTrueArea) {
    // An L in (y, z): 2 × 2 minus a 1 × 1 corner, given clockwise.
    std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // As listed, the corners run counter-clockwise; reversing them gives the clockwise order meant
    // to be tested.
    std::reverse(l.begin(), l.end());
    auto m = MeshBuilder::extrudedProfile(l, 3.f);
    expectWellFormed(*m, "extrude", false);
    // 2 × 2 − 1 × 1 = 3. A cap that bridged the notch from (2, 1) to (1, 2) would measure 3.5.
    EXPECT_NEAR(area(*m, {1, 0, 0}), 3.f, 1e-4f);
    EXPECT_NEAR(area(*m, {-1, 0, 0}), 3.f, 1e-4f);
    EXPECT_NEAR(m->bounds().size().x, 3.f, 1e-5f);
}

TEST(MeshBuilders, GroundStripFollowsItsPolyline) {
    // Points are (height, distance): 10 m of flat ground, then a climb of 5 m over the next 10 m.
    // Each point yields two vertices and each section two triangles, so vertex 2 belongs to the
    // second point and vertex 5 to the last.
    auto m = MeshBuilder::groundStrip({{0, 0}, {0, 10}, {5, 20}}, 4.f, 2.f);
    EXPECT_EQ(m->vertexCount(), 6);
    EXPECT_EQ(m->triangleCount(), 4u);
    expectWellFormed(*m, "ground", false);
    EXPECT_NEAR(m->normals()[0].y, 1.f, 1e-5f);   // flat start faces up
    EXPECT_LT(m->normals()[5].z, 0.f);              // the climb faces back down the track
    EXPECT_NEAR(m->uv()[2].y, 5.f, 1e-5f);          // 10 m at a 2 m tile
    EXPECT_NEAR(m->uv2()[5].y, 1.f, 1e-5f);
}

TEST(Meshes, SettersRejectMismatchedData) {
    Mesh m("m");
    m.setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_THROW(m.setUv({{0, 0}}), std::invalid_argument);
    // Three vertices allow indices 0 to 2, so 3 is out of range; the next call fails because two
    // indices make no triangle.
    EXPECT_THROW(m.setTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(m.setTriangles({0, 1}), std::invalid_argument);
    m.setTriangles({0, 1, 2});
    // The sub-mesh asks for six indices while the mesh holds three.
    EXPECT_THROW(m.setSubMeshes({{0, 6}}), std::invalid_argument);
    // A new vertex count drops what no longer fits.
    m.setPositions({{0, 0, 0}});
    EXPECT_TRUE(m.triangles().empty());
}

TEST(Meshes, EveryChangeMovesTheVersionOn) {
    auto m = MeshBuilder::box(glm::vec3(1));
    auto v = m->version();
    // Sized from the existing coordinates, since `setUv` throws when the count does not match the
    // vertices.
    std::vector<glm::vec2> uv(m->uv().size(), glm::vec2(0.5f));
    m->setUv(uv);
    EXPECT_GT(m->version(), v);
    Mesh copy(*m);
    EXPECT_EQ(copy.uv(), m->uv());
}

class MeshJson : public ::testing::Test {
protected:
    // The text must be well-formed JSON, as the parser itself throws otherwise; only faults in
    // meaning reach the context. Messages are appended to `errors`, so callers pass an empty
    // string.
    std::shared_ptr<Mesh> parse(const char* text, std::string& errors) {
        eng::Scene s("t");
        auto& root = s.createObject("root");
        eng::TemplateContext ctx("Models/test.prefab.json", root);
        auto m = MeshBuilder::fromJson(nlohmann::json::parse(text), ctx, "mesh");
        for (auto& e : ctx.errors()) errors += e + "\n";
        return m;
    }
};

TEST_F(MeshJson, BuildsEveryShapeAndNamesFaults) {
    struct Case {
        const char* json;
        const char* fault;   ///< nullptr: builds
    } cases[] = {
        {R"({"shape":"box","size":[1,2,3]})", nullptr},
        {R"({"shape":"cylinder","radius":0.3,"height":1})", nullptr},
        {R"({"shape":"sphere"})", nullptr},
        {R"({"shape":"capsule","radius":0.2,"height":1})", nullptr},
        {R"({"shape":"wedge","size":[1,1,2]})", nullptr},
        {R"({"shape":"extrude","profile":[[0,0],[1,0],[0,1]],"width":2})", nullptr},
        {R"({"shape":"groundStrip","points":[[0,0],[0,5]],"width":6})", nullptr},
        {R"({"shape":"cube"})", "unknown mesh shape \"cube\""},
        {R"({"shape":"box","size":[1,0,1]})", "greater than 0"},
        {R"({"shape":"capsule","radius":1,"height":1})", "twice the radius"},
        {R"({"shape":"extrude","profile":[[0,0],[1,0]]})", "at least 3"},
        {R"({"shape":"sphere","segments":1})", "3 to 256"},
        {R"("Models/rock.gltf")", "procedural mesh object"},
    };
    for (const Case& c : cases) {
        std::string errors;
        auto m = parse(c.json, errors);
        // The same table holds good and bad input: a null fault means that the mesh must build,
        // and any messages are then only printed for diagnosis.
        if (!c.fault) {
            EXPECT_TRUE(m) << c.json << ": " << errors;
        } else {
            EXPECT_FALSE(m) << c.json;
            EXPECT_NE(errors.find(c.fault), std::string::npos) << c.json << ": " << errors;
            EXPECT_NE(errors.find("Models/test.prefab.json"), std::string::npos) << errors;
        }
    }
}

}  // namespace
