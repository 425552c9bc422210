#include "objects/Brige.h"

#include <cmath>

#include "core/GameData.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "objects/LevelObject.h"
#include "objects/RecordParameters.h"
#include "vehicle/Motor.h"

namespace {

void collectTree(eng::GameObject& go, std::vector<eng::GameObject*>& out) {
    out.push_back(&go);
    for (eng::Transform* c : go.transform().children()) collectTree(c->gameObject(), out);
}

void addHull(eng::GameObject& go) {
    auto* r = go.getComponent<eng::MeshRenderer>();
    if (!r || !r->sharedMesh()) return;
    auto& hull = go.addComponent<eng::MeshCollider>();
    hull.setTriangles(r->sharedMesh()->positions(), r->sharedMesh()->triangles());
    hull.setConvex(true);
}

}  // namespace

float Brige::rightPlankMass(int len, int k) { return k == len / 2 - 1 ? 20.f : static_cast<float>(len / 2) + 0.1f - k; }

eng::Rigidbody& Brige::plankBody(eng::GameObject& piece, float mass) const {
    return levelobject::kinematicBody(piece, mass, levelobject::PLANE_LOCK);
}

void Brige::buildBrige(Motor* motorcycle, const std::string& recordName) {
    myMotor = motorcycle;
    if (auto* own = gameObject().getComponent<eng::MeshCollider>()) gameObject().scene().destroyImmediate(*own);
    length = static_cast<int>(RecordParameters(recordName).get(1, 10.f));
    const int half = length / 2;
    leftBrigeRigidbody.assign(static_cast<size_t>(half + 1), nullptr);
    rightBrigeRigidbody.assign(static_cast<size_t>(half + 1), nullptr);

    std::vector<eng::GameObject*> pieces;
    collectTree(gameObject(), pieces);
    for (eng::GameObject* piece : pieces) {
        const std::string& n = piece->name();
        if (n.find('5') == std::string::npos) addHull(*piece);
        for (int k = 1; k <= half; ++k) {
            if (n == std::to_string(k)) leftBrigeRigidbody[static_cast<size_t>(k)] = &plankBody(*piece, 1.f);
            if (n == std::to_string(-k)) rightBrigeRigidbody[static_cast<size_t>(k)] = &plankBody(*piece, rightPlankMass(length, k));
        }
        if (length % 2 == 1 && n == "0") {
            middleBrigeRigidbody = &plankBody(*piece, 2.f);
        } else if (!middleBrigeRigidbody) {
            // Made at the first piece; an odd bridge then keeps it, unjoined, beside its plank "0".
            middleBrigeRigidbody = &plankBody(gameObject().scene().createObject("middle", &transform()), 2.f);
        }
    }
    leftBrigeRigidbody[0] = rightBrigeRigidbody[0] = middleBrigeRigidbody;
    eng::Rigidbody* left1 = half >= 1 ? leftBrigeRigidbody[1].get() : nullptr;
    eng::Rigidbody* right1 = half >= 1 ? rightBrigeRigidbody[1].get() : nullptr;
    if (left1 && right1)
        middleBrigeRigidbody->transform().setPosition((left1->transform().position() + right1->transform().position()) * 0.5f);
}

void Brige::buildConnect(eng::Rigidbody& a, eng::Rigidbody& b, float limit) {
    auto& joint = a.gameObject().addComponent<eng::ConfigurableJoint>();
    joint.connectedBody = &b;
    joint.axis = {1.f, 0.f, 0.f};
    using M = eng::ConfigurableJointMotion;
    joint.xMotion = joint.yMotion = joint.zMotion = M::Locked;
    joint.angularYMotion = joint.angularZMotion = M::Locked;
    joint.enablePreprocessing = false;
    if (limit == 0.f) {
        joint.angularXMotion = M::Locked;
    } else if (limit > 0.f && limit < 100.f) {
        joint.angularXMotion = M::Limited;
        joint.lowAngularXLimit.limit = -limit;
        joint.highAngularXLimit.limit = limit;
        joint.angularXLimitSpring.spring = HINGE_LIMIT_SPRING;
    } else {
        joint.angularXMotion = M::Free;
    }
}

void Brige::connect() {
    const int half = length / 2;
    for (int k = 0; k < half; ++k)
        for (auto* side : {&leftBrigeRigidbody, &rightBrigeRigidbody})
            if (eng::Rigidbody* rb = (*side)[static_cast<size_t>(k)].get()) rb->setIsKinematic(false);
    auto join = [&](std::vector<eng::Ref<eng::Rigidbody>>& side, int k, float limit) {
        eng::Rigidbody* outer = side[static_cast<size_t>(k)].get();
        eng::Rigidbody* inner = side[static_cast<size_t>(k - 1)].get();
        if (outer && inner) buildConnect(*outer, *inner, limit);
    };
    for (int k = half; k >= 2; --k) {
        join(leftBrigeRigidbody, k, 0.f);
        join(rightBrigeRigidbody, k, 100.f);
    }
    if (half >= 1) {
        join(leftBrigeRigidbody, 1, 0.f);
        join(rightBrigeRigidbody, 1, 0.f);
    }
    isConnect = true;
}

void Brige::holdPlanks() {
    for (auto* side : {&leftBrigeRigidbody, &rightBrigeRigidbody})
        for (auto& rb : *side)
            if (rb) rb->setIsKinematic(true);
    isConnect = false;
}

void Brige::update() {
    Motor* m = myMotor.get();
    eng::Rigidbody* body = m ? m->motorRigidbody.get() : nullptr;
    if (levelobject::raceOver() || !body) return;
    const float behind = body->transform().position().z - transform().position().z;
    if (!isConnect && std::abs(behind) < CONNECT_RANGE) connect();
    else if (isConnect && behind > CONNECT_RANGE) holdPlanks();
}
