/*
 * Turns a time into a value in two steps: evaluate lets wrapTime fold the time into the keyed
 * range, then finds the two keys around it and blends them with hermite. The search relies on keys
 * sorted by time, an order that the constructor, addKey and fromJson each establish in their own
 * way. The tangent methods write slopes into the keys as they stand at the call, so they have to
 * be called again after a key is added, changed or removed.
 */
#include "engine/curve/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

float slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt != 0.f ? (b.value - a.value) / dt : 0.f;
}

float hermite(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    if (dt <= 0.f) return a.value;
    // Tested before the sum because an infinite tangent times a zero weight, as at s = 0, would
    // give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Tangents are slopes per second while s runs from 0 to 1, so the sum multiplies them by dt.
    // With keys (0, 0) and (2, 10), flat tangents and time 0.5, s is 0.25, h01 is 0.15625 and the
    // result is 1.5625.
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool parseWrap(const nlohmann::json& j, const char* field, WrapMode& out, std::string* error) {
    // A missing field is accepted and leaves `out` as it was. A value that is not a string becomes
    // an empty name below, which matches no mode and ends in the error.
    if (!j.contains(field)) return true;
    const auto& v = j[field];
    std::string name = v.is_string() ? v.get<std::string>() : "";
    if (name == "clamp") out = WrapMode::Clamp;
    else if (name == "loop") out = WrapMode::Loop;
    else if (name == "pingpong") out = WrapMode::PingPong;
    else {
        if (error) *error = std::string("\"") + field + "\" must be \"clamp\", \"loop\" or \"pingpong\", not " + v.dump();
        return false;
    }
    return true;
}

const char* wrapName(WrapMode m) {
    switch (m) {
        case WrapMode::Loop: return "loop";
        case WrapMode::PingPong: return "pingpong";
        case WrapMode::Clamp: break;
    }
    return "clamp";
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times stay in the order given; unlike addKey, nothing is merged
    // here.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({{t0, v0}, {t1, v1}});
    c.setLinearTangents();
    return c;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    // The tangents keep their default of 0, which is what flattens both ends.
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

// Needs at least one key; evaluate handles the empty curve before calling.
float AnimationCurve::wrapTime(float time) const {
    float first = keys_.front().time, last = keys_.back().time;
    float span = last - first;
    WrapMode mode = time < first ? preWrapMode : postWrapMode;
    if (span <= 0.f || mode == WrapMode::Clamp) return std::clamp(time, first, last);
    float rel = time - first;
    if (mode == WrapMode::Loop) {
        // fmod keeps the sign of rel, hence the added span. With keys from 1 to 3, time 0 gives
        // rel -1, then m 1 and the result 2. Time 3 gives m 0, so the last key's own time already
        // maps to the first key.
        float m = std::fmod(rel, span);
        if (m < 0.f) m += span;
        return first + m;
    }
    // A period runs forward and then back. With keys from 1 to 3, time 4 gives m 3, which is past
    // the span of 2, so 4 - 3 = 1 is added to the first time and the result is 2.
    float period = 2.f * span;
    float m = std::fmod(rel, period);
    if (m < 0.f) m += period;
    return first + (m <= span ? m : period - m);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (keys_.size() == 1) return keys_.front().value;
    float t = wrapTime(time);
    // Finds the first key strictly later than t, so a time exactly on a key uses the segment
    // leaving that key, and a step changes value exactly at its second key.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    return hermite(*(next - 1), *next, t);
}

int AnimationCurve::addKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float v) { return k.time < v; });
    // The whole key is replaced, tangents included, while the neighbours' tangents stay as they
    // were.
    if (it != keys_.end() && it->time == key.time) *it = key;
    else it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::removeKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::setLinearTangents(int index) {
    if (index < 0 || index >= length()) return;
    Keyframe& k = keys_[static_cast<size_t>(index)];
    // The first key's in tangent and the last key's out tangent have no neighbour to point at and
    // are left unchanged.
    if (index > 0) k.inTangent = slope(keys_[static_cast<size_t>(index - 1)], k);
    if (index + 1 < length()) k.outTangent = slope(k, keys_[static_cast<size_t>(index + 1)]);
}

void AnimationCurve::setLinearTangents() {
    for (int i = 0; i < length(); ++i) setLinearTangents(i);
}

void AnimationCurve::smoothTangents(int index, float weight) {
    if (index < 0 || index >= length() || length() < 2) return;
    size_t i = static_cast<size_t>(index);
    // An end key stands in for its missing neighbour. With keys (0, 0), (1, 4), (2, 6), index 1
    // and weight 0.5, the slope is 3 and both tangents become 1.5.
    const Keyframe& prev = keys_[index > 0 ? i - 1 : i];
    const Keyframe& next = keys_[index + 1 < length() ? i + 1 : i];
    float m = (1.f - weight) * slope(prev, next);
    keys_[i].inTangent = keys_[i].outTangent = m;
}

bool AnimationCurve::fromJson(std::string_view text, AnimationCurve& out, std::string* error, const std::string& fileName) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = fileName.empty() ? msg : fileName + ": " + msg;
        return false;
    };
    const std::optional<nlohmann::json> parsed = JsonText::parse(text, fileName.empty() ? "curve" : fileName, error);
    if (!parsed) return false;
    const nlohmann::json& j = *parsed;
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) return fail("needs an object with a \"keys\" array");
    // Filled apart and moved into `out` only at the end, so a failed read leaves the caller's
    // curve untouched.
    AnimationCurve c;
    const auto& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        // A double past the float range would not convert; NaN and infinity have no place in a curve.
        bool numbers = k.is_array() && (k.size() == 2 || k.size() == 4) &&
                       std::all_of(k.begin(), k.end(), [](const nlohmann::json& n) {
                           return n.is_number() && std::abs(n.get<double>()) <= std::numeric_limits<float>::max();
                       });
        if (!numbers) return fail("key " + std::to_string(i) + " must be [time, value] or [time, value, in, out]");
        Keyframe kf{k[0].get<float>(), k[1].get<float>()};
        if (k.size() == 4) {
            kf.inTangent = k[2].get<float>();
            kf.outTangent = k[3].get<float>();
        }
        // Compared after conversion to float, so two times that differ only as doubles are
        // refused.
        if (!c.keys_.empty() && kf.time <= c.keys_.back().time)
            return fail("key " + std::to_string(i) + " at time " + std::to_string(kf.time) + " is not after the previous key");
        c.keys_.push_back(kf);
    }
    // Kept apart from `error` so that fail can put the file name in front.
    std::string why;
    if (!parseWrap(j, "preWrap", c.preWrapMode, &why) || !parseWrap(j, "postWrap", c.postWrapMode, &why)) return fail(why);
    out = std::move(c);
    return true;
}

std::string AnimationCurve::toJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keys_) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return nlohmann::json{{"keys", keys}, {"preWrap", wrapName(preWrapMode)}, {"postWrap", wrapName(postWrapMode)}}.dump();
}

bool AnimationCurve::load(std::string_view path, AnimationCurve& out, std::string* error) {
    std::string text;
    if (!Resources::readFile(path, ResourceKind::Curve, text, error)) return false;
    return fromJson(text, out, error, Resources::resolve(path, ResourceKind::Curve).string());
}

}  // namespace eng
