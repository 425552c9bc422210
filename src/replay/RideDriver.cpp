#include "replay/RideDriver.h"

#include "core/CT_Game.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/GamingStorageData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "vehicle/CT_Motor.h"
#include "vehicle/Motor.h"

Controler* RideDriver::hub() {
    if (!hub_) {
        for (eng::GameObject* go : gameObject().scene().objects())
            if (go)
                if (auto* h = go->getComponent<Controler>()) {
                    hub_ = h;
                    break;
                }
    }
    return hub_.get();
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

void RideDriver::ride(Controler& hub) {
    CT_Motor* m = hub.ct_motor.get();
    if (!m) return;
    RideControls want = rider_.decide(hub);
    // Compared with what the controls hold now: a restart or the goal may have released them.
    RideControls held{m->isAccrate, m->isDeAccrate, m->isPitchUp, m->isPitchDown};
    if (want.acc != held.acc) press(hub, RideControl::Acc, want.acc);
    if (want.brake != held.brake) press(hub, RideControl::Brake, want.brake);
    if (want.pitchUp != held.pitchUp) press(hub, RideControl::PitchUp, want.pitchUp);
    if (want.pitchDown != held.pitchDown) press(hub, RideControl::PitchDown, want.pitchDown);
}

void RideDriver::fixedUpdate() {
    Controler* h = hub();
    bool riding = h && !GameData::isOver && !GameData::isFail;
    if (playback) {
        // Changes that fall into a crash are dropped: the controls are dead until the restart.
        const auto& events = playback->events;
        for (; next_ < events.size() && events[next_].tick <= tick; ++next_)
            if (riding) press(*h, events[next_].control, events[next_].pressed);
    } else if (riding) {
        ride(*h);
    }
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
