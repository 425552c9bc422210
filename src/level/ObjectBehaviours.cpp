/*
 * Attaches gameplay components to one placed level object, with one function per kind of object. A
 * function adds its component to the instance, or to direct children picked by a part of their
 * name, and passes on the hub, record name or row argument it needs. Fans and pipes are also
 * entered in the builder's lists. Combined kinds are made by calling the helpers for fire, convex
 * colliders and untriggered blocks before or around the simpler behaviour. The hub and the trigger
 * templates may be null, so they are tested before being dereferenced.
 */
#include "level/ObjectBehaviours.h"

#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/BuildScenes.h"
#include "level/ObjectTree.h"
#include "level/TextSplit.h"
#include "objects/Bomb.h"
#include "objects/Bouncing.h"
#include "objects/Brige.h"
#include "objects/Concretepipe.h"
#include "objects/CrashPlate.h"
#include "objects/Fan.h"
#include "objects/Fire.h"
#include "objects/JointMoveObj.h"
#include "objects/LevelObject.h"
#include "objects/Lift.h"
#include "objects/MoveObj.h"
#include "objects/RotateBucket.h"
#include "objects/TriggerBucket.h"
#include "vehicle/CT_Biker.h"
#include "vehicle/CT_Motor.h"

namespace objectbehaviour {

namespace {

// With a null hub the Fire is still added, but its ct_motor is not set here.
void addFire(const ObjectSetup& s) {
    auto& f = s.instance.addComponent<Fire>();
    f.controler = s.hub;
    if (s.hub) f.ct_motor = s.hub->ct_motor;
}

// An instance without a mesh collider is left as it is.
void makeConvex(const ObjectSetup& s) {
    if (auto* mc = s.instance.getComponent<eng::MeshCollider>()) mc->setConvex(true);
}

// Returns the new block so that a caller can adjust it further, as stayingBlock does with isStay.
MoveObj& untriggeredBlock(const ObjectSetup& s) {
    auto& block = s.instance.addComponent<MoveObj>();
    block.createMoveTrigger(s.recordName);
    return block;
}

}  // namespace

void fans(const ObjectSetup& s) {
    // directChildren returns a copy of the list, so children added by a behaviour neither disturb
    // this loop nor get visited by it.
    for (eng::GameObject* child : directChildren(s.instance)) {
        if (contains(child->name(), "fs-b") && s.builder.baseCubeTrigger) {
            auto& fan = child->addComponent<Fan>();
            fan.createFan(*s.builder.baseCubeTrigger, s.recordName, s.instance);
            if (s.hub) fan.ct_motor = s.hub->ct_motor;
            s.builder.fanList.emplace_back(&fan);
        }
        // Reached by blades too: without the cube trigger template a blade is still solid, but
        // gets no Fan.
        s.builder.addMeshCollider(*child);
    }
}

void concretePipe(const ObjectSetup& s) {
    if (!s.builder.basePipeTrigger) return;
    auto& pipe = s.instance.addComponent<Concretepipe>();
    pipe.addMessage(*s.builder.basePipeTrigger);
    s.builder.concretePipeList.emplace_back(&pipe);
}

void bomb(const ObjectSetup& s) { s.instance.addComponent<Bomb>().controler = s.hub; }

void liftCage(const ObjectSetup& s) {
    for (eng::GameObject* child : directChildren(s.instance)) {
        // The platform gets no mesh collider here; the collider rules of the rows using liftCage
        // give "sjt-b" pieces a box and a collision template.
        if (contains(child->name(), "sjt-b")) child->addComponent<Lift>().createLiftTrigger(s.hub, s.arg, s.recordName);
        else s.builder.addMeshCollider(*child);
    }
}

void bouncePads(const ObjectSetup& s) {
    for (eng::GameObject* child : directChildren(s.instance)) {
        // Without a hub a pad takes the else branch and is solid but does not bounce.
        if (contains(child->name(), "sjt-c") && s.hub) {
            auto& pad = child->addComponent<Bouncing>();
            s.builder.addMeshCollider(*child);
            pad.buildBounce(s.recordName, *s.hub);
        } else {
            s.builder.addMeshCollider(*child);
        }
    }
}

void lift(const ObjectSetup& s) { s.instance.addComponent<Lift>().createLiftTrigger(s.hub, s.arg, s.recordName); }

void triggeredBlock(const ObjectSetup& s) {
    if (s.builder.baseCubeTrigger)
        s.instance.addComponent<MoveObj>().createMoveTrigger(*s.builder.baseCubeTrigger, s.recordName, s.arg);
}

// The fire does not depend on the trigger template: if that is missing, the block has Fire but no
// MoveObj.
void burningBlock(const ObjectSetup& s) {
    addFire(s);
    triggeredBlock(s);
}

void convexTriggeredBlock(const ObjectSetup& s) {
    makeConvex(s);
    triggeredBlock(s);
}

void fireBucket(const ObjectSetup& s) {
    addFire(s);
    s.instance.addComponent<MoveObj>().createFireBucket();
}

void looseBlock(const ObjectSetup& s) { untriggeredBlock(s); }

void convexLooseBlock(const ObjectSetup& s) {
    makeConvex(s);
    untriggeredBlock(s);
}

void stayingBlock(const ObjectSetup& s) { untriggeredBlock(s).isStay = true; }

void drum(const ObjectSetup& s) {
    auto& bucket = s.instance.addComponent<RotateBucket>();
    bucket.controler = s.hub;
    // arg comes from the code's row: cf-gtb passes 0, cf-gtd 1 and cf-gtda 2.
    bucket.buildBucket(s.recordName, levelobject::motor(s.hub), s.arg);
}

// The plate kind is written out here, 0 for tipping and 1 for swinging, because the rows of both
// leave arg at its default 0.
void tippingPlate(const ObjectSetup& s) { s.instance.addComponent<JointMoveObj>().createJoint(s.recordName, 0); }

void swingingPlate(const ObjectSetup& s) {
    auto& plate = s.instance.addComponent<JointMoveObj>();
    plate.createJoint(s.recordName, 1);
    if (s.hub && s.hub->ct_biker) plate.myBiker = s.hub->ct_biker->myBiker;
}

void bridge(const ObjectSetup& s) { s.instance.addComponent<Brige>().buildBrige(levelobject::motor(s.hub), s.recordName); }

void catapult(const ObjectSetup& s) {
    if (s.hub) s.instance.addComponent<TriggerBucket>().buildTrigger(*s.hub, s.recordName);
}

void crashPlate(const ObjectSetup& s) { s.instance.addComponent<CrashPlate>().controler = s.hub; }

void flame(const ObjectSetup& s) {
    // Tested before addFire, so a small screen gets neither the Fire component nor the particles.
    if (GameData::isSmallScreen) return;
    addFire(s);
    // Flames rising off the burning object's own surface.
    auto& ps = s.instance.addComponent<eng::ParticleSystem>();
    eng::ParticleSettings& p = ps.settings;
    p.startSize = {0.8f, 1.f};
    p.startLifetime = {0.5f, 0.8f};
    p.emissionRate = {35.f, 45.f};
    p.localVelocity = {0.f, 0.f, 2.5f};
    p.randomVelocity = {0.4f, 0.4f, 0.f};
    p.force = {0.f, 0.2f, 0.f};
    p.randomForce = {0.f, 0.1f, 0.f};
    p.shape = eng::EmitterShape::MeshSurface;
    if (auto* r = s.instance.getComponent<eng::MeshRenderer>()) p.emitterMesh = r->sharedMesh();
    ps.material = s.builder.huoyanMaterial;
    // Started last, once the settings, emitter mesh and material are in place.
    ps.play();
}

}  // namespace objectbehaviour
