/*
 * Runs a hinged plate in one of two modes chosen by index. createJoint gives the plate a kinematic
 * body and a pivot. Mode 0 waits for onCollisionEnter to release the body to physics; mode 1 stays
 * kinematic and is turned by lateFixedUpdate, with swingStep choosing each step's angle.
 */
#include "objects/JointMoveObj.h"

#include <cmath>

#include "core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "objects/LevelObject.h"
#include "level/TextSplit.h"
#include "objects/RecordParameters.h"
#include "vehicle/Biker.h"

void JointMoveObj::createJoint(const std::string& recordName, int idx) {
    if (contains(recordName, "cf-tbc") || contains(recordName, "cf-tbd"))
        if (auto* mc = gameObject().getComponent<eng::MeshCollider>()) mc->setConvex(true);
    const int layer = eng::Layers::nameToLayer(Layer::ROTATE_PLATE);
    // onCollisionEnter accepts this layer as well, so one plate can set off another.
    if (layer >= 0) gameObject().setLayer(layer);
    index = idx;
    RecordParameters p(recordName);
    mass = p.get(1, 10.f);
    anthorMass = p.get(2, 5.f);
    limitAngular = p.raw(3, -1.f);

    const bool xOnly = contains(recordName, "cf-dsb") || contains(recordName, "cf-hba");
    rigidBodyBanzi = &levelobject::kinematicBody(gameObject(), mass,
                                                 xOnly ? eng::RigidbodyConstraints::FreezePositionX : levelobject::PLANE_LOCK);
    rigidBodyDingdian = &levelobject::hinge(gameObject(), *rigidBodyBanzi, anthorMass, limitAngular);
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
    // Limits above 20 degrees swing faster in proportion, and the step shrinks away from level.
    // For L = 40 the base step is 0.24; at a = 350, which is 10 degrees off level, it is 0.24 -
    // 0.24 * 10 / 40 = 0.18.
    float step = L > 20.f ? L / 20.f * 0.12f : 0.12f;
    if (a > 270.f) step -= step * (360.f - a) / L;
    else if (a > 0.f) step -= step * a / L;
    else step = rotateAngle;
    // The slowdown reaches zero at the limit, so without this floor the plate would stall there
    // and never turn back.
    step = std::max(step, 0.1f);
    rotateAngle = step * static_cast<float>(dir);
    if (a > L && a < 360.f - L && checkDir) {
        checkDir = false;
        dir = -dir;
        rotateAngle = -rotateAngle;
        // The pause gives the plate time to get back inside the limit; otherwise the next step
        // would reverse it again.
        invoke("canCheckDir", REVERSE_PAUSE);
    }
}

void JointMoveObj::lateFixedUpdate() {
    Biker* rider = myBiker.get();
    eng::Rigidbody* plate = rigidBodyBanzi.get();
    // A limit of zero or less has to stop here, because swingStep divides by it.
    if (index != 1 || !rider || !rider->root || !plate || limitAngular <= 0.f) return;
    // The distance is signed, so a plate already behind the rider keeps swinging.
    if (plate->transform().position().z - rider->root->position().z >= SWING_RANGE) return;
    const float a = std::fmod(plate->transform().eulerAngles().x + 360.f, 360.f);
    swingStep(a);
    plate->transform().rotate({rotateAngle, 0.f, 0.f});
}
