// The main loop: input → fixed steps (each: fixed update, physics, late fixed update, the
// delayed calls due) → update → late update → render → end of frame. Engine services
// (physics, renderer, audio, window) plug in as Systems so that the loop itself depends on
// none of them. During a step game time reads that step's time, so work done per step is the
// same whatever the frame rate.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}              ///< events: fill eng::Input
    virtual void afterFixedUpdate() {}        ///< once per fixed step, after the scripts (physics step)
    virtual void beforeUpdate(float /*alpha*/) {}  ///< fraction of a step since the last one (interpolation)
    virtual void render() {}
    virtual void endFrame() {}                ///< present, audio update
};

class Application {
public:
    static constexpr int kMaxStepsPerFrame = 5;   ///< a slow frame is slowed down, not spiralled
    static constexpr float kMaxFrameDelta = 0.25f;

    static Application* current();

    Application();
    ~Application();

    void addSystem(std::unique_ptr<System> s);
    // Every frame advances exactly 1/fps s (0: measure real time).
    void setFixedFrameRate(int fps) { fixedFrameRate_ = fps; }
    int fixedFrameRate() const { return fixedFrameRate_; }

    // Runs frames until `quit` or the input's quit request; returns the exit code.
    int run();
    // One frame of `dt` seconds of real time (tests and replays step the loop by hand).
    void frame(float dt);
    void quit(int exitCode = 0);
    bool quitting() const { return quitting_; }

    // Called after every frame (screenshots).
    std::vector<std::function<void()>> afterFrame;
    // Called after every physics step, delayed calls included (headless end conditions, whose
    // moment must not depend on the frame rate).
    std::vector<std::function<void()>> afterStep;

private:
    std::vector<std::unique_ptr<System>> systems_;
    int fixedFrameRate_ = 0;
    double accumulator_ = 0.0;
    double stepClock_ = 0.0;   ///< game time of the last step
    double lastTime_ = 0.0;    ///< game time as this loop left it
    long clockEpoch_ = 0;     ///< Time::clockEpoch the loop's clock belongs to
    bool quitting_ = false;
    int exitCode_ = 0;
};

}  // namespace eng
