// The level builder's records: each record's instances placed from its value groups, then set
// up with their name-suffix colliders, the collider conversion and the behaviour of their
// object code (ObjectCodes).
#include "level/BuildScenes.h"

#include <algorithm>

#include "core/Controler.h"
#include "core/Layer.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "level/ConvertColider.h"
#include "level/GlobalDefine.h"
#include "level/ObjectCodes.h"
#include "level/ObjectTree.h"
#include "objects/LevelObject.h"

// Parse faults and build faults end up in the same `problems` list: the parser fills a local
// vector, and each entry is passed on through note(). Records that did parse are still built, so
// one bad record doesn't cost the level the rest.
void BuildScenes::buildDetailInfo(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, std::string_view text,
                                  const std::string& file) {
    std::vector<LevelProblem> found;
    std::vector<LevelRecord> records = LevelDescription::parse(text, file, &found);
    for (LevelProblem& p : found) note(p.file, p.record, p.field, p.message);
    for (const LevelRecord& r : records) bulidDetailInfo(staticRoot, dynamicRoot, r, file);
}

// Both checks that can fail, the template load and the value list, come before the group is
// created, so a record that fails leaves nothing behind in the scene. The caller then goes on with
// the next record.
void BuildScenes::bulidDetailInfo(eng::GameObject& staticRoot, eng::GameObject& dynamicRoot, const LevelRecord& record,
                                  const std::string& file) {
    // A restart of the same level keeps the static instances of the previous build.
    if (buildMode() == GlobalDefine::OWN_SCENE && record.combinable) return;
    // The template is found by the record's baseName, while the copies below are named with its
    // full name. Several record names can therefore share one template and still differ in
    // colliders and behaviour.
    const std::string path = DAOJU_FOLDER + record.baseName;
    std::string error;
    auto tpl = eng::TemplateLoader::load(path, &error);
    if (!tpl) {
        note(file, record.label(), "template", error);
        return;
    }
    // Only the template's root is looked at. The answer is needed to read the value list, and a
    // copy without a renderer on its root has nothing to carry light-map values.
    const bool hasRenderer = tpl->root().getComponent<eng::MeshRenderer>() != nullptr;
    std::vector<LevelPlacement> placements;
    if (!record.placements(hasRenderer, placements, &error)) {
        note(file, record.label(), "value list", error);
        return;
    }
    eng::GameObject& group = eng::GameObject::create(record.baseName, &(record.combinable ? staticRoot : dynamicRoot).transform());
    // The lookup gives a negative number when the layer isn't defined; the copies then keep their
    // template's layer but still get their light map.
    const int baked = eng::Layers::nameToLayer(Layer::BAKED_OBJ);
    for (const LevelPlacement& p : placements) {
        eng::GameObject& copy = eng::activeScene().instantiate(tpl->root(), p.position, p.rotation);
        copy.transform().setLocalScale(p.scale);
        // The name must be set before extraAddPrefabMessage runs, because the collider suffixes
        // and the object code are both read from it.
        copy.setName(record.name);
        if (p.lightmapped) {
            if (auto* r = copy.getComponent<eng::MeshRenderer>()) {
                r->lightmapIndex = p.lightmapIndex;
                r->lightmapScaleOffset = p.lightmapScaleOffset;
                if (baked >= 0) copy.setLayer(baked);
            }
        }
        copy.transform().setParent(&group.transform());
        extraAddPrefabMessage(copy);
    }
}

// Calling this twice on one object doesn't add a second collider, but it does put the normal
// material back. A caller that wants another material has to set it afterwards, as handleGround
// does for ice.
eng::MeshCollider& BuildScenes::addMeshCollider(eng::GameObject& go) {
    auto* mc = go.getComponent<eng::MeshCollider>();
    if (!mc) mc = &levelobject::meshColliderFromRenderer(go);
    mc->setSharedMaterial(sceneNormalPhysicsMaterial);
    return *mc;
}

// The suffix flags are tested independently, so one name can give an object several colliders. For
// the box, capsule and sphere, empty mesh bounds mean the collider is still added but keeps its
// default shape.
void BuildScenes::addSuffixColliders(eng::GameObject& instance) {
    const auto suffix = LevelDescription::suffixColliders(instance.name());
    if (suffix.mesh) {
        levelobject::meshColliderFromRenderer(instance).setSharedMaterial(sceneNormalPhysicsMaterial);
    }
    const eng::Bounds b = meshBounds(instance);
    if (suffix.box) {
        auto& box = instance.addComponent<eng::BoxCollider>();
        if (!b.empty()) {
            box.setCenter(b.center());
            box.setSize(b.size());
        }
        box.setSharedMaterial(sceneNormalPhysicsMaterial);
    }
    if (suffix.capsule) {
        auto& cap = instance.addComponent<eng::CapsuleCollider>();
        if (!b.empty()) {
            const glm::vec3 s = b.size();
            cap.setCenter(b.center());
            // The capsule stands along y and takes the wider horizontal side: a mesh of size 2 x 5
            // x 3 gets radius 1.5 and height 5.
            cap.setRadius(std::max(s.x, s.z) * 0.5f);
            cap.setHeight(s.y);
        }
        cap.setSharedMaterial(sceneNormalPhysicsMaterial);
    }
    if (suffix.sphere) {
        auto& sphere = instance.addComponent<eng::SphereCollider>();
        if (!b.empty()) sphere.fitBounds(b.min, b.max);
        sphere.setSharedMaterial(sceneNormalPhysicsMaterial);
    }
}

// Suffix colliders come first, then the conversion, then the behaviour, so that a behaviour's make
// function finds the object with its colliders in place. An object whose code has no row, or a row
// without a make function, stays plain scenery.
void BuildScenes::extraAddPrefabMessage(eng::GameObject& instance) {
    addSuffixColliders(instance);
    const std::string code(LevelDescription::objectCode(instance.name()));
    Controler* h = hub();
    if (h && h->converCollider) h->converCollider->convertCollider(code, instance);
    if (const ObjectCode* row = ObjectCodes::find(code); row && row->make) row->make({*this, h, instance, instance.name(), row->arg});
}
