// Surfaces between the camera and its subject are thinned out where they cover it, never the
// ground it stands on, and only for the camera that sees through.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"

namespace {

using eng::MaterialKind;
using rtest::GlTest;

class SeeThrough : public GlTest {};

TEST_F(SeeThrough, APostBeforeTheSubjectIsThinnedButNotTheGround) {
    auto& cam = camera({10, 1, 0}, {0, 1, 0}, 40.f);
    auto& subject = object("subject", eng::MeshBuilder::box(glm::vec3(1.f)), material(MaterialKind::Unlit, {1, 0, 0, 1}), {0, 1, 0});
    object("post", eng::MeshBuilder::box({0.4f, 4.f, 0.6f}), material(MaterialKind::Unlit, {0, 0, 1, 1}), {5, 1, 0});
    object("ground", eng::MeshBuilder::box({14.f, 1.f, 8.f}), material(MaterialKind::Unlit, {0, 1, 0, 1}), {2, -0.5f, 0});
    eng::Camera* view = cam.getComponent<eng::Camera>();
    const glm::vec2 middle = glm::vec2(view->worldToScreenPoint({0, 1, 0}));
    const glm::vec2 road = glm::vec2(view->worldToScreenPoint({6.5f, 0.f, 1.5f}));

    const rtest::Image hidden = draw("_off");
    EXPECT_GT(hidden.mean(middle, 2).b, 0.9f) << "the post covers the subject";

    eng::SeeThroughSettings& st = eng::RenderSettings::current().seeThrough;
    st.subject = &subject.transform();
    st.offset = glm::vec3(0.f);
    st.camera = view;
    const rtest::Image seen = draw("_on");
    const glm::vec3 c = seen.mean(middle, 3);
    EXPECT_GT(c.r, 0.7f) << "the subject shows through";
    EXPECT_LT(c.b, 0.3f);
    EXPECT_GT(seen.mean(road, 2).g, 0.95f) << "the road in front stays whole";
    EXPECT_GT(seen.mean(middle + glm::vec2(0.f, 0.4f * kHeight), 1).b, 0.9f) << "the post away from the subject stays";

    // Only the post gets the program that can thin: not the ground under the floor, nor a
    // crate far off the hole.
    object("crate", eng::MeshBuilder::box(glm::vec3(0.5f)), material(MaterialKind::Unlit, {1, 1, 1, 1}), {5, 1, 1.8f});
    rtest::RecordingRenderer order({kWidth, kHeight});
    order.render();
    std::vector<std::string> thinned;
    for (const eng::DrawItem& d : order.items)
        if (d.thinned) thinned.push_back(d.material->name);
    EXPECT_EQ(thinned, std::vector<std::string>{"post"});
    EXPECT_EQ(order.items.size(), 4u) << "the crate is in view";
    renderer_->makeCurrent();

    auto& other = camera({10, 1, 0}, {0, 1, 0}, 40.f);
    other.getComponent<eng::Camera>()->depth = -1.f;
    st.camera = other.getComponent<eng::Camera>();
    EXPECT_GT(draw("_other").mean(middle, 2).b, 0.9f) << "another camera sees the post";
    eng::RenderSettings::reset();
}

}  // namespace
