// Swaps the detailed collider of a freshly placed level object for a hand-made collision shape
// chosen by its object code, and gives the object's colliders the conversion material. The
// level builder calls it for every placed instance, after the name-suffix colliders and before
// the object's behaviour.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "level/LevelProblem.h"

namespace eng {
class PhysicMaterial;
class Template;
}  // namespace eng

struct ColliderRule;

class ConvertColider : public eng::Component {
    RF_COMPONENT(ConvertColider)
public:
    static constexpr const char* FOLDER = "Scene/Collider/";
    static constexpr const char* MATERIAL = "Scene/Collider/sceneMaterial";

    std::shared_ptr<eng::PhysicMaterial> sceneMaterial;

    // Collision templates (roots of loaded templates; copies go under the converted objects).
    eng::Ref<eng::GameObject> car_a_collider, car_b_collider, cf_dsb_collider, cf_dsbb_collider, cf_gtf_collider,
        cf_sntt_collider, cf_jzxb_collider, cf_gtb_collider, cf_sjtb_collider, cf_sjtc_collider, cf_yta_collider,
        cf_ytb_collider, gt_f_collider, hb_a_collider, jzx_a_collider, tt_h_collider, lt_a_collider, lt_b_collider,
        w_b_collider, w_c_collider, w_e_collider, w_d_collider, w_i_collider, tb_a_collider, tb_b_collider,
        tb_c_collider, tb_d_collider, tb_g_collider, sn_c_collider, yt_a_collider, yt_b_collider, sn_a_collider,
        xz_c_collider, ds_a_collider, xz_a_collider, cf_gtd_collider, cf_gte_collider, cf_hq_collider,
        cf_tgb_collider, cf_yh_collider;

    // A collision template field by its name ("car_a_collider"), or none.
    using Field = eng::Ref<eng::GameObject> ConvertColider::*;
    static Field templateField(std::string_view name);

    // Loads the material and every collision template from FOLDER (the field name is the
    // resource name). Returns false after noting each missing or malformed one.
    bool loadTemplates(std::vector<LevelProblem>* problems = nullptr);

    // The conversion is the collider rule of the code's row (ObjectCodes); an object code with
    // no conversion leaves the instance untouched.
    void convertCollider(std::string_view objectCode, eng::GameObject& instance);
    // The first collider of the instance and of every descendant with one gets sceneMaterial.
    void addPhyMaterial(eng::GameObject& instance);

private:
    void convert(const ColliderRule& rule, eng::GameObject& go);
    void removeFirstCollider(eng::GameObject& go);
    void attachTemplate(const eng::Ref<eng::GameObject>& tpl, eng::GameObject& under);
    std::vector<std::shared_ptr<eng::Template>> loaded_;
};
