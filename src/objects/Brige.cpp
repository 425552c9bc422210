/*
 * Builds a bridge from numbered child objects and switches it between resting and hanging.
 * buildBrige finds the planks by name, gives them bodies and leaves them all kinematic.
 * lateFixedUpdate then watches the motorcycle's distance along z: connect frees the inner planks
 * and joins them, and setKinematic freezes them again once the motorcycle is well past. Both side
 * arrays share the middle plank in slot 0, so index k counts planks outwards from the centre.
 */
#include "objects/Brige.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "objects/LevelObject.h"
#include "objects/RecordParameters.h"
#include "vehicle/Motor.h"

namespace {

void collect(eng::GameObject& go, std::vector<eng::GameObject*>& out) {
    out.push_back(&go);
    for (eng::Transform* c : go.transform().children()) collect(c->gameObject(), out);
}

eng::Rigidbody& plankBody(eng::GameObject& go, float mass) {
    eng::Rigidbody& rb = levelobject::kinematicBody(go, mass, levelobject::PLANE_LOCK);
    rb.setIsKinematic(false);   // made kinematic with the others once every plank is known
    return rb;
}

}  // namespace

void Brige::buildBrige(Motor* motor, const std::string& recordName) {
    myMotor = motor;
    if (auto* own = gameObject().getComponent<eng::MeshCollider>()) gameObject().scene().destroyImmediate(*own);
    length = static_cast<int>(RecordParameters(recordName).get(1, 10.f));
    // Whole-number division: lengths 10 and 11 both give 5 planks a side, and the odd one has a
    // plank "0" as well. A slot whose plank is not found stays null, so later code tests each
    // slot.
    const int half = length / 2;
    leftBrigeRigidbody.assign(static_cast<size_t>(half + 1), nullptr);
    rightBrigeRigidbody.assign(static_cast<size_t>(half + 1), nullptr);
    // Collected before the loop, because the loop itself can add a "middle" child to this
    // hierarchy.
    std::vector<eng::GameObject*> all;
    collect(gameObject(), all);
    for (eng::GameObject* go : all) {
        const std::string& n = go->name();
        if (n.find('5') == std::string::npos) {
            auto* mc = go->getComponent<eng::MeshCollider>();
            if (!mc) mc = &levelobject::meshColliderFromRenderer(*go);
            mc->setConvex(true);
        }
        for (int k = 1; k <= half; ++k) {
            if (n == std::to_string(k)) leftBrigeRigidbody[static_cast<size_t>(k)] = &plankBody(*go, 1.f);
            // Right planks get lighter outwards, except the one next to the anchor. With half = 5
            // the masses for k = 1 to 5 are 4.1, 3.1, 2.1, 20 and 0.1, while each left plank
            // weighs 1.
            if (n == std::to_string(-k))
                rightBrigeRigidbody[static_cast<size_t>(k)] =
                    &plankBody(*go, k == half - 1 ? 20.f : static_cast<float>(half) + 0.1f - static_cast<float>(k));
        }
        if (length % 2 == 1 && n == "0") {
            middleBrigeRigidbody = &plankBody(*go, 2.f);
        } else if (!middleBrigeRigidbody) {
            eng::GameObject& middle = gameObject().scene().createObject("middle", &transform());
            middleBrigeRigidbody = &plankBody(middle, 2.f);
        }
    }
    leftBrigeRigidbody[0] = rightBrigeRigidbody[0] = middleBrigeRigidbody;
    if (leftBrigeRigidbody.size() > 1 && leftBrigeRigidbody[1] && rightBrigeRigidbody[1] && middleBrigeRigidbody)
        middleBrigeRigidbody->transform().setPosition(
            (leftBrigeRigidbody[1]->transform().position() + rightBrigeRigidbody[1]->transform().position()) * 0.5f);
    // Has to come after the loop, since plankBody leaves each body non-kinematic.
    setKinematic(true, half);
}

// upTo is inclusive and cut off at the array's end. Slot 0 is in the range, so the middle plank
// changes along with the sides.
void Brige::setKinematic(bool kinematic, int upTo) {
    for (auto* side : {&leftBrigeRigidbody, &rightBrigeRigidbody})
        for (int k = 0; k <= upTo && k < static_cast<int>(side->size()); ++k)
            if (eng::Rigidbody* rb = (*side)[static_cast<size_t>(k)].get()) rb->setIsKinematic(kinematic);
}

void Brige::buildConnect(eng::Rigidbody& a, eng::Rigidbody& b, float limit) {
    auto& j = a.gameObject().addComponent<eng::ConfigurableJoint>();
    j.connectedBody = &b;
    j.axis = {1.f, 0.f, 0.f};
    using M = eng::ConfigurableJointMotion;
    j.xMotion = j.yMotion = j.zMotion = M::Locked;
    j.angularYMotion = j.angularZMotion = M::Locked;
    // Zero is an exact marker for a rigid joint, not a very small limit. A value such as 30 would
    // allow -30 to 30 degrees about x; connect passes just 0 and 100.
    if (limit == 0.f) {
        j.angularXMotion = M::Locked;
    } else if (limit < 100.f) {
        j.angularXMotion = M::Limited;
        j.lowAngularXLimit.limit = -limit;
        j.highAngularXLimit.limit = limit;
        j.angularXLimitSpring.spring = LIMIT_SPRING;
    } else {
        j.angularXMotion = M::Free;
    }
    j.enablePreprocessing = false;
}

void Brige::connect() {
    const int half = length / 2;
    // Stopping at half - 1 keeps the outermost plank of each side kinematic, so the chain has
    // something to hang from.
    setKinematic(false, half - 1);
    auto at = [](std::vector<eng::Ref<eng::Rigidbody>>& side, int k) { return side[static_cast<size_t>(k)].get(); };
    // Each joint sits on the outer plank and points to the next one inwards. With half = 5, the
    // right joints 5-4, 4-3, 3-2 and 2-1 turn freely, while the left side and both joints at the
    // middle are locked.
    for (int k = half; k >= 2; --k) {
        if (auto *a = at(leftBrigeRigidbody, k), *b = at(leftBrigeRigidbody, k - 1); a && b) buildConnect(*a, *b, 0.f);
        if (auto *a = at(rightBrigeRigidbody, k), *b = at(rightBrigeRigidbody, k - 1); a && b) buildConnect(*a, *b, 100.f);
    }
    if (eng::Rigidbody* middle = middleBrigeRigidbody.get()) {
        if (half >= 1 && at(leftBrigeRigidbody, 1)) buildConnect(*at(leftBrigeRigidbody, 1), *middle, 0.f);
        if (half >= 1 && at(rightBrigeRigidbody, 1)) buildConnect(*at(rightBrigeRigidbody, 1), *middle, 0.f);
    }
    isConnect = true;
}

void Brige::lateFixedUpdate() {
    Motor* motor = myMotor.get();
    if (levelobject::raceOver() || !motor || !motor->motorRigidbody) return;
    const float ahead = transform().position().z - motor->motorRigidbody->transform().position().z;
    // The two tests differ on purpose: joining works from either side, freezing needs the
    // motorcycle past the bridge. For a bridge at z = 100, it joins between 71.8 and 128.2 and
    // freezes beyond 128.2; riding back out below 71.8 leaves it loose.
    if (!isConnect && std::abs(ahead) < CONNECT_RANGE) {
        connect();
    } else if (isConnect && -ahead > CONNECT_RANGE) {
        isConnect = false;
        setKinematic(true, length / 2);
    }
}
