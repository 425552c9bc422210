/*
 * Holds one table that ties each collision shape's name to a member field, fills those fields from
 * template resources, and applies an object code's collider rule to placed objects. loadTemplates
 * has to run before convertCollider, which would otherwise find no shapes or material to hand out.
 * A conversion looks up the row, passes either the instance or its matching children to convert,
 * and then walks the whole instance tree to set the material.
 */
#include "level/ConvertColider.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "level/ObjectCodes.h"
#include "level/ObjectTree.h"
#include "level/TextSplit.h"

namespace {

using Field = ConvertColider::Field;

struct NamedField {
    const char* name;
    Field field;
};

#define RF_FIELD(f) NamedField{#f, &ConvertColider::f}
// The text of the member name is both the key for templateField and the resource name under
// FOLDER, so renaming a field also changes which file is loaded. A field absent from this table is
// neither loaded nor found.
const NamedField kFields[] = {
    RF_FIELD(car_a_collider),   RF_FIELD(car_b_collider),   RF_FIELD(cf_dsb_collider),  RF_FIELD(cf_dsbb_collider),
    RF_FIELD(cf_gtf_collider),  RF_FIELD(cf_sntt_collider), RF_FIELD(cf_jzxb_collider), RF_FIELD(cf_gtb_collider),
    RF_FIELD(cf_sjtb_collider), RF_FIELD(cf_sjtc_collider), RF_FIELD(cf_yta_collider),  RF_FIELD(cf_ytb_collider),
    RF_FIELD(gt_f_collider),    RF_FIELD(hb_a_collider),    RF_FIELD(jzx_a_collider),   RF_FIELD(tt_h_collider),
    RF_FIELD(lt_a_collider),    RF_FIELD(lt_b_collider),    RF_FIELD(w_b_collider),     RF_FIELD(w_c_collider),
    RF_FIELD(w_e_collider),     RF_FIELD(w_d_collider),     RF_FIELD(w_i_collider),     RF_FIELD(tb_a_collider),
    RF_FIELD(tb_b_collider),    RF_FIELD(tb_c_collider),    RF_FIELD(tb_d_collider),    RF_FIELD(tb_g_collider),
    RF_FIELD(sn_c_collider),    RF_FIELD(yt_a_collider),    RF_FIELD(yt_b_collider),    RF_FIELD(sn_a_collider),
    RF_FIELD(xz_c_collider),    RF_FIELD(ds_a_collider),    RF_FIELD(xz_a_collider),    RF_FIELD(cf_gtd_collider),
    RF_FIELD(cf_gte_collider),  RF_FIELD(cf_hq_collider),   RF_FIELD(cf_tgb_collider),  RF_FIELD(cf_yh_collider),
};
#undef RF_FIELD

}  // namespace

ConvertColider::Field ConvertColider::templateField(std::string_view name) {
    // An unknown name gives a null member pointer, which tests false; convert relies on that
    // before it dereferences the result.
    for (const NamedField& f : kFields)
        if (name == f.name) return f.field;
    return nullptr;
}

bool ConvertColider::loadTemplates(std::vector<LevelProblem>* problems) {
    bool ok = true;
    auto report = [&](std::string file, std::string message) {
        ok = false;
        if (problems) problems->push_back({std::move(file), "", "", std::move(message)});
    };
    std::string error;
    sceneMaterial = eng::PhysicMaterial::load(MATERIAL, &error);
    if (!sceneMaterial) report(MATERIAL, error);
    loaded_.clear();
    for (const NamedField& f : kFields) {
        std::string path = std::string(FOLDER) + f.name;
        auto tpl = eng::TemplateLoader::load(path, &error);
        if (!tpl) {
            report(path, error);
            // Emptied so that a failed load leaves nothing for attachTemplate to copy. The loop
            // goes on, so one run reports every bad template.
            this->*f.field = nullptr;
            continue;
        }
        this->*f.field = &tpl->root();
        // Moving the shared pointer does not move the template itself, so the root taken above
        // stays valid while loaded_ holds it.
        loaded_.push_back(std::move(tpl));
    }
    return ok;
}

void ConvertColider::removeFirstCollider(eng::GameObject& go) {
    // The old collider must go before convert adds a new one: addPhyMaterial treats only the first
    // collider it finds on an object.
    if (auto* c = go.getComponent<eng::Collider>()) go.scene().destroyImmediate(*c);
}

void ConvertColider::attachTemplate(const eng::Ref<eng::GameObject>& tpl, eng::GameObject& under) {
    if (!tpl) return;
    eng::Transform& t = under.transform();
    eng::GameObject& copy = under.scene().instantiate(*tpl, t.position(), t.rotation(), &t);
    // A local scale of 1 lets the copy follow the object's own scale: under an object scaled by 2
    // the shape is twice its template size.
    copy.transform().setLocalScale(glm::vec3(1.f));
}

void ConvertColider::convert(const ColliderRule& rule, eng::GameObject& go) {
    removeFirstCollider(go);
    if (rule.shape == ColliderRule::Shape::Box) {
        auto& box = go.addComponent<eng::BoxCollider>();
        box.setCenter(rule.center);
        box.setSize(rule.size);
    } else if (rule.shape == ColliderRule::Shape::Sphere) {
        auto& sphere = go.addComponent<eng::SphereCollider>();
        // The sphere is sized from the mesh, not from the rule's center and size. Without a mesh,
        // or with empty bounds, it keeps the component's defaults.
        if (auto* r = go.getComponent<eng::MeshRenderer>(); r && r->sharedMesh() && !r->sharedMesh()->bounds().empty())
            sphere.fitBounds(r->sharedMesh()->bounds().min, r->sharedMesh()->bounds().max);
    }
    // The template comes in addition to a box or sphere, not instead of it. An unknown name is
    // logged, while a known one whose field is empty is skipped by attachTemplate.
    if (rule.collisionTemplate) {
        if (const Field field = templateField(rule.collisionTemplate)) attachTemplate(this->*field, go);
        else eng::logWiring(std::string("no collision template named \"") + rule.collisionTemplate + "\"");
    }
}

void ConvertColider::convertCollider(std::string_view objectCode, eng::GameObject& instance) {
    const ObjectCode* row = ObjectCodes::find(objectCode);
    if (!row || !row->collider.converts) return;
    const ColliderRule& rule = row->collider;
    if (rule.piece) {
        // Only direct children are tested, by substring, and every match is converted. The
        // instance's own collider stays in this case.
        for (eng::GameObject* child : directChildren(instance))
            if (contains(child->name(), rule.piece)) convert(rule, *child);
    } else {
        convert(rule, instance);
    }
    // Comes last so that it also reaches the new colliders and those inside attached template
    // copies.
    addPhyMaterial(instance);
}

void ConvertColider::addPhyMaterial(eng::GameObject& instance) {
    if (auto* c = instance.getComponent<eng::Collider>()) c->setSharedMaterial(sceneMaterial);
    for (eng::Transform* child : instance.transform().children()) addPhyMaterial(child->gameObject());
}
