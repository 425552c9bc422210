// A curve of keyframes (time, value, in and out tangent) evaluated by cubic Hermite segments,
// as editor-authored animation curves are: a segment uses the out tangent of its first key and
// the in tangent of its second; an infinite tangent holds the first key's value (a step).
// Outside the keys the curve clamps, loops or ping-pongs, separately before and after.
// Used for easing tables, animation clips and tuning curves loaded from ".curve.json".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;    ///< slope (value per second) arriving at the key
    float outTangent = 0.f;   ///< slope leaving the key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys (t0, v0) and (t1, v1) joined by a straight line / by a flat-ended ease.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    float evaluate(float time) const;

    // Keeps keys ordered by time; a key at an existing time replaces it. Returns its index.
    int addKey(const Keyframe& key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value}); }
    void removeKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // Tangents of key i pointing straight at its neighbours (a polyline through the keys).
    void setLinearTangents(int index);
    void setLinearTangents();   ///< every key
    // In and out tangent of key i made equal: the slope between its neighbours, flattened by
    // weight (0 keeps the slope, 1 gives a flat key). End keys use their one neighbour.
    void smoothTangents(int index, float weight);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // JSON form: {"keys": [[time, value, inTangent, outTangent] | [time, value], ...],
    //             "preWrap": "clamp"|"loop"|"pingpong", "postWrap": ...}
    // Keys must be in strictly increasing time. False with `error` naming the fault, after
    // `fileName` when given; a syntax error names its line ("file:12: ...", "curve:12: ...").
    static bool fromJson(std::string_view text, AnimationCurve& out, std::string* error,
                         const std::string& fileName = "");
    std::string toJson() const;
    // Loads the ".curve.json" resource at path; `error` names the file and the fault.
    static bool load(std::string_view path, AnimationCurve& out, std::string* error);

private:
    float wrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace eng
