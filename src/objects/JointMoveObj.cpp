#include "objects/JointMoveObj.h"

#include <cmath>

#include "core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "objects/LevelObject.h"
#include "objects/RecordParameters.h"
#include "vehicle/Biker.h"

namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

constexpr unsigned kPlaneLock = eng::RigidbodyConstraints::FreezePositionX | eng::RigidbodyConstraints::FreezeRotationY |
                                eng::RigidbodyConstraints::FreezeRotationZ;

eng::Rigidbody& kinematicBody(eng::GameObject& go, float mass, unsigned constraints) {
    auto* rb = go.getComponent<eng::Rigidbody>();
    if (!rb) rb = &go.addComponent<eng::Rigidbody>();
    rb->setMass(mass);
    rb->setUseGravity(false);
    rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
    rb->setIsKinematic(true);
    rb->setConstraints(constraints);
    return *rb;
}

}  // namespace

void JointMoveObj::createJoint(const std::string& recordName, int idx) {
    if (has(recordName, "cf-tbc") || has(recordName, "cf-tbd"))
        if (auto* mc = gameObject().getComponent<eng::MeshCollider>()) mc->setConvex(true);
    const int layer = eng::Layers::nameToLayer(Layer::ROTATE_PLATE);
    if (layer >= 0) gameObject().setLayer(layer);
    index = idx;
    RecordParameters p(recordName);
    mass = p.get(1, 10.f);
    anthorMass = p.get(2, 5.f);
    limitAngular = p.raw(3, -1.f);

    const bool xOnly = has(recordName, "cf-dsb") || has(recordName, "cf-hba");
    rigidBodyBanzi = &kinematicBody(gameObject(), mass, xOnly ? eng::RigidbodyConstraints::FreezePositionX : kPlaneLock);

    eng::GameObject& pivot = gameObject().scene().createObject(gameObject().name() + "_pivot", transform().parent());
    pivot.transform().setPosition(transform().position());
    rigidBodyDingdian = &kinematicBody(pivot, anthorMass, kPlaneLock);
    auto& hinge = pivot.addComponent<eng::ConfigurableJoint>();
    hinge.connectedBody = rigidBodyBanzi;
    hinge.axis = {1.f, 0.f, 0.f};
    using M = eng::ConfigurableJointMotion;
    hinge.xMotion = hinge.yMotion = hinge.zMotion = M::Locked;
    hinge.angularYMotion = hinge.angularZMotion = M::Locked;
    if (limitAngular != -1.f) {
        hinge.angularXMotion = M::Limited;
        hinge.lowAngularXLimit.limit = -limitAngular;
        hinge.highAngularXLimit.limit = limitAngular;
    } else {
        hinge.angularXMotion = M::Free;
    }
    hinge.enablePreprocessing = false;
}

void JointMoveObj::onCollisionEnter(const eng::Collision& c) {
    const eng::GameObject* other = c.gameObject.get();
    if (index != 0 || isContact || !other || !rigidBodyBanzi) return;
    if (!levelobject::onLayer(*other, Layer::MOTOR) && !levelobject::onLayer(*other, Layer::ROTATE_PLATE) &&
        !levelobject::onLayer(*other, Layer::MOVE_OBJ))
        return;
    isContact = true;
    rigidBodyBanzi->setIsKinematic(false);
}

void JointMoveObj::swingStep(float a) {
    const float L = limitAngular;
    float step = L > 20.f ? L / 20.f * 0.12f : 0.12f;
    if (a > 270.f) step -= step * (360.f - a) / L;
    else if (a > 0.f) step -= step * a / L;
    else step = rotateAngle;
    step = std::max(step, 0.1f);
    rotateAngle = step * static_cast<float>(dir);
    if (a > L && a < 360.f - L && checkDir) {
        checkDir = false;
        dir = -dir;
        rotateAngle = -rotateAngle;
        invoke("canCheckDir", REVERSE_PAUSE);
    }
}

void JointMoveObj::update() {
    Biker* rider = myBiker.get();
    eng::Rigidbody* plate = rigidBodyBanzi.get();
    if (index != 1 || !rider || !rider->root || !plate || limitAngular <= 0.f) return;
    if (plate->transform().position().z - rider->root->position().z >= SWING_RANGE) return;
    const float a = std::fmod(plate->transform().eulerAngles().x + 360.f, 360.f);
    swingStep(a);
    plate->transform().rotate({rotateAngle, 0.f, 0.f});
}
