// A curve file, and the curve read along its keys and past both ends.
#include "FuzzInput.h"
#include "engine/curve/AnimationCurve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::AnimationCurve curve;
    std::string error;
    if (!eng::AnimationCurve::fromJson(fuzz::text(data, size), curve, &error)) return 0;
    for (float t : {-1e30f, -1.f, 0.f, 0.25f, 0.5f, 1.f, 3.f, 1e30f}) (void)curve.evaluate(t);
    return 0;
}
