/*
 * Turns a JSON paint into a sorted list of colour stops and answers for it in two ways: the colour
 * at a point, or the text of an SVG paint. A plain colour is stored as one stop at 0, and a
 * gradient with a single stop is treated like it. A successful parse has to come before at() or
 * svg(), since both read the first stop without checking for an empty list.
 */
#include "Paint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "SvgWriter.h"

bool Paint::parseColor(const std::string& hex, glm::vec4& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    for (size_t i = 1; i < hex.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return false;
    // Two hex digits make one channel: "#ff800080" gives red 1, green 128/255 or about 0.5, blue 0
    // and alpha about 0.5.
    auto channel = [&](size_t i) { return static_cast<float>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
    out = {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.f};
    return true;
}

glm::vec4 Paint::at(glm::vec2 p) const {
    if (kind_ == Kind::Solid || stops_.size() == 1) return stops_.front().second;
    float t = 0.f;
    if (kind_ == Kind::Linear) {
        const glm::vec2 d = b_ - a_;
        const float len2 = glm::dot(d, d);
        // Projects the point onto the line between the ends: from (0, 0) to (0, 10), the point (3,
        // 4) gives 40 / 100 = 0.4. Ends that coincide would divide by zero, so they give 0.
        t = len2 > 0.f ? glm::dot(p - a_, d) / len2 : 0.f;
    } else {
        t = b_.x > 0.f ? glm::length(p - a_) / b_.x : 0.f;
    }
    if (t <= stops_.front().first) return stops_.front().second;
    for (size_t i = 1; i < stops_.size(); ++i)
        if (t <= stops_[i].first) {
            const auto& [t0, c0] = stops_[i - 1];
            const auto& [t1, c1] = stops_[i];
            // The first stop at or past t closes the segment. Two stops at one position make a
            // hard step: with stops at 0, 0.5, 0.5 and 1, t = 0.5 takes the first of the pair and
            // t = 0.6 mixes from the second.
            const float k = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
            return glm::mix(c0, c1, k);
        }
    return stops_.back().second;
}

bool Paint::parse(const nlohmann::json& j, const std::string& where, Paint& out, std::vector<std::string>& errors) {
    auto fail = [&](const std::string& what) {
        errors.push_back(where + ": " + what);
        return false;
    };
    // Clears what an earlier parse left; the plain colour case below also relies on the kind being
    // Solid again.
    out = Paint{};
    if (j.is_string()) {
        glm::vec4 c;
        if (!parseColor(j.get<std::string>(), c)) return fail("bad colour \"" + j.get<std::string>() + "\"");
        out.stops_ = {{0.f, c}};
        return true;
    }
    const bool linear = j.is_object() && j.contains("linear");
    const bool radial = j.is_object() && j.contains("radial");
    if (!linear && !radial) return fail("a paint is a colour or a gradient, not " + j.dump());
    const nlohmann::json& g = j[linear ? "linear" : "radial"];
    try {
        if (linear) {
            out.kind_ = Kind::Linear;
            out.a_ = {g.at("from").at(0).get<float>(), g.at("from").at(1).get<float>()};
            out.b_ = {g.at("to").at(0).get<float>(), g.at("to").at(1).get<float>()};
        } else {
            out.kind_ = Kind::Radial;
            out.a_ = {g.at("center").at(0).get<float>(), g.at("center").at(1).get<float>()};
            out.b_ = {g.at("radius").get<float>(), 0.f};
        }
        for (const auto& s : g.at("stops")) {
            glm::vec4 c;
            if (!parseColor(s.at(1).get<std::string>(), c)) return fail("bad colour in " + s.dump());
            out.stops_.emplace_back(s.at(0).get<float>(), c);
        }
    } catch (const nlohmann::json::exception& e) {
        return fail("bad gradient " + g.dump() + ": " + e.what());
    }
    if (out.stops_.empty()) return fail("a gradient without stops");
    // The lookup in at() needs ascending positions. The sort is stable because the written order
    // of stops at one position decides which colour lies on which side of the step.
    std::stable_sort(out.stops_.begin(), out.stops_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    return true;
}

namespace {
std::string svgColour(glm::vec4 c) {
    auto byte = [](float v) { return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f))); };
    if (c.a >= 1.f) return "rgb(" + byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + ")";
    return "rgba(" + byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + "," + SvgWriter::num(c.a) + ")";
}
}  // namespace

std::string Paint::svg(SvgWriter& writer) const {
    if (kind_ == Kind::Solid || stops_.size() == 1) return svgColour(stops_.front().second);
    const std::string id = writer.newId("paint");
    std::ostringstream& d = writer.defs();
    if (kind_ == Kind::Linear)
        d << "<linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\"" << SvgWriter::num(a_.x)
          << "\" y1=\"" << SvgWriter::num(a_.y) << "\" x2=\"" << SvgWriter::num(b_.x) << "\" y2=\"" << SvgWriter::num(b_.y)
          << "\">";
    else
        d << "<radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\"" << SvgWriter::num(a_.x)
          << "\" cy=\"" << SvgWriter::num(a_.y) << "\" r=\"" << SvgWriter::num(b_.x) << "\">";
    // The colour is made opaque here and its alpha given as stop-opacity alone; leaving it in both
    // would apply a half-transparent stop's alpha twice.
    for (const auto& [t, c] : stops_)
        d << "<stop offset=\"" << SvgWriter::num(t) << "\" stop-color=\"" << svgColour(glm::vec4(glm::vec3(c), 1.f))
          << "\" stop-opacity=\"" << SvgWriter::num(c.a) << "\"/>";
    d << (kind_ == Kind::Linear ? "</linearGradient>" : "</radialGradient>");
    return "url(#" + id + ")";
}
