// Keeps a window from drawing frames nobody sees. Vsync is asked for, but many displays
// (X servers without a GPU, offscreen drivers, some compositors) return from the swap at once:
// the pacer watches the frames and, where the swaps do not wait for the display, sleeps each
// frame to its deadline at the display's refresh rate or at the player's limit. Called by the
// window's system after each swap; it only ever delays frames, so the ride (one command per
// fixed step) is the same at any pace.
#pragma once
#include <functional>
#include <vector>

namespace eng {

class FramePacer {
public:
    static constexpr int WINDOW = 30;              ///< frames judged together
    static constexpr double DEFAULT_REFRESH = 60;  ///< when the display does not say
    static constexpr int NO_LIMIT = 0;   ///< as a limit: the display's refresh rate

    // The clock in seconds and a sleep; tests pass a fake.
    struct Clock {
        std::function<double()> now;
        std::function<void(double seconds)> sleep;
    };
    static Clock systemClock();

    explicit FramePacer(Clock clock = systemClock());

    // The pacer of the game's window (nullptr without one): the settings set its limit.
    static FramePacer* current();
    static void setCurrent(FramePacer* pacer);

    // The display's refresh rate in Hz (0 or less: unknown, taken as 60).
    void setDisplayRate(double hz);
    // Frames a second at most (the player's setting); NO_LIMIT: the display's refresh rate.
    void setLimit(int fps);
    // A limit from the command line, which the setting then leaves alone; 0: no pacing at all
    // (measurements that want every frame they can get).
    void lockLimit(int fps);
    int limit() const { return limit_; }
    bool enabled() const { return enabled_; }

    // After the frame was handed to the display; `swapSeconds` is how long the swap took.
    void frameShown(double swapSeconds);

    double displayRate() const { return displayRate_; }
    double targetRate() const { return limit_ > 0 ? limit_ : displayRate_; }
    // False once a window of frames came faster than the display refreshes.
    bool vsyncHonoured() const { return vsyncHonoured_; }
    double medianSwapSeconds() const;
    double sleptSeconds() const { return slept_; }

private:
    Clock clock_;
    double displayRate_ = DEFAULT_REFRESH;
    int limit_ = NO_LIMIT;
    bool enabled_ = true;
    bool locked_ = false;
    bool vsyncHonoured_ = true;   ///< trusted until the frames say otherwise
    double lastShown_ = -1.0;
    double deadline_ = -1.0;
    double slept_ = 0.0;
    std::vector<double> intervals_, swaps_;
};

}  // namespace eng
