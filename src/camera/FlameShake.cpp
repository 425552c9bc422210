/*
 * Alternates between drawing a hop and easing along it. The drawing frame stores the goal, the
 * length and the start time without moving the object; later frames move it until the time is up
 * and ask for another draw.
 */
#include "camera/FlameShake.h"

#include <algorithm>

#include "engine/core/Time.h"

void FlameShake::startShake() {
    oldPosition = transform().localPosition();
    isShake = true;
    isRandom = true;
    count = 0;
}

// Leaves the object at the offset the last hop reached; whoever resets has to place it.
void FlameShake::reset() {
    isShake = false;
    isRandom = false;
    count = 0;
}

void FlameShake::update() {
    if (!isShake) return;
    const float now = eng::Time::time;
    if (isRandom) {
        count = std::uniform_int_distribution<int>(0, 3)(rng_);
        auto side = [&](bool positive) {
            return positive ? std::uniform_real_distribution<float>(0.f, bounds)(rng_)
                            : std::uniform_real_distribution<float>(-bounds, 0.f)(rng_);
        };
        // Quadrants: 0 (+y, +z), 1 (-y, -z), 2 (-y, +z), 3 (+y, -z).
        const float dy = side(count == 0 || count == 3);
        const float dz = side(count == 0 || count == 2);
        allTime = std::uniform_real_distribution<float>(allTimeMin, allTimeMax)(rng_);
        goalPosition = oldPosition + glm::vec3(0.f, dy, dz);
        nowPosition = transform().localPosition();
        isRandom = false;
        startTime = now;
        return;
    }
    // The share is clamped to 1, so the frame that uses up the time still lands on the goal before
    // the next draw.
    if (allTime <= now - startTime) isRandom = true;
    const float f = allTime > 0.f ? std::clamp((now - startTime) / allTime, 0.f, 1.f) : 1.f;
    transform().setLocalPosition(nowPosition + (goalPosition - nowPosition) * f);
}
