/*
 * Holds the game clock's shared counters with their starting values, and a reset that puts back
 * all of them but clockEpoch, which keeps its count across resets.
 */
#include "engine/core/Time.h"

namespace eng {

double Time::time = 0.0;
float Time::deltaTime = 0.f;
float Time::fixedDeltaTime = Time::kFixedDelta;
float Time::timeScale = 1.f;
double Time::realtimeSinceStartup = 0.0;
float Time::unscaledDeltaTime = 0.f;
double Time::fixedTime = 0.0;
long Time::frameCount = 0;
long Time::clockEpoch = 0;
bool Time::inFixedStep = false;

void Time::resetForTests() {
    time = realtimeSinceStartup = fixedTime = 0.0;
    deltaTime = unscaledDeltaTime = 0.f;
    fixedDeltaTime = kFixedDelta;
    timeScale = 1.f;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace eng
