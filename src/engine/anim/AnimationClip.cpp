/*
 * Loads animation clips from JSON, checking the parts as it goes, and keeps their curves and
 * events. load() goes through the resource system, whose registered loader ends in parse(); the
 * helpers give a plain reason, to which parse() adds the curve or event number and the file name.
 * One fault rejects the whole clip, so callers get either a complete clip or null. setCurve() and
 * addEvent() keep the rules that other code leans on: one curve per path, type and property, each
 * with keys, and events in time order.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/resources/JsonText.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace eng {

namespace {
using json = nlohmann::json;

std::shared_ptr<AnimationClip> loadFromResources(std::string_view path, std::string* error) {
    // Resolved here for the file name that parse() puts in its messages and takes as the clip's
    // default name; the text itself is read by resource path.
    std::filesystem::path file = Resources::resolve(path, ResourceKind::Clip, error);
    if (file.empty()) return nullptr;
    std::string text;
    if (!Resources::readFile(path, ResourceKind::Clip, text, error)) return nullptr;
    return AnimationClip::parse(text, file.string(), error);
}

bool parseWrap(const json& j, AnimationWrapMode& out, std::string& why) {
    // Without the field the caller's mode stays as it was. A value that is not text is turned into
    // an empty one below and so ends in the error branch.
    if (!j.contains("wrapMode")) return true;
    const json& v = j["wrapMode"];
    std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "once") out = AnimationWrapMode::Once;
    else if (s == "loop") out = AnimationWrapMode::Loop;
    else if (s == "pingpong") out = AnimationWrapMode::PingPong;
    else if (s == "clampForever") out = AnimationWrapMode::ClampForever;
    else {
        why = "\"wrapMode\" must be \"once\", \"loop\", \"pingpong\" or \"clampForever\", not " + v.dump();
        return false;
    }
    return true;
}

bool parseBinding(const json& c, AnimationBinding& b, std::string& why) {
    if (!c.is_object()) {
        why = "is not an object";
        return false;
    }
    // Checked first because value() throws when a field is present but of another type.
    for (const char* f : {"path", "type", "property"}) {
        if (c.contains(f) && !c[f].is_string()) {
            why = std::string("\"") + f + "\" must be a text";
            return false;
        }
    }
    b.path = c.value("path", "");
    b.type = c.value("type", "");
    b.property = c.value("property", "");
    if (b.type.empty() || b.property.empty()) {
        why = "needs \"type\" and \"property\"";
        return false;
    }
    if (!AnimationCurve::fromJson(c.dump(), b.curve, &why)) return false;
    // setCurve() would take a curve without keys as a removal, so the file's mistake is reported
    // here instead.
    if (b.curve.keys().empty()) {
        why = "has no keys";
        return false;
    }
    std::string rule = "smooth";
    if (c.contains("tangents")) rule = c["tangents"].is_string() ? c["tangents"].get<std::string>() : "";
    if (rule != "smooth" && rule != "linear" && rule != "flat") {
        why = "\"tangents\" must be \"smooth\", \"linear\" or \"flat\"";
        return false;
    }
    // Keys written with their own tangents keep them; the rule fills in the others.
    const json& keys = c["keys"];
    for (int i = 0; i < b.curve.length(); ++i) {
        // A key of four elements brings its own tangents. The JSON key is looked up by the curve
        // key's index, so both must be in the same order. Under "flat" neither branch applies and
        // the keys stay as fromJson made them.
        if (keys[static_cast<size_t>(i)].size() == 4) continue;
        if (rule == "smooth") {
            b.curve.smoothTangents(i, 0.f);
        } else if (rule == "linear") {
            b.curve.setLinearTangents(i);
        }
    }
    return true;
}

bool parseEvent(const json& e, AnimationEvent& ev, std::string& why) {
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
        !e["function"].is_string()) {
        why = "needs a number \"time\" and a text \"function\"";
        return false;
    }
    ev.time = e["time"].get<float>();
    ev.functionName = e["function"].get<std::string>();
    auto bad = [&](const char* msg) {
        why = msg;
        return false;
    };
    // The first field found wins: with both "int": 3 and "float": 0.5 the parameter is 3. With
    // none of them it keeps its default.
    if (e.contains("int")) {
        if (!e["int"].is_number_integer()) return bad("\"int\" must be a whole number");
        ev.parameter = Value(e["int"].get<int>());
    } else if (e.contains("float")) {
        if (!e["float"].is_number()) return bad("\"float\" must be a number");
        ev.parameter = Value(e["float"].get<float>());
    } else if (e.contains("string")) {
        if (!e["string"].is_string()) return bad("\"string\" must be a text");
        ev.parameter = Value(e["string"].get<std::string>());
    }
    return true;
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::load(std::string_view resourcePath, std::string* error) {
    // The initialiser of this static runs once, at the first call, so the loader is registered
    // before Resources::load asks for it.
    static const bool registered = [] {
        Resources::registerLoader<AnimationClip>(loadFromResources);
        return true;
    }();
    (void)registered;
    return Resources::load<AnimationClip>(resourcePath, error);
}

std::shared_ptr<AnimationClip> AnimationClip::parse(std::string_view text, const std::string& fileName,
                                                    std::string* error) {
    auto fail = [&](const std::string& msg) -> std::shared_ptr<AnimationClip> {
        if (error) *error = fileName + ": " + msg;
        return nullptr;
    };
    std::optional<json> parsed = eng::JsonText::parse(text, fileName, error);
    if (!parsed) return nullptr;
    json& j = *parsed;
    if (!j.is_object()) return fail("a clip must be a JSON object");
    // Cut at the first dot, so "walk.clip.json" gives the name "walk".
    std::string stem = std::filesystem::path(fileName).filename().string();
    if (auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
    if (j.contains("name") && !j["name"].is_string()) return fail("\"name\" must be a text");
    auto clip = std::make_shared<AnimationClip>(j.value("name", stem));
    std::string why;
    if (!parseWrap(j, clip->wrapMode, why)) return fail(why);
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0.f) return fail("\"length\" must be a number >= 0");
        clip->setLength(j["length"].get<float>());
    }
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) return fail("\"curves\" must be a list");
        for (size_t i = 0; i < j["curves"].size(); ++i) {
            AnimationBinding b;
            if (!parseBinding(j["curves"][i], b, why)) return fail("curve " + std::to_string(i) + ": " + why);
            clip->setCurve(std::move(b.path), std::move(b.type), std::move(b.property), std::move(b.curve));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return fail("\"events\" must be a list");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            AnimationEvent ev;
            if (!parseEvent(j["events"][i], ev, why)) return fail("event " + std::to_string(i) + ": " + why);
            clip->addEvent(std::move(ev));
        }
    }
    return clip;
}

void AnimationClip::setCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    auto it = std::find_if(curves_.begin(), curves_.end(), [&](const AnimationBinding& b) {
        return b.path == path && b.type == type && b.property == property;
    });
    // An empty curve means removal, so no curve without keys enters the list; length() needs that
    // when it reads the last key.
    if (curve.keys().empty()) {
        if (it != curves_.end()) curves_.erase(it);
    } else if (it != curves_.end()) {
        it->curve = std::move(curve);
    } else {
        curves_.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
    }
    // Raised by every call, even one that found nothing to remove; event edits leave it alone.
    ++version_;
}

void AnimationClip::clearCurves() {
    curves_.clear();
    ++version_;
}

void AnimationClip::addEvent(AnimationEvent e) {
    // upper_bound puts the new event behind those of equal time: one at 0.5 added to 0.2, 0.5, 0.9
    // becomes the third, so events at the same time keep the order they were added in.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

void AnimationClip::clearEvents() { events_.clear(); }

float AnimationClip::length() const {
    // A set length wins even when it is shorter than the curves, and 0 counts as set. Otherwise
    // curves ending at 0.8 and an event at 1.2 give 1.2, and a clip with neither gives 0.
    if (length_ >= 0.f) return length_;
    float len = 0.f;
    for (const AnimationBinding& b : curves_) len = std::max(len, b.curve.keys().back().time);
    for (const AnimationEvent& e : events_) len = std::max(len, e.time);
    return len;
}

}  // namespace eng
