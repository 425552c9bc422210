#include "engine/core/Time.h"

namespace eng {

float Time::time = 0.f;
float Time::deltaTime = 0.f;
float Time::fixedDeltaTime = Time::kFixedDelta;
float Time::timeScale = 1.f;
float Time::realtimeSinceStartup = 0.f;
float Time::unscaledDeltaTime = 0.f;
float Time::fixedTime = 0.f;
long Time::frameCount = 0;
long Time::clockEpoch = 0;
bool Time::inFixedStep = false;

void Time::resetForTests() {
    time = deltaTime = realtimeSinceStartup = unscaledDeltaTime = fixedTime = 0.f;
    fixedDeltaTime = kFixedDelta;
    timeScale = 1.f;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace eng
