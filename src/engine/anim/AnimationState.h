// The playing state of one clip inside an Animation: enabled, weight, speed, time and wrap mode.
// Time runs unwrapped (a looping clip's time keeps growing); the wrap mode maps it into the
// clip when sampling. Events fire as the time moves forward past them, however it moves
// (advanced by the player or set from outside); a move backwards is a rewind and fires none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimPropertyRegistry.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace eng {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);
    AnimationState(const AnimationState& o);   // resolved targets are not copied

    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }

    bool enabled = false;
    float weight = 1.f;
    float speed = 1.f;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;   ///< Default: the clip's mode

    float time() const { return time_; }
    void setTime(float t) { time_ = t; }
    float normalizedTime() const;
    void setNormalizedTime(float n);
    float length() const { return clip_->length(); }
    AnimationWrapMode effectiveWrapMode() const;

    // The time inside the clip that `time()` samples, by the wrap mode.
    float localTime() const;

    // Events passed since the last call (forward moves only), in the order they were passed.
    void collectEvents(std::vector<AnimationEvent>& out);
    // Events before the current time are treated as passed (a fresh start from here).
    void resetEventCursor();

    // Property targets of the clip's curves on `root`: properties are looked up when the clip
    // changes, objects again while missing (destroyed, or not made yet). Entries without a
    // target are skipped.
    struct Target {
        Ref<GameObject> object;
        const AnimPropertyRegistry::Property* property = nullptr;
        int field = -1;
    };
    const std::vector<Target>& targets(GameObject& root);

private:
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0.f;
    float cursor_ = 0.f;     ///< time up to which events have fired
    bool endFired_ = false;  ///< once / clamp forever: the events at the end have fired
    std::vector<Target> targets_;
    uint64_t targetsVersion_ = ~0ull;
};

}  // namespace eng
