// The tilt lean: turns the device's sideways tilt into a lean strength through the curve
// `titleCuve`, and tells whether the reading changed enough to be used.
#pragma once
#include <vector>

#include "engine/core/Component.h"

class Controler;

class CT_Acceleration : public eng::Component {
    RF_COMPONENT(CT_Acceleration)
public:
    static constexpr float MIN_CHANGE = 0.03f;        ///< smaller changes of the reading are ignored
    static constexpr float CONTACT_DAMPING = 0.8f;    ///< lean strength share while touching the ground
    static constexpr float MAX_TITL = 1.25f;

    eng::Ref<Controler> controler;
    float titl = 0.f;
    float oldY = 0.f;
    std::vector<float> titlCuve;   ///< lean strength by tilt magnitude, over [0, 1)

    void start() override;
    // True when the accelerometer's sideways reading `x` (the step's command carries it) is a
    // new reading; the lean strength is then in `titl`.
    bool checkCanGet(float x);
    float reflectAcc(float y) const;
    void reset() { titl = 0.f; }
};
