/*
 * Builds a drawable copy of the two models a pose track names and moves its parts to recorded
 * poses. build loads each template, lets copyVisual rebuild its tree under one root object, and
 * then looks up a transform for each track part. parts_ runs parallel to the track's part list, so
 * show can use one index for both. destroy removes the root and empties parts_, after which show
 * does nothing until the next build.
 */
#include "replay/PoseFigure.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "replay/PoseTrack.h"

namespace {

// The drawn part of `source`'s tree under `parent`: the same names and local frames, the
// meshes with their materials (see-through copies when `opacity` < 1), nothing else.
void copyVisual(const eng::GameObject& source, eng::Scene& scene, eng::Transform* parent, float opacity) {
    eng::GameObject& copy = scene.createObject(source.name(), parent);
    copy.setLayer(source.layer());
    const eng::Transform& from = source.transform();
    copy.transform().setLocalPosition(from.localPosition());
    copy.transform().setLocalRotation(from.localRotation());
    copy.transform().setLocalScale(from.localScale());
    for (eng::MeshRenderer* r : source.getComponents<eng::MeshRenderer>()) {
        // The clone belongs to the copied object, so changes to it leave the template's own
        // renderer alone.
        auto& drawn = static_cast<eng::MeshRenderer&>(copy.attach(r->clone()));
        drawn.castShadows = opacity >= 1.f;
        if (opacity >= 1.f) continue;
        // The materials are copied before they are faded, since the template's renderer goes on
        // using the originals. An alpha of 0.5 at opacity 0.4 becomes 0.2.
        std::vector<std::shared_ptr<eng::Material>> faded;
        for (const auto& m : r->sharedMaterials()) {
            // An empty slot gets a default material, which keeps the later materials at their own
            // slot numbers.
            auto f = m ? std::make_shared<eng::Material>(*m) : std::make_shared<eng::Material>();
            f->kind = eng::MaterialKind::Transparent;
            f->color.a *= opacity;
            faded.push_back(std::move(f));
        }
        drawn.setSharedMaterials(std::move(faded));
    }
    for (const eng::Transform* child : from.children()) copyVisual(child->gameObject(), scene, &copy.transform(), opacity);
}

}  // namespace

PoseFigure::~PoseFigure() { destroy(); }

bool PoseFigure::build(eng::Scene& scene, std::shared_ptr<const PoseTrack> track, float opacity, std::string& error) {
    // The old figure goes first, so a build that fails leaves none behind.
    destroy();
    track_ = std::move(track);
    if (!track_) return false;
    const std::string models[] = {"Motor/motor" + std::to_string(track_->motorIndex),
                                  "Biker/biker" + std::to_string(track_->bikerIndex)};
    eng::GameObject& root = scene.createObject("PoseFigure");
    root_ = &root;
    eng::Transform* modelRoots[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto tpl = eng::TemplateLoader::load(models[k], &error);
        if (!tpl) {
            destroy();
            return false;
        }
        copyVisual(tpl->root(), scene, &root.transform(), opacity);
        // copyVisual returns nothing, so the model's new root is taken as the last child added.
        modelRoots[k] = root.transform().children().back();
    }
    parts_.clear();
    for (size_t i = 0; i < track_->parts.size(); ++i) {
        // With motorParts 3, parts 0 to 2 are looked up in the motorcycle and those from 3 on in
        // the rider. Searching one model only keeps equal names in the two apart.
        eng::Transform* model = modelRoots[i < track_->motorParts ? 0 : 1];
        eng::Transform* t = model->gameObject().name() == track_->parts[i] ? model : model->findDeep(track_->parts[i]);
        // A part that was not found is stored as null and not skipped, otherwise the later indices
        // would no longer match the track.
        parts_.emplace_back(t);
    }
    // Applies a setVisible call made before the figure existed.
    setVisible(visible_);
    return true;
}

void PoseFigure::destroy() {
    if (eng::GameObject* r = root_.get()) r->scene().destroyImmediate(*r);
    root_ = nullptr;
    parts_.clear();
}

eng::Transform* PoseFigure::part(size_t i) const { return i < parts_.size() ? parts_[i].get() : nullptr; }

void PoseFigure::show(float t) {
    if (!track_ || track_->empty()) return;
    // Parents come before their children in the track, so each part lands where it was.
    for (size_t i = 0; i < parts_.size(); ++i) {
        eng::Transform* p = parts_[i].get();
        if (!p) continue;
        // The poses are world poses, so a child set before its parent would be carried along when
        // the parent moves.
        const PartPose pose = track_->at(i, t);
        p->setPosition(pose.position);
        p->setRotation(pose.rotation);
    }
}

void PoseFigure::setVisible(bool visible) {
    visible_ = visible;
    if (eng::GameObject* r = root_.get(); r && r->activeSelf() != visible) r->setActive(visible);
}
