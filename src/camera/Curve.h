// The record of designer-tuned curves of a scene (the race scene's is Controler.curve): loads
// them from their ".curve.json" resources under "Curve/" when it wakes; a missing or malformed
// one is reported and stays empty (it reads 0 everywhere).
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Component.h"
#include "engine/curve/AnimationCurve.h"

class Curve : public eng::Component {
    RF_COMPONENT(Curve)
public:
    static constexpr const char* FOLDER = "Curve/";

    eng::AnimationCurve stabiltyCurve1, stabiltyCurve2, stabiltyCurve3;   ///< motorcycle stability by speed
    eng::AnimationCurve flushPushCuve;    ///< nitro burnt by elapsed share of the burn
    eng::AnimationCurve titleCuve;        ///< lean strength by device tilt
    eng::AnimationCurve chooseLevelCurve, garageCameraMoveCurve;   ///< menu scene easing

    // The curve a data file names (a motorcycle's stability curve), or none.
    const eng::AnimationCurve* byName(std::string_view name) const {
        if (name == "stabiltyCurve1") return &stabiltyCurve1;
        if (name == "stabiltyCurve2") return &stabiltyCurve2;
        if (name == "stabiltyCurve3") return &stabiltyCurve3;
        if (name == "flushPushCuve") return &flushPushCuve;
        if (name == "titleCuve") return &titleCuve;
        if (name == "chooseLevelCurve") return &chooseLevelCurve;
        if (name == "garageCameraMoveCurve") return &garageCameraMoveCurve;
        return nullptr;
    }

    void awake() override {
        load("stabiltyCurve1", stabiltyCurve1);
        load("stabiltyCurve2", stabiltyCurve2);
        load("stabiltyCurve3", stabiltyCurve3);
        load("flushPushCuve", flushPushCuve);
        load("titleCuve", titleCuve);
        load("chooseLevelCurve", chooseLevelCurve);
        load("garageCameraMoveCurve", garageCameraMoveCurve);
    }

private:
    static void load(const char* name, eng::AnimationCurve& out) {
        std::string error;
        if (!eng::AnimationCurve::load(std::string(FOLDER) + name, out, &error))
            eng::logProblem(error);
    }
};
