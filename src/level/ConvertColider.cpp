#include "level/ConvertColider.h"

#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "level/ObjectTree.h"
#include "level/TextSplit.h"

namespace {

using Field = eng::Ref<eng::GameObject> ConvertColider::*;

struct NamedField {
    const char* name;
    Field field;
};

#define RF_FIELD(f) NamedField{#f, &ConvertColider::f}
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

// Codes whose first collider is swapped for a copy of a collision template.
const std::pair<std::string_view, Field> kTemplateRows[] = {
    {"car-a", &ConvertColider::car_a_collider},   {"car-b", &ConvertColider::car_b_collider},
    {"xz-a", &ConvertColider::xz_a_collider},     {"xz-c", &ConvertColider::xz_c_collider},
    {"ds-a", &ConvertColider::ds_a_collider},     {"sn-a", &ConvertColider::sn_a_collider},
    {"sn-c", &ConvertColider::sn_c_collider},     {"yt-a", &ConvertColider::yt_a_collider},
    {"yt-b", &ConvertColider::yt_b_collider},     {"cf-yta", &ConvertColider::cf_yta_collider},
    {"cf-ytb", &ConvertColider::cf_ytb_collider}, {"tb-a", &ConvertColider::tb_a_collider},
    {"tb-b", &ConvertColider::tb_b_collider},     {"tb-c", &ConvertColider::tb_c_collider},
    {"tb-d", &ConvertColider::tb_d_collider},     {"tb-g", &ConvertColider::tb_g_collider},
    {"lt-a", &ConvertColider::lt_a_collider},     {"lt-b", &ConvertColider::lt_b_collider},
    {"w-b", &ConvertColider::w_b_collider},       {"w-c", &ConvertColider::w_c_collider},
    {"w-d", &ConvertColider::w_d_collider},       {"w-e", &ConvertColider::w_e_collider},
    {"w-i", &ConvertColider::w_i_collider},       {"cf-dsb", &ConvertColider::cf_dsb_collider},
    {"cf-dsbb", &ConvertColider::cf_dsbb_collider}, {"cf-gtb", &ConvertColider::cf_gtb_collider},
    {"gt-b", &ConvertColider::cf_gtb_collider},   {"cf-gtf", &ConvertColider::cf_gtf_collider},
    {"gt-f", &ConvertColider::gt_f_collider},     {"jzx-a", &ConvertColider::jzx_a_collider},
    {"tt-h", &ConvertColider::tt_h_collider},     {"hb-a", &ConvertColider::hb_a_collider},
    {"cf-jzxb", &ConvertColider::cf_jzxb_collider}, {"cf-gtd", &ConvertColider::cf_gtd_collider},
    {"cf-gtda", &ConvertColider::cf_gtd_collider}, {"cf-gte", &ConvertColider::cf_gte_collider},
    {"cf-gtea", &ConvertColider::cf_gte_collider}, {"cf-gtg", &ConvertColider::cf_gte_collider},
    {"cf-hq", &ConvertColider::cf_hq_collider},   {"cf-hqa", &ConvertColider::cf_hq_collider},
    {"cf-tgb", &ConvertColider::cf_tgb_collider}, {"cf-yh", &ConvertColider::cf_yh_collider},
};

struct FixedBox {
    std::string_view code;
    glm::vec3 center, size;
};
const FixedBox kFixedBoxes[] = {
    {"cf-jzx", {0.f, 0.f, -25.7f}, {6.4f, 14.2f, 6.f}},
    {"cf-sjta", {0.f, 0.f, -0.4f}, {2.85f, 3.38f, 0.22f}},
};

struct LiftCage {
    std::string_view code;
    glm::vec3 center, size;
    Field tpl;
};
const LiftCage kLiftCages[] = {
    {"cf-sjtb", {0.f, 0.f, -1.17f}, {2.247f, 3.9f, 0.3f}, &ConvertColider::cf_sjtb_collider},
    {"cf-sjtc", {0.f, 0.f, -1.25f}, {2.247f, 3.9f, 0.5f}, &ConvertColider::cf_sjtc_collider},
};

constexpr std::string_view kSphereCodes[] = {"cf-gtaa", "cf-gtab", "gt-a"};

}  // namespace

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
            this->*f.field = nullptr;
            continue;
        }
        this->*f.field = &tpl->root();
        loaded_.push_back(std::move(tpl));
    }
    return ok;
}

void ConvertColider::removeFirstCollider(eng::GameObject& go) {
    if (auto* c = go.getComponent<eng::Collider>()) go.scene().destroyImmediate(*c);
}

void ConvertColider::attachTemplate(const eng::Ref<eng::GameObject>& tpl, eng::GameObject& under) {
    if (!tpl) return;
    eng::Transform& t = under.transform();
    eng::GameObject& copy = under.scene().instantiate(*tpl, t.position(), t.rotation(), &t);
    copy.transform().setLocalScale(glm::vec3(1.f));
}

void ConvertColider::convertCollider(std::string_view objectCode, eng::GameObject& instance) {
    for (const auto& [code, field] : kTemplateRows) {
        if (code != objectCode) continue;
        removeFirstCollider(instance);
        attachTemplate(this->*field, instance);
        addPhyMaterial(instance);
        return;
    }
    for (const FixedBox& row : kFixedBoxes) {
        if (row.code != objectCode) continue;
        removeFirstCollider(instance);
        auto& box = instance.addComponent<eng::BoxCollider>();
        box.setCenter(row.center);
        box.setSize(row.size);
        addPhyMaterial(instance);
        return;
    }
    for (const LiftCage& row : kLiftCages) {
        if (row.code != objectCode) continue;
        for (eng::GameObject* child : directChildren(instance)) {
            if (!contains(child->name(), "sjt-b")) continue;
            removeFirstCollider(*child);
            auto& box = child->addComponent<eng::BoxCollider>();
            box.setCenter(row.center);
            box.setSize(row.size);
            attachTemplate(this->*row.tpl, *child);
        }
        addPhyMaterial(instance);
        return;
    }
    if (objectCode == "cf-sntt") {
        for (eng::GameObject* child : directChildren(instance)) {
            if (!contains(child->name(), "cf-ttd")) continue;
            removeFirstCollider(*child);
            attachTemplate(cf_sntt_collider, *child);
        }
        addPhyMaterial(instance);
        return;
    }
    for (std::string_view code : kSphereCodes) {
        if (code != objectCode) continue;
        removeFirstCollider(instance);
        auto& sphere = instance.addComponent<eng::SphereCollider>();
        if (auto* r = instance.getComponent<eng::MeshRenderer>(); r && r->sharedMesh() && !r->sharedMesh()->bounds().empty())
            sphere.fitBounds(r->sharedMesh()->bounds().min, r->sharedMesh()->bounds().max);
        addPhyMaterial(instance);
        return;
    }
}

void ConvertColider::addPhyMaterial(eng::GameObject& instance) {
    if (auto* c = instance.getComponent<eng::Collider>()) c->setSharedMaterial(sceneMaterial);
    for (eng::Transform* child : instance.transform().children()) addPhyMaterial(child->gameObject());
}
