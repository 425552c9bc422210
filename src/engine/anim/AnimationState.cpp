/*
 * Plays one clip's clock: turns an unwrapped, ever-growing time into a position inside the clip, a
 * list of events passed and a cached list of objects to animate. Setting the time fires nothing by
 * itself; collectEvents later compares it with the cursor left by its previous call, so several
 * changes between two calls count as one move. The wrap mode is worked out afresh on each use, and
 * target lookups are kept until the clip's version or curve count changes.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Beyond this many whole cycles in one move only the last ones fire their events.
constexpr float kMaxEventCycles = 64.f;

// The range includes lo but not hi, so consecutive moves share a boundary without firing it twice:
// an event at 0.3 is left out of 0.2 to 0.3 and fires in 0.3 to 0.4.
void fireForward(const std::vector<AnimationEvent>& evs, float lo, float hi, std::vector<AnimationEvent>& out) {
    for (const AnimationEvent& e : evs)
        if (e.time >= lo && e.time < hi) out.push_back(e);
}
// Walks the events from last to first, as a clip running backwards meets them. The range is open
// at lo and closed at hi, the mirror of fireForward.
void fireBackward(const std::vector<AnimationEvent>& evs, float lo, float hi, std::vector<AnimationEvent>& out) {
    for (auto it = evs.rbegin(); it != evs.rend(); ++it)
        if (it->time > lo && it->time <= hi) out.push_back(*it);
}
}  // namespace

// The clip must not be null: length(), the wrap mode and the event and target lookups all read
// through it.
AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

// The cursor and endFired_ go along with the time, so a copy does not fire again what the source
// already passed. The clip itself is shared.
AnimationState::AnimationState(const AnimationState& o)
    : enabled(o.enabled),
      weight(o.weight),
      speed(o.speed),
      wrapMode(o.wrapMode),
      name_(o.name_),
      clip_(o.clip_),
      time_(o.time_),
      cursor_(o.cursor_),
      endFired_(o.endFired_) {}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.f ? time_ / len : 0.f;
}

void AnimationState::setNormalizedTime(float n) { time_ = n * length(); }

// A clip may itself say Default; that ends as Once, so callers never see Default.
AnimationWrapMode AnimationState::effectiveWrapMode() const {
    AnimationWrapMode m = wrapMode == AnimationWrapMode::Default ? clip_->wrapMode : wrapMode;
    return m == AnimationWrapMode::Default ? AnimationWrapMode::Once : m;
}

float AnimationState::localTime() const {
    float len = length();
    if (len <= 0.f) return 0.f;
    switch (effectiveWrapMode()) {
        case AnimationWrapMode::Loop: {
            float m = std::fmod(time_, len);
            // fmod keeps the sign of the time, so negative times are shifted up: with length 2,
            // -0.5 becomes 1.5.
            return m < 0.f ? m + len : m;
        }
        case AnimationWrapMode::PingPong: {
            float m = std::fmod(time_, 2.f * len);
            if (m < 0.f) m += 2.f * len;
            // The second half of the double cycle runs back: with length 1, time 1.3 samples 0.7.
            return m <= len ? m : 2.f * len - m;
        }
        default: return std::clamp(time_, 0.f, len);
    }
}

void AnimationState::resetEventCursor() {
    cursor_ = time_;
    // A clip of zero length keeps endFired_ false, so its events at 0 can still fire.
    endFired_ = time_ >= length() && length() > 0.f;
}

void AnimationState::collectEvents(std::vector<AnimationEvent>& out) {
    float from = cursor_, to = time_;
    cursor_ = to;
    float len = length();
    if (to < from) {   // rewound
        // Going back before the end lets the end events fire again on the next pass.
        if (to < len) endFired_ = false;
        return;
    }
    if (to == from) return;
    const auto& evs = clip_->events();
    AnimationWrapMode mode = effectiveWrapMode();
    if (mode == AnimationWrapMode::Once || mode == AnimationWrapMode::ClampForever || len <= 0.f) {
        fireForward(evs, from, std::min(to, len), out);
        // fireForward leaves out its upper bound, so events exactly at the end are added here,
        // once, however far the time runs on.
        if (to >= len && !endFired_) {
            endFired_ = true;
            for (const AnimationEvent& e : evs)
                if (e.time == len) out.push_back(e);
        }
        return;
    }
    // Bounds the loop below after a huge jump: with length 0.5, at most the last 32 seconds are
    // walked.
    from = std::max(from, to - kMaxEventCycles * len);
    bool pingPong = mode == AnimationWrapMode::PingPong;
    auto first = static_cast<long>(std::floor(from / len)), last = static_cast<long>(std::floor(to / len));
    for (long k = first; k <= last; ++k) {
        float start = static_cast<float>(k) * len;
        float lo = std::clamp(from - start, 0.f, len), hi = std::clamp(to - start, 0.f, len);
        if (pingPong && k % 2 != 0) {
            // An odd cycle runs from len down to 0, so the stretch is mirrored: with length 1,
            // moving 0.9 to 1.2 covers [0.9, 1) and then 1 back to just above 0.8, firing an event
            // at 1 once.
            fireBackward(evs, len - hi, len - lo, out);
            continue;
        }
        // In a loop the end of one cycle is the start of the next: its end events fire there.
        if (!pingPong && k > 0 && from <= start && start < to)
            for (const AnimationEvent& e : evs)
                if (e.time == len) out.push_back(e);
        fireForward(evs, lo, hi, out);
    }
}

const std::vector<AnimationState::Target>& AnimationState::targets(GameObject& root) {
    const auto& curves = clip_->curves();
    if (targetsVersion_ != clip_->version() || targets_.size() != curves.size()) {
        // Drops the objects found so far too, since an index may now belong to another curve.
        targets_.assign(curves.size(), Target{});
        for (size_t i = 0; i < curves.size(); ++i)
            targets_[i].property = AnimPropertyRegistry::resolve(curves[i].type, curves[i].property, targets_[i].field);
        targetsVersion_ = clip_->version();
    }
    // Objects are looked up again while missing: they may be made after the clip first played.
    for (size_t i = 0; i < curves.size(); ++i) {
        Target& t = targets_[i];
        // A property that did not resolve stays skipped until the clip changes; only missing
        // objects are retried.
        if (!t.property || t.object) continue;
        const std::string& path = curves[i].path;
        Transform* tr = path.empty() ? &root.transform() : root.transform().find(path);
        if (tr) t.object = Ref<GameObject>(tr->gameObject());
    }
    return targets_;
}

}  // namespace eng
