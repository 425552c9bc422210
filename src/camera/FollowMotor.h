// The chase camera. Declared here with the fields and operations the race flow calls; the
// camera itself comes with the camera subsystem.
#pragma once
#include "engine/core/Component.h"
#include "camera/FlameShake.h"

class FollowMotor : public eng::Component {
    RF_COMPONENT(FollowMotor)
public:
    float zDamping = 0.f;   ///< easing rate along the track
    bool isShake = false;   ///< nitro field of view
    eng::Ref<FlameShake> flameShake;

    void lerpStart() {}
    void resultAnimation() {}
    void reset() {}
    void startFlameShake() {}
    void die() {}
};
