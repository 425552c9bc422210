/*
 * Numbers the checkpoints and equips them and the teaching markers with triggers. The list is
 * filled from outside and sorted by z, after which a checkpoint's index serves as its number. Each
 * trigger is a copy of a template parented to its marker, stretched into a column and handed the
 * race taken from controler, so controler has to be set before triggers are created.
 */
#include "core/CT_CheckPoint.h"

#include <utility>

#include "core/CT_Game.h"
#include "core/CheckPointTrigger.h"
#include "core/Controler.h"
#include "engine/core/Scene.h"
#include "objects/BrakeTrigger.h"
#include "objects/HandleTrigger.h"
#include "objects/NitroTrigger.h"
#include "objects/TitlTrigger.h"
#include "objects/TrafficLght.h"

namespace {
constexpr float TEACH_TRIGGER_MIN = -100.f;
constexpr float TEACH_TRIGGER_MAX = 100.f;

eng::GameObject* childNamed(eng::Transform& parent, const char* name) {
    eng::Transform* t = parent.find(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

void CT_CheckPoint::reset() { checkPointList.clear(); }

// Empty references count as z 0. Writing the bounds as i + 1 < size keeps an empty list from
// wrapping the unsigned subtraction.
void CT_CheckPoint::sortByZ(std::vector<eng::Ref<eng::GameObject>>& list) {
    auto z = [](const eng::Ref<eng::GameObject>& r) { return r ? r->transform().position().z : 0.f; };
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = 0; j + 1 < list.size() - i; ++j)
            if (z(list[j]) >= z(list[j + 1])) std::swap(list[j], list[j + 1]);
}

void CT_CheckPoint::sortCheckPoint() { sortByZ(checkPointList); }

// Compares by object identity, not by position. The result is a place along the track only once
// sortCheckPoint has run; before that it is just insertion order.
int CT_CheckPoint::compareCheckPoint(const eng::GameObject& checkPoint) const {
    for (size_t i = 0; i < checkPointList.size(); ++i)
        if (checkPointList[i].get() == &checkPoint) return static_cast<int>(i);
    return -1;
}

// The light's two child objects are looked up and stored before its init runs; a child that is not
// found is stored as null. The offset parameter has no effect.
void CT_CheckPoint::createTrigger(eng::GameObject& light, const eng::GameObject& triggerTemplate,
                                  eng::GameObject& checkPoint, const glm::vec3& /*offset*/, float min, float max) {
    light.transform().setParent(&checkPoint.transform());
    auto& lght = light.addComponent<TrafficLght>();
    lght.downObj = childNamed(light.transform(), "xia");
    lght.upObj = childNamed(light.transform(), "shang");
    lght.init();
    directiveObj = &light;

    eng::GameObject& copy = eng::instantiate(triggerTemplate, &checkPoint.transform());
    copy.setName(gameObject().name() + "_trigger");
    auto& trig = copy.addComponent<CheckPointTrigger>();
    // The copy already hangs under the checkpoint here, which matters because the column's width
    // and depth are taken from its world scale.
    trig.createTrigger(checkPoint.transform().position(), min, max);
    if (controler) trig.ct_game = controler->ct_game;
    trig.checkPointTransform = &checkPoint;
    trig.displayObj = &light;
    checkPointTrigger = &trig;
}

// Shared by the four teaching triggers, which differ only in component type and object name. T
// must offer createTrigger, ct_game and checkPointTransform. The column runs from 100 below the
// anchor to 100 above it, 200 in all.
template <class T>
T& CT_CheckPoint::createTeachTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor, const char* name) {
    eng::GameObject& copy = eng::instantiate(triggerTemplate, &anchor.transform());
    copy.setName(name);
    auto& trig = copy.addComponent<T>();
    trig.createTrigger(anchor.transform().position(), TEACH_TRIGGER_MIN, TEACH_TRIGGER_MAX);
    if (controler) trig.ct_game = controler->ct_game;
    trig.checkPointTransform = &anchor;
    return trig;
}

void CT_CheckPoint::createBrakeTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor) {
    brakeTrigger = &createTeachTrigger<BrakeTrigger>(triggerTemplate, anchor, "brake_trigger");
}
void CT_CheckPoint::createHandelTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor) {
    handleTrigger = &createTeachTrigger<HandleTrigger>(triggerTemplate, anchor, "handle_trigger");
}
void CT_CheckPoint::createTitlTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor) {
    titlTrigger = &createTeachTrigger<TitlTrigger>(triggerTemplate, anchor, "titl_trigger");
}
void CT_CheckPoint::createNitroTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor) {
    nirtoTrigger = &createTeachTrigger<NitroTrigger>(triggerTemplate, anchor, "nitro_trigger");
}
