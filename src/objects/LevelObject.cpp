/*
 * Helper functions that placed level objects build on. The motor and sound helpers walk from the
 * hub through its references and do nothing further at the first null, so callers may pass a hub
 * that is missing or only partly filled. The physics helpers build on one another: hinge makes its
 * pivot through kinematicBody, so a pivot starts with the same settings as the body it holds.
 */
#include "objects/LevelObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

namespace levelobject {

Motor* motor(const Controler* hub) {
    CT_Motor* controls = hub ? hub->ct_motor.get() : nullptr;
    return controls ? controls->myMotor.get() : nullptr;
}

void playSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound) {
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->playSound(sound);
}

void stopSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound) {
    if (Audio* a = hub ? hub->myAudio.get() : nullptr) a->stopSound(sound);
}

eng::GameObject* effect(const char* path, eng::Transform& parent, bool active) {
    std::string error;
    auto tpl = eng::TemplateLoader::load(path, &error);
    if (!tpl) {
        eng::logProblem("level object: " + error);
        return nullptr;
    }
    eng::GameObject& copy = parent.gameObject().scene().instantiate(tpl->root(), parent.position(), parent.rotation(), &parent);
    copy.setActive(active);
    return &copy;
}

eng::MeshCollider& meshColliderFromRenderer(eng::GameObject& go) {
    auto& mc = go.addComponent<eng::MeshCollider>();
    if (auto* r = go.getComponent<eng::MeshRenderer>(); r && r->sharedMesh())
        mc.setTriangles(r->sharedMesh()->positions(), r->sharedMesh()->triangles());
    return mc;
}

eng::Rigidbody& kinematicBody(eng::GameObject& go, float mass, unsigned constraints) {
    auto* rb = go.getComponent<eng::Rigidbody>();
    // An existing body is reused, and the settings below overwrite whatever it had.
    if (!rb) rb = &go.addComponent<eng::Rigidbody>();
    rb->setMass(mass);
    rb->setUseGravity(false);
    rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
    // The body starts held in place; objects that must move later, such as MoveObj and
    // RotateBucket, switch this off themselves.
    rb->setIsKinematic(true);
    rb->setConstraints(constraints);
    return *rb;
}

eng::Rigidbody& hinge(eng::GameObject& object, eng::Rigidbody& body, float pivotMass, float limit) {
    // The pivot is a sibling rather than a child, so the object's own turning does not carry its
    // pivot along.
    eng::GameObject& pivot = object.scene().createObject(object.name() + "_pivot", object.transform().parent());
    pivot.transform().setPosition(object.transform().position());
    eng::Rigidbody& pivotBody = kinematicBody(pivot, pivotMass, PLANE_LOCK);
    auto& joint = pivot.addComponent<eng::ConfigurableJoint>();
    joint.connectedBody = &body;
    joint.axis = {1.f, 0.f, 0.f};
    using M = eng::ConfigurableJointMotion;
    // With all linear motion and the y and z turns locked, x rotation is the one freedom left.
    joint.xMotion = joint.yMotion = joint.zMotion = M::Locked;
    joint.angularYMotion = joint.angularZMotion = M::Locked;
    // Exactly -1 stands for no limit; a limit of 30 lets the object swing from -30 to 30.
    joint.angularXMotion = limit != -1.f ? M::Limited : M::Free;
    if (limit != -1.f) {
        joint.lowAngularXLimit.limit = -limit;
        joint.highAngularXLimit.limit = limit;
    }
    joint.enablePreprocessing = false;
    return pivotBody;
}

}  // namespace levelobject
