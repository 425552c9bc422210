/*
 * Gives each render test its own scene, renders it offscreen and measures the picture that comes
 * back. SetUp makes the context, then the renderer, then an empty scene; the helpers fill that
 * scene, and draw() turns it into an Image sampled in screen points. The render settings are
 * shared by the whole process, so they are reset on both sides of a test.
 */
#include "RenderFixture.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace rtest {

// Rows are stored from the top while screen points count from the bottom, hence the flip: at
// height 150, y = 0 reads row 149. Points outside the picture read the nearest edge pixel; the
// picture must not be empty.
glm::vec3 Image::at(glm::vec2 s) const {
    int x = std::clamp(static_cast<int>(std::floor(s.x)), 0, width - 1);
    int y = std::clamp(height - 1 - static_cast<int>(std::floor(s.y)), 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.f;
}

// Near a border the clamping in at() counts edge pixels more than once, so the divisor stays the
// full square.
glm::vec3 Image::mean(glm::vec2 s, int r) const {
    glm::vec3 sum(0.f);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) sum += at(s + glm::vec2(dx, dy));
    return sum / static_cast<float>((2 * r + 1) * (2 * r + 1));
}

float Image::brightness(glm::vec2 s, int r) const {
    glm::vec3 c = mean(s, r);
    return (c.r + c.g + c.b) / 3.f;
}

float Image::darkest(glm::vec2 s, int r) const {
    float least = 1.f;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            glm::vec3 c = at(s + glm::vec2(dx, dy));
            least = std::min(least, (c.r + c.g + c.b) / 3.f);
        }
    return least;
}

// Both pictures must have the same size, since one index walks both. Alpha is ignored.
double Image::differingShare(const Image& o, int tolerance) const {
    size_t differ = 0, n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(rgba[i * 4 + c]) - int(o.rgba[i * 4 + c])) > tolerance) {
                ++differ;
                // A pixel counts once, however many of its channels differ.
                break;
            }
    return static_cast<double>(differ) / static_cast<double>(n);
}

void GlTest::SetUp() {
    std::string err;
    context_ = eng::OffscreenContext::create(eng::OffscreenContext::Api::DesktopGL33, kWidth, kHeight, &err);
    ASSERT_TRUE(context_) << err;
    renderer_ = eng::GLRenderer::create(*context_, &err);
    ASSERT_TRUE(renderer_) << err;
    scene_ = std::make_unique<eng::Scene>("render test");
    eng::RenderSettings::reset();
}

// Also runs when SetUp stopped at a failed assertion, so any of the pointers may be empty. The
// renderer was created on the context and has to go before it.
void GlTest::TearDown() {
    scene_.reset();
    // Settings can hold pointers into the scene just destroyed, such as the see-through subject
    // and camera.
    eng::RenderSettings::reset();
    renderer_.reset();
    context_.reset();
}

eng::GameObject& GlTest::camera(glm::vec3 position, glm::vec3 target, float fov) {
    eng::GameObject& go = scene_->createObject("camera");
    go.transform().setPosition(position);
    go.transform().lookAt(target);
    go.tag = "MainCamera";
    go.addComponent<eng::Camera>().fieldOfView = fov;
    return go;
}

eng::GameObject& GlTest::object(const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                                std::shared_ptr<eng::Material> m, glm::vec3 position, eng::Transform* parent) {
    eng::GameObject& go = scene_->createObject(name, parent);
    go.transform().setPosition(position);
    auto& r = go.addComponent<eng::MeshRenderer>();
    r.setSharedMesh(std::move(mesh));
    // Must come before the move below empties m. A material shared by several objects keeps the
    // name of the first.
    if (m && m->name.empty()) m->name = name;   // draws can be told apart by their material
    r.setSharedMaterial(std::move(m));
    return go;
}

eng::GameObject& GlTest::sun(glm::vec3 direction, float intensity) {
    eng::GameObject& go = scene_->createObject("sun");
    // lookAt takes a point, so this equals a direction only while the object sits at the origin.
    go.transform().lookAt(direction);
    auto& l = go.addComponent<eng::Light>();
    l.type = eng::LightType::Directional;
    l.intensity = intensity;
    return go;
}

std::shared_ptr<eng::Material> GlTest::material(eng::MaterialKind kind, glm::vec4 colour) {
    auto m = std::make_shared<eng::Material>();
    m->kind = kind;
    m->color = colour;
    return m;
}

Image GlTest::draw(const std::string& suffix) {
    renderer_->render();
    Image img;
    glm::ivec2 size;
    std::string err;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(renderer_->readPixels(img.rgba, size, &err)) << err;
    img.width = size.x;
    img.height = size.y;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suffix keeps several draws in one test from overwriting each other's file.
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix + ".png";
    EXPECT_TRUE(renderer_->saveScreenshot(name, &err)) << err;
    return img;
}

// Keeps draw order, and a material drawn twice is listed twice.
std::vector<std::string> RecordingRenderer::names(bool blended) const {
    std::vector<std::string> out;
    for (const eng::DrawItem& d : items)
        if (d.material->blended() == blended) out.push_back(d.material->name);
    return out;
}

}  // namespace rtest
