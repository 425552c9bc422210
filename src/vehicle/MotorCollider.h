// On "motorBox", the frame-shaped trigger volume: follows the frame each physics step, tells
// whether the frame's outline touches anything solid and plays the landing of a fall.
#pragma once
#include "engine/core/Component.h"

class Motor;

class MotorCollider : public eng::Component {
    RF_COMPONENT(MotorCollider)
public:
    static constexpr float SILENT_DROP = 2.f;      ///< falls up to this height land silently
    static constexpr float DROP_LOUDNESS = 5.f;    ///< fall height per unit of landing loudness

    bool isContact = false;
    eng::Ref<Motor> myMotor;
    float high = 0.f;   ///< highest frame height since the box last left contact

    void fixedUpdate() override;
    void onTriggerEnter(eng::Component& other) override;
    void onTriggerStay(eng::Component& other) override;
    void onTriggerExit(eng::Component& other) override;

private:
    static bool counts(const eng::Component& other);
    float bodyHeight() const;
};
