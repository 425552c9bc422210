// The level's checkpoints: numbered by their place along the track (z), each given a light and
// a trigger column; and the tutorial's teaching markers, each given its trigger.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Controler;
class CheckPointTrigger;
class BrakeTrigger;
class HandleTrigger;
class TitlTrigger;
class NitroTrigger;

class CT_CheckPoint : public eng::Component {
    RF_COMPONENT(CT_CheckPoint)
public:
    std::vector<eng::Ref<eng::GameObject>> checkPointList;   ///< sorted by z once the builder is done
    eng::Ref<CheckPointTrigger> checkPointTrigger;           ///< the last one made
    eng::Ref<BrakeTrigger> brakeTrigger;
    eng::Ref<HandleTrigger> handleTrigger;
    eng::Ref<TitlTrigger> titlTrigger;
    eng::Ref<NitroTrigger> nirtoTrigger;
    eng::Ref<eng::GameObject> directiveObj;                  ///< the last checkpoint's light
    eng::Ref<Controler> controler;

    void reset();
    void sortCheckPoint();
    // The checkpoint's number (its place in the sorted list), -1 when it is not a checkpoint.
    int compareCheckPoint(const eng::GameObject& checkPoint) const;
    // Light and trigger of one checkpoint; the trigger spans heights min..max around it.
    void createTrigger(eng::GameObject& light, const eng::GameObject& triggerTemplate, eng::GameObject& checkPoint,
                       const glm::vec3& offset, float min, float max);
    void createBrakeTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor);
    void createHandelTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor);
    void createTitlTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor);
    void createNitroTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor);

    // Bubble sort by z; equal z values are swapped, so they end in reverse insertion order.
    static void sortByZ(std::vector<eng::Ref<eng::GameObject>>& list);

private:
    template <class T> T& createTeachTrigger(const eng::GameObject& triggerTemplate, eng::GameObject& anchor, const char* name);
};
