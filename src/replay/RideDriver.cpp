#include "replay/RideDriver.h"

#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "screens/race/DieClickUI.h"
#include "screens/race/TeachUI.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

Controler* RideDriver::hub() {
    if (!hub_) hub_ = Controler::inScene(gameObject().scene());
    return hub_.get();
}

void RideDriver::start() {
    Controler* h = hub();
    if (TeachUI* teach = h ? h->teachUI.get() : nullptr) {
        teach->gameObject().setActive(false);
        h->teachUI = nullptr;
    }
}

void RideDriver::readTrack() {
    trackHeld_.raise = trackHeld_.nitro = false;
    const auto& events = playback->events;
    for (; next_ < events.size() && events[next_].tick <= tick; ++next_) ridecommand::apply(events[next_], trackHeld_);
}

void RideDriver::fixedUpdate() {
    if (playback) readTrack();
    Controler* h = hub();
    CT_Game* game = h ? h->ct_game.get() : nullptr;
    CT_Motor* m = h ? h->ct_motor.get() : nullptr;
    // The race buttons refuse presses before the race is ready and do nothing after it.
    if (!game || !m || !game->isGetReady || GameData::isOver || GameData::isFail) {
        ++tick;
        return;
    }
    if (playback) {
        // The built-in rider's ground rays bring colliders made since the last step into the
        // world before the step would; a replay does the same at the same moment so that it
        // rides the same race as the ride it was recorded from.
        if (eng::PhysicsWorld* world = eng::PhysicsWorld::current(); world && AutoRider::looksAtGround(*h))
            world->syncStructure();
        m->command = trackHeld_;
    } else {
        RideControls want = rider_.decide(*h);
        m->command = RideCommand{want.acc, want.brake, want.pitchUp, want.pitchDown, want.raise, false, 0.f};
    }
    ++tick;
}

void RideDriver::lateFixedUpdate() {
    if (!GameData::isFail || GameData::isOver || outOfContinues) {
        crashTime_ = -1.f;
        return;
    }
    if (crashTime_ < 0.f) {
        crashTime_ = eng::Time::time;
        // This rider takes the continues itself, on its own clock: the death screen stays out.
        if (Controler* h = hub())
            if (DieClickUI* die = h->dieClickUI.get()) die->reset();
    }
    if (eng::Time::time - crashTime_ < CONTINUE_DELAY) return;
    Controler* h = hub();
    CT_Game* game = h ? h->ct_game.get() : nullptr;
    CT_Motor* controls = h ? h->ct_motor.get() : nullptr;
    Motor* motor = controls ? controls->myMotor.get() : nullptr;
    if (!game || !motor || GamingStorageData::retryCount >= motor->retryCount) {
        outOfContinues = true;
        return;
    }
    // The free continue: the race restarts inside the scene from the snapshot.
    crashTime_ = -1.f;
    GameData::isRestartScene = 1;
    game->reset();
    game->init();
    eng::Resources::releaseUnused();
}
