/*
 * Drives the game one frame at a time: the frame's time, capped and scaled, is saved up in an
 * accumulator and spent in whole fixed steps, and what is left becomes the interpolation fraction
 * for drawing. Systems are called around the scene's own updates in the order they were added. The
 * step clock plus the accumulator gives game time between steps, and run() repeats frames until a
 * quit is noted.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

namespace {
Application* gCurrent = nullptr;
}

Application* Application::current() { return gCurrent; }

Application::Application() { gCurrent = this; }
Application::~Application() {
    // Destroying an older Application must not unset a newer one that has taken its place.
    if (gCurrent == this) gCurrent = nullptr;
}

void Application::addSystem(std::unique_ptr<System> s) { systems_.push_back(std::move(s)); }

void Application::quit(int exitCode) {
    // Only noted here: the frame in progress runs to its end, and run() leaves its loop before the
    // next.
    quitting_ = true;
    exitCode_ = exitCode;
}

void Application::frame(float dt) {
    SceneManager& sm = SceneManager::instance();
    Input::beginFrame();
    for (auto& s : systems_) s->beginFrame();
    if (Input::quitRequested()) quit(0);

    // After a stall of 3 s the game sees 0.25 s, and a negative delta counts as 0.
    dt = std::clamp(dt, 0.f, kMaxFrameDelta);
    Time::unscaledDeltaTime = dt;
    Time::realtimeSinceStartup += dt;
    const float scaled = dt * Time::timeScale;
    // Game time moves in whole steps on the step clock; a frame only adds its leftover share of
    // the next step. Someone who set the clock by hand (tests) moves the step clock with it.
    if (Time::clockEpoch != clockEpoch_) {
        // A new epoch starts with no leftover, so nothing saved up under the old clock can run a
        // step in the new one.
        clockEpoch_ = Time::clockEpoch;
        accumulator_ = 0.0;
        stepClock_ = lastTime_ = Time::time;
    }
    // Chosen so that step clock plus leftover equals the time that was set, which keeps the share
    // of the next step already saved.
    if (Time::time != lastTime_) stepClock_ = Time::time - accumulator_;

    accumulator_ += scaled;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair short; the
    // accumulator can then dip just below zero, which the max after the loop removes.
    while (accumulator_ >= Time::kFixedDelta - 1e-6f && steps < kMaxStepsPerFrame) {
        accumulator_ -= Time::kFixedDelta;
        ++steps;
        Time::inFixedStep = true;
        stepClock_ += Time::kFixedDelta;
        Time::time = stepClock_;
        Time::fixedTime += Time::kFixedDelta;
        Time::deltaTime = Time::kFixedDelta;
        sm.fixedUpdate();
        for (auto& s : systems_) s->afterFixedUpdate();
        sm.lateFixedUpdate();
        Time::inFixedStep = false;
        for (auto& f : afterStep) f();
    }
    // A slow frame drops the steps it could not run from game time as well.
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, double{Time::kFixedDelta});
    accumulator_ = std::max(accumulator_, 0.0);
    // Moves on from the last step's time to the frame's own, which update and render see.
    Time::time = stepClock_ + accumulator_;
    lastTime_ = Time::time;
    // The steps left deltaTime at the fixed delta; per-frame code needs the frame's scaled one.
    Time::deltaTime = scaled;

    // With half a step saved up alpha is 0.5; a frame that hit the step cap with time to spare
    // gives 1.
    const float alpha = static_cast<float>(std::clamp(accumulator_ / Time::kFixedDelta, 0.0, 1.0));
    for (auto& s : systems_) s->beforeUpdate(alpha);
    sm.update();
    sm.lateUpdate();
    for (auto& s : systems_) s->render();
    sm.endOfFrame();
    for (auto& s : systems_) s->endFrame();
    ++Time::frameCount;
    for (auto& f : afterFrame) f();
}

int Application::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!quitting_) {
        float dt;
        if (fixedFrameRate_ > 0) {
            dt = 1.f / static_cast<float>(fixedFrameRate_);
        } else {
            auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            // Measured from the start of one frame to the start of the next, so the frame's own
            // work is included.
            last = now;
        }
        frame(dt);
    }
    return exitCode_;
}

}  // namespace eng
