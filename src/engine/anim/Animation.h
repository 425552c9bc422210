// Plays clips on its object and the object's children: clips by name, play / stop, per-clip
// states, blending of enabled states by weight, events sent to the object.
//
// Each frame (late update, after every component's update) the enabled states advance and the
// object is sampled. Update modes: game time (stops while the game is paused), unscaled real
// time, or manual, in which nothing advances by itself and whoever drives the clip sets state
// times (a real-time driver for paused screens) and the player samples them every frame; step()
// advances by hand. AnimatePhysics advances with the physics steps (fixed update) instead:
// an animated object that carries a kinematic Rigidbody has its position and rotation curves
// handed to the body as moves (movePosition / moveRotation), so that it carries and pushes
// what rides on it where a set Transform would teleport it; its other properties, and every
// object without such a body, are set as in the other modes.
//
// A "once" clip that reaches its end is sampled at its last frame and stops (disabled and
// rewound; the pose stays). "clampForever" holds the last frame and keeps playing.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace eng {

enum class AnimationUpdateMode { GameTime, UnscaledTime, Manual, AnimatePhysics };

class Animation : public Component {
    RF_COMPONENT(Animation)
public:
    Animation() = default;
    Animation(const Animation& o);

    // Default clip, played when the component becomes enabled if playAutomatically is set.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;

    // Installs a clip under a name (its own name when none); one already there is replaced.
    AnimationState& addClip(std::shared_ptr<AnimationClip> c, std::string name = {});
    void removeClip(std::string_view name);
    int clipCount() const { return static_cast<int>(states_.size()); }
    AnimationState* state(std::string_view name);
    AnimationState* operator[](std::string_view name) { return state(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Enables the named state with weight 1 and stops every other one. A state already playing
    // keeps its time; a stopped one starts from its time (0 after a stop). False when the
    // player has no clip by that name.
    bool play(std::string_view name);
    bool play();                       ///< the default clip
    void stop();                       ///< every state: disabled and rewound
    void stop(std::string_view name);
    void rewind(std::string_view name);
    bool isPlaying() const;            ///< any state enabled
    bool isPlaying(std::string_view name) const;

    void setUpdateMode(AnimationUpdateMode m);
    AnimationUpdateMode updateMode() const { return updateMode_; }

    // Advances every enabled state by dt seconds (times its speed), then samples and sends the
    // events passed.
    void step(float dt);
    // Applies every enabled state at its current time and sends the events passed since the
    // last sample; nothing advances or stops.
    void sample();

    void onEnable() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void evaluate(float dt, bool advance);
    void apply();

    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationUpdateMode updateMode_ = AnimationUpdateMode::GameTime;
};

}  // namespace eng
