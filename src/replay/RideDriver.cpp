#include "replay/RideDriver.h"

#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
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

void RideDriver::press(Controler& hub, RideControl control, bool pressed) {
    CT_Motor* m = hub.ct_motor.get();
    if (!m) return;
    switch (control) {
    case RideControl::Acc: pressed ? m->startAcc() : m->endAcc(); break;
    case RideControl::Brake: pressed ? m->startBrake() : m->endBrake(); break;
    case RideControl::PitchUp: pressed ? m->startPitchUp() : m->endPitchUp(); break;
    case RideControl::PitchDown: pressed ? m->startPitchDown() : m->endPitchDown(); break;
    case RideControl::Raise:
        if (pressed) m->raise();
        break;
    case RideControl::Nitro:
        if (pressed) m->startFlamePush();
        break;
    }
    recorded.add(tick, control, pressed);
}

void RideDriver::readTrack() {
    raiseTap_ = nitroTap_ = false;
    const auto& events = playback->events;
    for (; next_ < events.size() && events[next_].tick <= tick; ++next_) {
        const InputEvent& e = events[next_];
        switch (e.control) {
        case RideControl::Acc: trackHeld_.acc = e.pressed; break;
        case RideControl::Brake: trackHeld_.brake = e.pressed; break;
        case RideControl::PitchUp: trackHeld_.pitchUp = e.pressed; break;
        case RideControl::PitchDown: trackHeld_.pitchDown = e.pressed; break;
        case RideControl::Raise: raiseTap_ = raiseTap_ || e.pressed; break;
        case RideControl::Nitro: nitroTap_ = nitroTap_ || e.pressed; break;
        }
    }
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
    // The built-in rider's ground rays bring colliders made since the last step into the world
    // before the step would; a replay does the same at the same moment so that it rides the
    // same race as the ride it was recorded from.
    RideControls want;
    if (playback) {
        if (eng::PhysicsWorld* world = eng::PhysicsWorld::current(); world && AutoRider::looksAtGround(*h))
            world->syncStructure();
        want = trackHeld_;
    } else {
        want = rider_.decide(*h);
    }
    // Compared with what the controls hold now: a restart or the goal may have released them.
    RideControls held{m->isAccrate, m->isDeAccrate, m->isPitchUp, m->isPitchDown};
    if (want.acc != held.acc) press(*h, RideControl::Acc, want.acc);
    if (want.brake != held.brake) press(*h, RideControl::Brake, want.brake);
    if (want.pitchUp != held.pitchUp) press(*h, RideControl::PitchUp, want.pitchUp);
    if (want.pitchDown != held.pitchDown) press(*h, RideControl::PitchDown, want.pitchDown);
    if (playback ? raiseTap_ : want.raise) press(*h, RideControl::Raise, true);
    if (playback && nitroTap_) press(*h, RideControl::Nitro, true);
    ++tick;
}

void RideDriver::update() {
    if (!GameData::isFail || GameData::isOver || outOfContinues) {
        crashTime_ = -1.f;
        return;
    }
    if (crashTime_ < 0.f) crashTime_ = eng::Time::time;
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
