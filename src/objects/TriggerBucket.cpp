/*
 * Turns named parts of an object tree into a working mechanism: "cf-ttd" parts become plates,
 * "cf-sna" parts weights, and a weight is linked to a plate.
 */
#include "objects/TriggerBucket.h"

#include "objects/JointMoveObj.h"
#include "objects/LevelObject.h"
#include "objects/TriggerBucket_heavyObj.h"
#include "vehicle/Motor.h"

void TriggerBucket::buildTrigger(Controler& hub, const std::string& recordName) {
    // The tree is collected in full before any part is set up, so changes made below cannot
    // disturb the walk.
    std::vector<eng::GameObject*> all;
    std::vector<eng::GameObject*> pending{&gameObject()};
    while (!pending.empty()) {
        eng::GameObject* go = pending.back();
        pending.pop_back();
        all.push_back(go);
        for (eng::Transform* c : go->transform().children()) pending.push_back(&c->gameObject());
    }
    JointMoveObj* plate = nullptr;
    TriggerBucket_heavyObj* weight = nullptr;
    for (eng::GameObject* go : all) {
        if (go->name().find("cf-ttd") != std::string::npos) {
            plate = &go->addComponent<JointMoveObj>();
            plate->createJoint("a|4|1", 0);
        }
        if (go->name().find("cf-sna") != std::string::npos) {
            Motor* motor = levelobject::motor(&hub);
            weight = &go->addComponent<TriggerBucket_heavyObj>();
            // Without a motorcycle, 150 stands in for its mass.
            weight->createHeavyObj((motor ? motor->motorAllMass : 150.f) * WEIGHT_PER_MOTOR_MASS, hub, recordName);
        }
    }
    // Linked after the loop because the weight may be met before the plate.
    if (weight) weight->jointRotatePlate = plate;
}
