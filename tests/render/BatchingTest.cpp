#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StaticBatching.h"

namespace {

using eng::MaterialKind;

// A little static level: 24 boxes and wedges in two materials, rotated and scaled, some
// light-mapped, under one root.
class Batching : public rtest::GlTest {
protected:
    void build() {
        auto& cam = camera({0, 6, -14}, {0, 0, 2});
        cameraObj_ = &cam;
        sun({0.3f, -1, 0.5f});
        std::vector<std::uint8_t> px(4 * 4 * 4, 200);
        for (size_t i = 0; i < px.size(); i += 8) px[i] = 60;
        auto lightmap = eng::Texture::fromPixels(4, 4, px, "lm");
        eng::RenderSettings::current().lightmaps = {lightmap};
        root_ = &scene_->createObject("static");
        auto stone = material(MaterialKind::Lit, {0.8f, 0.7f, 0.6f, 1});
        auto baked = material(MaterialKind::Lightmapped, {0.6f, 0.8f, 1.f, 1});
        for (int i = 0; i < 24; ++i) {
            auto mesh = i % 3 ? eng::MeshBuilder::box({1, 0.5f + 0.1f * i, 1}) : eng::MeshBuilder::wedge({1.5f, 1, 2});
            auto& go = object("piece" + std::to_string(i), mesh, i % 2 ? stone : baked,
                              {(i % 6) * 2.f - 5.f, 0, (i / 6) * 2.5f}, &root_->transform());
            go.transform().setLocalEulerAngles({0, i * 17.f, i % 4 ? 0.f : 10.f});
            auto& r = *go.getComponent<eng::MeshRenderer>();
            r.lightmapIndex = i % 2 ? -1 : 0;
            r.lightmapScaleOffset = {0.5f, 0.5f, (i % 4) * 0.125f, 0.25f};
            pieces_.push_back(&go);
        }
    }
    eng::GameObject* root_ = nullptr;
    eng::GameObject* cameraObj_ = nullptr;
    std::vector<eng::GameObject*> pieces_;
};

TEST_F(Batching, SamePictureWithFewerDrawCalls) {
    build();
    eng::RenderSettings::current().shadows.enabled = false;   // counts of the camera pass only
    auto before = draw("_separate");
    const auto separate = renderer_->stats();
    EXPECT_EQ(eng::StaticBatching::combine(*root_), 24);
    auto after = draw("_batched");
    const auto batched = renderer_->stats();
    EXPECT_EQ(separate.drawCalls, 24 + 1);   // pieces and sky
    EXPECT_EQ(batched.drawCalls, 2 + 1);     // one per material and sky
    EXPECT_EQ(batched.triangles, separate.triangles);
    EXPECT_LT(before.differingShare(after, 3), 0.002);

    eng::RenderSettings::current().shadows.enabled = true;
    draw("_shadowed");
    EXPECT_EQ(renderer_->stats().shadowCasters, 0);   // scenery does not cast the moving shadow
}

TEST_F(Batching, HiddenMembersDisappearAndTheRootStillMoves) {
    build();
    eng::StaticBatching::combine(*root_);
    const auto& c = *cameraObj_->getComponent<eng::Camera>();
    glm::vec2 spot(c.worldToScreenPoint(pieces_[8]->transform().position() + glm::vec3(0, 0.3f, 0)));
    auto all = draw("_all");
    pieces_[8]->setActive(false);
    auto hidden = draw("_hidden");
    EXPECT_GT(glm::length(all.at(spot) - hidden.at(spot)), 0.1f);
    // The gap splits one material's run in two.
    EXPECT_EQ(renderer_->stats().drawCalls, 2 + 1 + 1);

    // Scenery combined a second time keeps its batch; only new pieces are added.
    EXPECT_EQ(eng::StaticBatching::combine(*root_), 0);
    pieces_[8]->setActive(true);

    root_->transform().setPosition({0, 50, 0});   // out of view
    draw("_moved");
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().culled, 24);

    // Once the batch is gone its members draw one by one again.
    scene_->destroyImmediate(*root_->getComponent<eng::StaticBatch>());
    root_->transform().setPosition({0, 0, 0});
    draw("_unbatched");
    EXPECT_GE(renderer_->stats().drawCalls, 25);
}

// A level restarted with its static part kept batches the root again after each build: a piece
// that came and went since (the goal) must not leave its merged mesh behind each time.
TEST_F(Batching, BatchingAgainLetsGoOfGroupsWhosePiecesAreGone) {
    build();
    eng::StaticBatching::combine(*root_);
    auto& batch = *root_->getComponent<eng::StaticBatch>();
    const size_t groups = batch.groups.size();
    auto goalMaterial = material(MaterialKind::Unlit, {1, 0.8f, 0, 1});
    for (int restart = 0; restart < 5; ++restart) {
        auto& goal = object("goal", eng::MeshBuilder::box(glm::vec3(1)), goalMaterial, {0, 0, 12}, &root_->transform());
        EXPECT_EQ(eng::StaticBatching::combine(*root_), 1);
        EXPECT_EQ(batch.groups.size(), groups + 1) << restart;
        scene_->destroyImmediate(goal);
    }
    EXPECT_EQ(eng::StaticBatching::combine(*root_), 0);
    EXPECT_EQ(batch.groups.size(), groups) << "the pieces still there keep their groups";
}

// The null renderer culls, batches and counts exactly as the GL one does.
TEST_F(Batching, NullRendererCountsWhatGlDraws) {
    build();
    eng::GameObject& behind = object("behind", eng::MeshBuilder::box(glm::vec3(1)), material(MaterialKind::Lit), {0, 6, -30});
    (void)behind;
    for (bool batched : {false, true}) {
        if (batched) eng::StaticBatching::combine(*root_);
        renderer_->render();
        auto gl = renderer_->stats();
        eng::NullRenderer null({kWidth, kHeight});
        null.render();
        EXPECT_EQ(null.stats().drawCalls, gl.drawCalls) << batched;
        EXPECT_EQ(null.stats().triangles, gl.triangles) << batched;
        EXPECT_EQ(null.stats().culled, gl.culled) << batched;
        EXPECT_GE(gl.culled, 1) << batched;   // the box behind the camera
        renderer_->makeCurrent();
    }
}

}  // namespace
