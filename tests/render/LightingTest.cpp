#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace {

using eng::MaterialKind;
using rtest::GlTest;

class Lighting : public GlTest {
protected:
    glm::vec2 screen(eng::GameObject& cam, glm::vec3 world) {
        return glm::vec2(cam.getComponent<eng::Camera>()->worldToScreenPoint(world));
    }
};

// The sun shines straight down: the top of the box takes it fully, the side facing the
// camera only the ambient light.
TEST_F(Lighting, LitBoxIsBrighterOnItsLitFace) {
    eng::RenderSettings::current().ambientLight = glm::vec4(0.2f);
    auto& cam = camera({4, 4, -6}, {0, 0, 0});
    sun({0, -1, 0});
    object("box", eng::MeshBuilder::box(glm::vec3(2.f)), material(MaterialKind::Lit), {0, 0, 0});
    auto img = draw();
    EXPECT_GT(img.brightness(screen(cam, {0, 1, 0})), 0.9f);
    EXPECT_NEAR(img.brightness(screen(cam, {0, 0, -1})), 0.2f, 0.03f);
}

TEST_F(Lighting, PointLightLightsOnlyWithinItsRange) {
    eng::RenderSettings::current().ambientLight = glm::vec4(0.f);
    auto& cam = camera({0, 8, -0.01f}, {0, 0, 0});
    object("floor", eng::MeshBuilder::box({10, 0.1f, 10}), material(MaterialKind::Lit), {0, 0, 0});
    auto& lamp = scene_->createObject("lamp");
    lamp.transform().setPosition({-2, 1, 0});
    auto& l = lamp.addComponent<eng::Light>();
    l.type = eng::LightType::Point;
    l.range = 3.f;
    auto img = draw();
    // (1 − 0.95 / 3)² of full light straight below the lamp.
    EXPECT_NEAR(img.brightness(screen(cam, {-2, 0.05f, 0})), 0.47f, 0.03f);
    EXPECT_LT(img.brightness(screen(cam, {2.5f, 0.05f, 0})), 0.02f);
}

// Fog starts at 10 and is complete at 60: a box at 5 keeps its colour, one at 40 is most of
// the way to the fog colour, and with fog off both look alike.
TEST_F(Lighting, FogPullsDistantObjectsTowardTheFogColour) {
    auto& rs = eng::RenderSettings::current();
    rs.fog = {true, glm::vec4(1, 0, 0, 1), 10.f, 60.f};
    auto& cam = camera({0, 0, 0}, {0, 0, 1});
    cam.getComponent<eng::Camera>()->clearFlags = eng::CameraClear::SolidColor;
    auto white = material(MaterialKind::Unlit);
    object("near", eng::MeshBuilder::box(glm::vec3(1.f)), white, {-1.2f, 0, 5});
    object("far", eng::MeshBuilder::box(glm::vec3(8.f)), white, {12, 0, 40});
    auto fogged = draw("_on");
    glm::vec3 nearPx = fogged.mean(screen(cam, {-1.2f, 0, 4.5f}), 1), farPx = fogged.mean(screen(cam, {12, 0, 36}), 1);
    EXPECT_NEAR(nearPx.g, 1.f, 0.02f);
    EXPECT_GT(farPx.r, 0.95f);
    // Distance 36 is (60 - 36) / 50 = 48 % of the way out of the fog.
    EXPECT_NEAR(farPx.g, 0.48f, 0.05f);

    rs.fog.enabled = false;
    auto clear = draw("_off");
    EXPECT_NEAR(clear.mean(screen(cam, {12, 0, 36}), 1).g, 1.f, 0.02f);
}

// A white light-mapped quad shows its light map: dark left half, bright right half. Light
// maps hold half the light, so 128 is full brightness. Scale and offset pick the right half.
TEST_F(Lighting, LightMappedQuadShowsItsLightMap) {
    // Two dark texels, two bright ones; light maps are read bilinear, so each half is flat
    // where it is sampled.
    const std::vector<std::uint8_t> px = {32, 32, 32, 255, 32, 32, 32, 255, 128, 128, 128, 255, 128, 128, 128, 255};
    auto map = eng::Texture::fromPixels(4, 1, px, "lightmap");
    auto& rs = eng::RenderSettings::current();
    rs.lightmaps = {nullptr, map};

    auto& cam = camera({0, 0, -5}, {0, 0, 0});
    // A ground strip lying in the y-z plane's normal would face up; stand a box face to the camera.
    auto quad = eng::MeshBuilder::box({4, 4, 0.01f});
    std::vector<glm::vec2> uv2;
    for (const glm::vec3& p : quad->positions()) uv2.emplace_back(p.x / 4.f + 0.5f, p.y / 4.f + 0.5f);
    quad->setUv2(uv2);
    auto& go = object("quad", quad, material(MaterialKind::Lightmapped), {0, 0, 0});
    auto& r = *go.getComponent<eng::MeshRenderer>();
    r.lightmapIndex = 1;
    auto img = draw("_whole");
    EXPECT_NEAR(img.brightness(screen(cam, {-1, 0, -0.01f})), 0.25f, 0.02f);
    EXPECT_NEAR(img.brightness(screen(cam, {1, 0, -0.01f})), 1.f, 0.02f);

    r.lightmapScaleOffset = {0.5f, 1.f, 0.5f, 0.f};
    auto right = draw("_scaled");
    EXPECT_NEAR(right.brightness(screen(cam, {-1, 0, -0.01f})), 1.f, 0.02f);

    // Without a light map at its index the surface is lit like any lit one (here: ambient).
    rs.ambientLight = glm::vec4(0.5f);
    r.lightmapIndex = 5;
    auto none = draw("_missing");
    EXPECT_NEAR(none.brightness(screen(cam, {-1, 0, -0.01f})), 0.5f, 0.02f);
}

// A box hovering over a lit floor under a high sun darkens the floor below it, unless
// shadows are off or the floor does not receive them.
TEST_F(Lighting, MovingObjectCastsShadowOnTheGround) {
    auto& rs = eng::RenderSettings::current();
    rs.ambientLight = glm::vec4(0.f);
    rs.shadows.strength = 0.8f;
    auto& cam = camera({0, 6, -8}, {0, 0, 0});
    sun({0.1f, -1, 0.1f});
    auto& floor = object("floor", eng::MeshBuilder::box({20, 0.2f, 20}), material(MaterialKind::Lit), {0, -0.1f, 0});
    floor.getComponent<eng::MeshRenderer>()->castShadows = false;   // only the crate's footprint is shadowed
    object("crate", eng::MeshBuilder::box(glm::vec3(1.5f)), material(MaterialKind::Lit), {0, 2, 0});
    glm::vec2 under = screen(cam, {-0.2f, 0, -0.2f}), open = screen(cam, {3, 0, -2});

    auto shadowed = draw("_on");
    EXPECT_GT(shadowed.darkest(open, 12), 0.97f);   // evenly lit: no speckles of self-shadow
    EXPECT_NEAR(shadowed.brightness(under), 0.2f, 0.05f);
    EXPECT_EQ(renderer_->stats().shadowCasters, 1);

    floor.getComponent<eng::MeshRenderer>()->receiveShadows = false;
    EXPECT_GT(draw("_notReceived").brightness(under), 0.9f);

    floor.getComponent<eng::MeshRenderer>()->receiveShadows = true;
    rs.shadows.enabled = false;
    auto plain = draw("_off");
    EXPECT_GT(plain.brightness(under), 0.9f);
    EXPECT_EQ(renderer_->stats().shadowCasters, 0);
}

}  // namespace
