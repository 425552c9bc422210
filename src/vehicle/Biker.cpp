/*
 * Builds the rider from its model and later turns it from a seated figure into a loose body.
 * loadBiker comes first, since the other steps act on the object it stores; findTransform then
 * fills the bone references that addMessageToBiker, startMove and keepTogether read. physicsOver
 * frees the bones and stop schedules their freezing. While isOver is set, keepTogether runs on
 * each late physics step and puts stray limbs and the head back in place.
 */
#include "vehicle/Biker.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/Func.h"
#include "core/GameData.h"
#include "core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Template.h"
#include "vehicle/BaseBiker.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/DieTrigger.h"

bool Biker::loadBiker(eng::GameObject& parent, CT_Biker& controller) {
    // Stored before the load, so it is set even when this returns false; biker is not.
    ct_biker = &controller;
    std::string error;
    // The template is kept in the controller, so another call with the same controller reuses it
    // and does not read bikerIndex again.
    if (!controller.model) controller.model = eng::TemplateLoader::load("Biker/biker" + std::to_string(GameData::bikerIndex), &error);
    if (!controller.model) {
        eng::logProblem(error);
        return false;
    }
    eng::GameObject& b = parent.scene().instantiate(controller.model->root());
    Func::setLayer(b, Layer::BIKER);
    parent.transform().setPosition(glm::vec3(0.f));
    b.transform().setParent(&parent.transform(), false);
    biker = &b;
    return true;
}

void Biker::findTransform() {
    eng::GameObject* b = biker.get();
    if (!b) return;
    struct Bone {
        const char* name;
        eng::Ref<eng::Transform>* bone;
        eng::Ref<eng::Transform>* copy;
    };
    // Each row ties one name to the two members it fills, so a bone and its copy are always looked
    // up under the same base name.
    const Bone bones[] = {
        {BaseBiker::LEFT_HIPS, &leftHips, &leftHipsTransform},       {BaseBiker::RIGHT_HIPS, &rightHips, &rightHipsTransform},
        {BaseBiker::LEFT_KNEE, &leftKnee, &leftKneeTransform},       {BaseBiker::RIGHT_KNEE, &rightKnee, &rightKneeTransform},
        {BaseBiker::LEFT_FOOT, &leftFoot, &leftFootTransform},       {BaseBiker::RIGHT_FOOT, &rightFoot, &rightFootTransform},
        {BaseBiker::LEFT_ARM, &leftArm, &leftArmTransform},          {BaseBiker::RIGHT_ARM, &rightArm, &rightArmTransform},
        {BaseBiker::LEFT_ELBOW, &leftElbow, &leftElbowTransform},    {BaseBiker::RIGHT_ELBOW, &rightElbow, &rightElbowTransform},
        {BaseBiker::LEFT_HAND, &leftHand, &leftHandTransform},       {BaseBiker::RIGHT_HAND, &rightHand, &rightHandTransform},
        {BaseBiker::MIDDLE_SPINE, &middleSpine, &middleSpineTransform}, {BaseBiker::HEAD, &head, &headTransform},
    };
    eng::Transform& t = b->transform();
    root = t.findDeep(BaseBiker::ROOT);
    headCopy = t.findDeep(BaseBiker::HEAD_COPY);
    for (const Bone& bone : bones) {
        *bone.bone = t.findDeep(bone.name);
        *bone.copy = t.findDeep(std::string(bone.name) + BaseBiker::COPY_SUFFIX);
        // Only a missing bone is logged. A missing copy just stays null, which startMove and
        // keepTogether test for.
        if (!*bone.bone) eng::logProblem("rider model has no bone \"" + std::string(bone.name) + "\"");
    }
    if (!root) eng::logProblem(std::string("rider model has no root bone \"") + BaseBiker::ROOT + "\"");
}

void Biker::addMessageToBiker() {
    eng::GameObject* b = biker.get();
    if (!b) return;
    std::vector<const eng::GameObject*> fatalBones;
    for (eng::Transform* fatal : {head.get(), leftArm.get(), rightArm.get(), middleSpine.get()}) {
        // A bone without a collider gets no DieTrigger and stays out of fatalBones.
        if (!fatal || !fatal->gameObject().getComponent<eng::Collider>()) continue;
        // Uses the controller that loadBiker stored, so loading has to come before this.
        fatal->gameObject().addComponent<DieTrigger>().ct_biker = ct_biker;
        fatalBones.push_back(&fatal->gameObject());
    }
    std::string error;
    auto material = eng::PhysicMaterial::load(BIKER_MATERIAL, &error);
    if (!material) eng::logProblem(error);
    for (eng::Collider* c : b->getComponentsInChildren<eng::Collider>(true)) {
        c->setSharedMaterial(material);
        // While the rider sits on the motorcycle only the fatal bones' contacts mean anything:
        // their kinematic bones sense the level as triggers, and the other bones collide once the
        // body comes loose, which keeps a ride cheap.
        if (std::find(fatalBones.begin(), fatalBones.end(), &c->gameObject()) == fatalBones.end())
            c->setEnabled(false);
        else
            c->setIsTrigger(true);
    }
}

// The copies are switched off but not destroyed, because keepTogether still reads their positions
// later. headCopy is not in this list.
void Biker::startMove() {
    isStart = true;
    for (eng::Transform* copy :
         {leftHipsTransform.get(), rightHipsTransform.get(), leftKneeTransform.get(), rightKneeTransform.get(),
          leftFootTransform.get(), rightFootTransform.get(), leftArmTransform.get(), rightArmTransform.get(),
          leftElbowTransform.get(), rightElbowTransform.get(), leftHandTransform.get(), rightHandTransform.get(),
          middleSpineTransform.get(), headTransform.get()})
        if (copy) copy->gameObject().setActive(false);
}

// Reverses the split made by addMessageToBiker: the disabled colliders come on and the fatal
// bones' triggers become solid, then each body is handed over to gravity and contacts.
void Biker::physicsOver() {
    eng::GameObject* b = biker.get();
    if (!b) return;
    for (eng::Collider* c : b->getComponentsInChildren<eng::Collider>(true)) {
        c->setEnabled(true);
        c->setIsTrigger(false);
    }
    for (eng::Rigidbody* rb : b->getComponentsInChildren<eng::Rigidbody>(true)) {
        // Multiplies the current mass, so a second call on the same rider would scale it again.
        rb->setMass(rb->mass() * LOOSE_MASS_SCALE);
        rb->setDrag(0.f);
        rb->setAngularDrag(0.f);
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
        rb->setConstraints(eng::RigidbodyConstraints::None);
    }
}

// The method is named by a string, so renaming bikerPhysicsSetNo means changing it here too.
void Biker::stop() { invoke("bikerPhysicsSetNo", FREEZE_DELAY); }

void Biker::bikerPhysicsSetNo() {
    if (eng::GameObject* b = biker.get())
        for (eng::Rigidbody* rb : b->getComponentsInChildren<eng::Rigidbody>(true)) {
            // Kinematic bodies no longer respond to forces, so the rider holds the pose it has
            // come to.
            rb->setIsKinematic(true);
            rb->setUseGravity(false);
            rb->setConstraints(eng::RigidbodyConstraints::None);
        }
    // Outside the rider test, so the failure is recorded even when there is no rider object.
    // BaseMotor::fixedUpdate stops its torque on this flag.
    GameData::isFail = true;
}

// Pairs each arm and leg joint with its copy, upper joints before lower ones. Either pointer may
// be null, so callers test both. The spine and head are left out; keepTogether treats the head on
// its own.
std::array<std::pair<eng::Transform*, eng::Transform*>, 12> Biker::limbs() const {
    return {{{leftArm.get(), leftArmTransform.get()},
             {rightArm.get(), rightArmTransform.get()},
             {leftElbow.get(), leftElbowTransform.get()},
             {rightElbow.get(), rightElbowTransform.get()},
             {leftHand.get(), leftHandTransform.get()},
             {rightHand.get(), rightHandTransform.get()},
             {leftHips.get(), leftHipsTransform.get()},
             {rightHips.get(), rightHipsTransform.get()},
             {leftKnee.get(), leftKneeTransform.get()},
             {rightKnee.get(), rightKneeTransform.get()},
             {leftFoot.get(), leftFootTransform.get()},
             {rightFoot.get(), rightFootTransform.get()}}};
}

void Biker::keepTogether() {
    eng::Transform* r = root.get();
    if (!r) return;
    ++overStartFrame;
    // The counter has just been raised, so taking one off makes the very first call pull; with an
    // interval of 5 the pulls would fall on calls 1, 6 and 11.
    if ((overStartFrame - 1) % LIMB_PULL_FRAMES == 0) {
        // Copied by value, so all limbs in one pass are measured from the same point even if
        // moving one shifts the root.
        glm::vec3 centre = r->position();
        // A limb within LIMB_STRAY of the root is left to the physics; one beyond it jumps
        // straight to its copy's position and keeps its own rotation.
        for (auto [limb, copy] : limbs())
            if (limb && copy && glm::distance(limb->position(), centre) > LIMB_STRAY) limb->setPosition(copy->position());
    }
    // Unlike the limbs, the head is set on every call, with no distance test, and takes the
    // rotation as well.
    if (eng::Transform* h = head.get(); h && headCopy) {
        h->setPosition(headCopy->position());
        h->setRotation(headCopy->rotation());
    }
}

void Biker::lateFixedUpdate() {
    // The rider's own flag, separate from the GameData::isOver that BaseMotor tests.
    if (isOver) keepTogether();
}
