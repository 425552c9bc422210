// One end of a snow wind zone; a zone is a start and an end linked to each other. Riding out of
// the start forwards switches the wind on and riding out of the end forwards switches it off
// (backwards, the other way round). While it is on, the wind effect blows around the rider
// instead of the level's snowfall, and the start pushes the motorcycle along the track each
// physics step: against it for a head wind (force < 0), with it for a tail wind.
#pragma once
#include "core/BaseTrigger.h"
#include "engine/core/GameObject.h"

class WindSnowTrigger : public BaseTrigger {
    RF_COMPONENT(WindSnowTrigger)
public:
    // Where the wind effect sits from the rider's root bone: ahead of a head wind, behind a tail wind.
    static constexpr float EFFECT_UP = 5.f, EFFECT_AHEAD = 6.f;

    eng::Ref<eng::GameObject> particle;   ///< the wind effect object
    bool isStart = false;                 ///< the zone is on
    bool isTriggerStart = false;          ///< this is the zone's start, not its end
    float force = 0.f;                    ///< per unit of the motorcycle's mass, along z
    eng::Ref<WindSnowTrigger> windSnowTrigger;   ///< the other end
    bool isNegativeDirectionSnowWind = false;    ///< a head wind

    // On, when the wind effect plays once shown; the snowfall stops meanwhile.
    void snowStart();
    // Off: the wind effect stops and hides, the snowfall comes back.
    void snowEnd();

    void onTriggerExit(eng::Component& other) override;
    void update() override;
    void fixedUpdate() override;

private:
    void setZoneOn(bool on);
    void snowfall(bool falling) const;
};
