#include "engine/app/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

namespace {
// A display that honours vsync shows frames no faster than it refreshes; a little below it,
// because the clock and the display's rate never agree exactly.
constexpr double kVsyncShare = 0.85;
// A limit this close to the refresh rate is the refresh rate: vsync already holds it.
constexpr double kSameRate = 0.95;

FramePacer* currentPacer = nullptr;

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}
}  // namespace

FramePacer* FramePacer::current() { return currentPacer; }
void FramePacer::setCurrent(FramePacer* pacer) { currentPacer = pacer; }

FramePacer::Clock FramePacer::systemClock() {
    using clock = std::chrono::steady_clock;
    const clock::time_point epoch = clock::now();
    return {[epoch] { return std::chrono::duration<double>(clock::now() - epoch).count(); },
            [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }};
}

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

void FramePacer::setDisplayRate(double hz) { displayRate_ = hz > 0 ? hz : DEFAULT_REFRESH; }

void FramePacer::setLimit(int fps) {
    if (!locked_) limit_ = fps > 0 ? fps : NO_LIMIT;
}

void FramePacer::lockLimit(int fps) {
    locked_ = false;
    setLimit(fps);
    locked_ = true;
    enabled_ = fps > 0;
}

double FramePacer::medianSwapSeconds() const { return median(swaps_); }

void FramePacer::frameShown(double swapSeconds) {
    const double now = clock_.now();
    swaps_.push_back(swapSeconds);
    if (swaps_.size() > WINDOW) swaps_.erase(swaps_.begin());

    const bool limited = targetRate() < displayRate_ * kSameRate;
    // Frames only say whether the display holds them back while nothing else does.
    if (vsyncHonoured_ && !limited && lastShown_ >= 0) {
        intervals_.push_back(now - lastShown_);
        if (intervals_.size() >= WINDOW) {
            if (median(intervals_) < kVsyncShare / displayRate_) vsyncHonoured_ = false;
            intervals_.clear();
        }
    }
    lastShown_ = now;
    if (!enabled_ || (vsyncHonoured_ && !limited)) {
        deadline_ = now;
        return;
    }
    // The next frame starts one interval after this one started; a late frame starts the next
    // at once rather than hurrying the ones after it.
    const double next = deadline_ < 0 ? now : std::max(deadline_ + 1.0 / targetRate(), now);
    deadline_ = next;
    if (next > now) {
        clock_.sleep(next - now);
        slept_ += next - now;
        lastShown_ = clock_.now();
    }
}

}  // namespace eng
