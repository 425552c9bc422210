// A clip: keyed curves bound to properties of an object and of its children by path, a wrap
// mode, and events that call named operations at key times. Loaded from ".clip.json" or built
// at run time (setCurve / addEvent).
//
// File format:
//   { "name": "RightAppear",                       (default: the file name)
//     "wrapMode": "once" | "loop" | "pingpong" | "clampForever",   (default "once")
//     "length": 0.5,                               (default: the last key or event time)
//     "curves": [ { "path": "", "type": "GUITexture", "property": "pixelInset.x",
//                   "keys": [[0, -400], [0.3, 10, 0, 0], [0.5, 0]],
//                   "tangents": "smooth" | "linear" | "flat" } ],
//     "events": [ { "time": 0.5, "function": "setFalse", "int" | "float" | "string": argument } ] }
// "path" is a child path from the animated object ("" is the object itself, "panel/title");
// "type" is a registered component type, "Transform" or "GameObject". Keys given as
// [time, value] get the "tangents" rule (default "smooth"); [time, value, in, out] keep theirs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "engine/curve/AnimationCurve.h"

namespace eng {

// How a clip's time runs on past its length. Default (in a state) means the clip's own mode.
enum class AnimationWrapMode { Default, Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
    float time = 0.f;
    std::string functionName;   ///< operation sent to the animated object (GameObject::sendMessage)
    Value parameter;
};

struct AnimationBinding {
    std::string path;       ///< child path from the animated object; "" is the object itself
    std::string type;       ///< component type name, "Transform" or "GameObject"
    std::string property;   ///< "localPosition.x", "color.a", "active"
    AnimationCurve curve;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    // Resource "GUI/Anim/RightAppear" → assets/GUI/Anim/RightAppear.clip.json, cached.
    // nullptr with `error` naming the file and the fault.
    static std::shared_ptr<AnimationClip> load(std::string_view resourcePath, std::string* error = nullptr);
    static std::shared_ptr<AnimationClip> parse(std::string_view text, const std::string& fileName, std::string* error);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Binds a curve; one already bound to the same (path, type, property) is replaced, and a
    // curve without keys removes the binding.
    void setCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    void clearCurves();
    const std::vector<AnimationBinding>& curves() const { return curves_; }

    void addEvent(AnimationEvent e);   ///< kept in time order
    void clearEvents();
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Seconds: the one set, or else the last key or event time.
    float length() const;
    void setLength(float seconds) { length_ = seconds; }

    AnimationWrapMode wrapMode = AnimationWrapMode::Once;

    // Changes whenever the bindings change (players re-resolve their targets).
    uint64_t version() const { return version_; }

private:
    std::string name_;
    std::vector<AnimationBinding> curves_;
    std::vector<AnimationEvent> events_;
    float length_ = -1.f;
    uint64_t version_ = 0;
};

}  // namespace eng
