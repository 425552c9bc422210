/*
 * Builds shapes from JSON and lets each answer with a signed distance, negative inside, or with
 * the SVG elements that draw it. Shape::parse lets parseBase pick the class by key, then wraps the
 * result if it is moved, turned or grown. Combinations parse their parts through Shape::parse
 * again, so transforms and combinations nest freely. Path curves and glyph outlines are flattened
 * to points before the shape is made, so both kinds of output follow the same polygons. A shape
 * with no vector form reports that to the writer and returns false, which the enclosing shapes
 * pass on.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include <stb/stb_truetype.h>

#include "engine/core/Number.h"
#include "engine/gui/Font.h"
#include "engine/gui/FontLibrary.h"
#include "SvgWriter.h"

namespace {

using nlohmann::json;
using Contour = std::vector<glm::vec2>;

// Projects p onto the segment and clamps to its ends: from (0, 0) to (10, 0), the point (13, 4)
// gives t = 1.3, clamped to 1, and a distance of 5. A segment of no length is treated as its first
// point, which avoids a division by zero.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

class RectShape : public Shape {
public:
    // The rectangle comes as x, y, width, height. The corner radius is capped at half the shorter
    // side: 10 by 4 with radius 5 gets radius 2, a capsule.
    RectShape(glm::vec4 r, float radius) : centre_(r.x + r.z / 2, r.y + r.w / 2), half_(r.z / 2, r.w / 2), radius_(std::min({radius, r.z / 2, r.w / 2})) {}
    float distance(glm::vec2 p) const override {
        // Measures from the rectangle shrunk by the radius, then takes the radius off again, which
        // rounds the corners. With half size (10, 5) and radius 2, a point 13 right of the centre
        // gives q = (5, -3) and 5 - 2 = 3. At the centre q is (-8, -3), so the second term
        // supplies -3 and the result is -5.
        const glm::vec2 q = glm::abs(p - centre_) - half_ + radius_;
        return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius_;
    }
    bool svgFill(SvgWriter& svg, const std::string& colour) const override {
        svg.body() << "<rect" << attrs() << " fill=\"" << colour << "\"/>";
        return true;
    }
    bool svgEdge(SvgWriter& svg, const std::string& colour, float width) const override {
        svg.body() << "<rect" << attrs() << " fill=\"none\" stroke=\"" << colour << "\" stroke-width=\""
                   << SvgWriter::num(width) << "\"/>";
        return true;
    }

private:
    std::string attrs() const {
        const glm::vec2 o = centre_ - half_;
        return " x=\"" + SvgWriter::num(o.x) + "\" y=\"" + SvgWriter::num(o.y) + "\" width=\"" +
               SvgWriter::num(2 * half_.x) + "\" height=\"" + SvgWriter::num(2 * half_.y) + "\" rx=\"" +
               SvgWriter::num(radius_) + "\"";
    }
    glm::vec2 centre_, half_;
    float radius_;
};

class EllipseShape : public Shape {
public:
    EllipseShape(glm::vec2 c, glm::vec2 r) : centre_(c), radius_(r) {}
    float distance(glm::vec2 p) const override {
        // First-order distance to an ellipse: exact for circles, close enough for soft shapes.
        const glm::vec2 q = (p - centre_) / radius_;
        const float k = glm::length(q);
        // At the centre the gradient below has no direction and would divide by zero; the nearest
        // edge is one shorter radius away.
        if (k == 0.f) return -std::min(radius_.x, radius_.y);
        // k is 1 on the outline, and dividing k - 1 by the length of its gradient turns it into a
        // distance. For a circle of radius 10 and a point 15 from the centre, k is 1.5 and the
        // gradient 0.1, which gives 5.
        const glm::vec2 grad = q / (radius_ * k);
        return (k - 1.f) / glm::length(grad);
    }
    bool svgFill(SvgWriter& svg, const std::string& colour) const override {
        svg.body() << "<ellipse" << attrs() << " fill=\"" << colour << "\"/>";
        return true;
    }
    bool svgEdge(SvgWriter& svg, const std::string& colour, float width) const override {
        svg.body() << "<ellipse" << attrs() << " fill=\"none\" stroke=\"" << colour << "\" stroke-width=\""
                   << SvgWriter::num(width) << "\"/>";
        return true;
    }

private:
    std::string attrs() const {
        return " cx=\"" + SvgWriter::num(centre_.x) + "\" cy=\"" + SvgWriter::num(centre_.y) + "\" rx=\"" +
               SvgWriter::num(radius_.x) + "\" ry=\"" + SvgWriter::num(radius_.y) + "\"";
    }
    glm::vec2 centre_, radius_;
};

// Closed contours filled by the non-zero winding rule (glyph outlines, paths, polygons).
class ContourShape : public Shape {
public:
    explicit ContourShape(std::vector<Contour> contours) : contours_(std::move(contours)) {}
    float distance(glm::vec2 p) const override {
        float d = 1e30f;
        int winding = 0;
        for (const Contour& c : contours_)
            for (size_t i = 0, n = c.size(); i < n; ++i) {
                // The modulo joins the last point to the first, so contours are closed without
                // repeating their start.
                const glm::vec2 a = c[i], b = c[(i + 1) % n];
                d = std::min(d, segmentDistance(p, a, b));
                // Counts the edges crossed by a ray from p towards larger x, up for those with
                // growing y and down for the others. One end of the y range is included and the
                // other is not, so a corner shared by two edges is not counted twice.
                if (a.y <= p.y) {
                    if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0.f) ++winding;
                } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0.f) {
                    --winding;
                }
            }
        // Any winding but zero is inside, so a hole has to run the opposite way to the contour
        // around it; one running the same way stays filled.
        return winding != 0 ? -d : d;
    }
    bool svgFill(SvgWriter& svg, const std::string& colour) const override {
        // No fill rule is written because SVG's default is non-zero too, the same rule as in
        // distance().
        svg.body() << "<path d=\"" << pathData() << "\" fill=\"" << colour << "\"/>";
        return true;
    }
    bool svgEdge(SvgWriter& svg, const std::string& colour, float width) const override {
        svg.body() << "<path d=\"" << pathData() << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\""
                   << SvgWriter::num(width) << "\"/>";
        return true;
    }

private:
    std::string pathData() const {
        std::string d;
        // SVG reads further coordinates after an M as lines, so the points need no L between them,
        // and Z draws the closing edge.
        for (const Contour& c : contours_) d += (d.empty() ? "M" : " M") + SvgWriter::points(c) + " Z";
        return d;
    }
    std::vector<Contour> contours_;
};

class StrokeShape : public Shape {
public:
    StrokeShape(Contour points, float width) : points_(std::move(points)), half_(width / 2) {}
    // Taking half the width off the distance to the nearest segment gives round ends and round
    // joins without further work.
    float distance(glm::vec2 p) const override {
        float d = 1e30f;
        // One point makes a dot, as the loop below then has no segment to measure. parseBase
        // refuses an empty list, so there is at least one point.
        if (points_.size() == 1) d = glm::length(p - points_[0]);
        for (size_t i = 0; i + 1 < points_.size(); ++i) d = std::min(d, segmentDistance(p, points_[i], points_[i + 1]));
        return d - half_;
    }
    bool svgFill(SvgWriter& svg, const std::string& colour) const override {
        // A polyline of one point has no segment to stroke, so the dot is written as a circle.
        if (points_.size() == 1) {
            svg.body() << "<circle cx=\"" << SvgWriter::num(points_[0].x) << "\" cy=\"" << SvgWriter::num(points_[0].y)
                       << "\" r=\"" << SvgWriter::num(half_) << "\" fill=\"" << colour << "\"/>";
            return true;
        }
        // The line's own area is drawn as a stroke, so the fill colour goes there; the round caps
        // and joins match distance().
        svg.body() << "<polyline points=\"" << SvgWriter::points(points_) << "\" fill=\"none\" stroke=\"" << colour
                   << "\" stroke-width=\"" << SvgWriter::num(2 * half_)
                   << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
        return true;
    }

private:
    Contour points_;
    float half_;
};

class ArcShape : public Shape {
public:
    // Angles are in degrees, growing from the x axis towards positive y, which is clockwise on the
    // picture. The span is the plain difference of the two, so an arc across the x axis is given
    // as 350 to 380 and not as 350 to 20.
    ArcShape(glm::vec2 c, float r, float from, float to, float width)
        : centre_(c), radius_(r), from_(glm::radians(from)), span_(glm::radians(to - from)), half_(width / 2) {}
    float distance(glm::vec2 p) const override {
        const glm::vec2 q = p - centre_;
        float a = std::atan2(q.y, q.x) - from_;
        const float turn = 2.f * std::numbers::pi_v<float>;
        // fmod keeps the sign of its argument, so a turn is added and the remainder taken again to
        // land in 0 up to one turn. For an arc from 350 degrees, a point at 10 gives -340, then
        // 20, which lies within a span of 30.
        a = std::fmod(std::fmod(a, turn) + turn, turn);
        if (a <= span_) return std::abs(glm::length(q) - radius_) - half_;
        // Outside the sweep the nearest part of the arc is one of its ends, which makes the caps
        // round.
        const glm::vec2 e0 = centre_ + radius_ * glm::vec2(std::cos(from_), std::sin(from_));
        const glm::vec2 e1 = centre_ + radius_ * glm::vec2(std::cos(from_ + span_), std::sin(from_ + span_));
        return std::min(glm::length(p - e0), glm::length(p - e1)) - half_;
    }
    bool svgFill(SvgWriter& svg, const std::string& colour) const override {
        const glm::vec2 e0 = centre_ + radius_ * glm::vec2(std::cos(from_), std::sin(from_));
        const glm::vec2 e1 = centre_ + radius_ * glm::vec2(std::cos(from_ + span_), std::sin(from_ + span_));
        // Two ends and a radius fit two arcs in the same direction of turn, so SVG needs to be
        // told when the longer is meant: a span of 270 degrees sets the flag, 90 does not. The 1
        // after it asks for growing angles, as in distance().
        const bool large = span_ > std::numbers::pi_v<float>;
        svg.body() << "<path d=\"M" << SvgWriter::points({e0}) << " A" << SvgWriter::num(radius_) << " "
                   << SvgWriter::num(radius_) << " 0 " << (large ? 1 : 0) << " 1 " << SvgWriter::points({e1})
                   << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << SvgWriter::num(2 * half_)
                   << "\" stroke-linecap=\"round\"/>";
        return true;
    }

private:
    glm::vec2 centre_;
    float radius_, from_, span_, half_;
};

enum class Combine { Union, Intersect, Subtract };

class CombinedShape : public Shape {
public:
    CombinedShape(Combine op, std::vector<std::shared_ptr<Shape>> parts) : op_(op), parts_(std::move(parts)) {}
    float distance(glm::vec2 p) const override {
        // Needs at least one part; parseBase refuses an empty list.
        float d = parts_[0]->distance(p);
        for (size_t i = 1; i < parts_.size(); ++i) {
            const float e = parts_[i]->distance(p);
            // Subtracting treats the inside of a later part as outside: a point 5 deep in the
            // first and 2 deep in the second gives max(-5, 2) = 2. The sign is right throughout,
            // but near corners the amount can fall short of the real distance, which shows in wide
            // blurs.
            d = op_ == Combine::Union ? std::min(d, e) : op_ == Combine::Intersect ? std::max(d, e) : std::max(d, -e);
        }
        return d;
    }
    // A union paints every part; an intersection paints each part through a mask of the ones
    // before it; a cut-out paints the first part through a mask that blacks out the others.
    bool svgFill(SvgWriter& svg, const std::string& colour) const override {
        if (op_ == Combine::Union) {
            for (const auto& part : parts_)
                if (!part->svgFill(svg, colour)) return false;
            return true;
        }
        const std::string mask = svg.newId("mask");
        std::ostringstream inner;
        // Parts write straight to the writer's body, so an empty stream takes its place while the
        // mask's content is drawn. Masks nested inside the parts get their own definitions first.
        std::swap(inner, svg.body());
        bool ok = true;
        if (op_ == Combine::Intersect) {
            ok = parts_[0]->svgFill(svg, "#fff");
        } else {
            // White shows and black hides in a mask, so everything starts visible and the later
            // parts are blacked out of it.
            svg.body() << "<rect x=\"-1e5\" y=\"-1e5\" width=\"2e5\" height=\"2e5\" fill=\"#fff\"/>";
            for (size_t i = 1; ok && i < parts_.size(); ++i) ok = parts_[i]->svgFill(svg, "#000");
        }
        // The real body goes back before the failure check, so the writer has its earlier output
        // again on either way out.
        std::swap(inner, svg.body());
        if (!ok) return false;
        // The region is spelled out because a mask otherwise ends a little beyond the bounding box
        // of what it is applied to. The text is added in one piece, after the parts have finished
        // writing definitions of their own.
        svg.defs() << "<mask id=\"" << mask << "\" maskUnits=\"userSpaceOnUse\" x=\"-1e5\" y=\"-1e5\" width=\"2e5\" "
                   << "height=\"2e5\">" << inner.str() << "</mask>";
        svg.body() << "<g mask=\"url(#" << mask << ")\">";
        if (op_ == Combine::Intersect) {
            // Each later part inside the mask of the first; more than two nest.
            const CombinedShape rest(Combine::Intersect, {parts_.begin() + 1, parts_.end()});
            // Each level takes one part off the front: for parts A, B and C, a mask of A surrounds
            // a mask of B, through which C is painted.
            ok = parts_.size() == 2 ? parts_[1]->svgFill(svg, colour) : rest.svgFill(svg, colour);
        } else {
            ok = parts_[0]->svgFill(svg, colour);
        }
        svg.body() << "</g>";
        return ok;
    }

private:
    Combine op_;
    std::vector<std::shared_ptr<Shape>> parts_;
};

class TransformedShape : public Shape {
public:
    TransformedShape(std::shared_ptr<Shape> inner, glm::vec2 offset, float degrees, glm::vec2 pivot, float grow)
        : inner_(std::move(inner)), offset_(offset), pivot_(pivot), grow_(grow),
          cos_(std::cos(glm::radians(degrees))), sin_(std::sin(glm::radians(degrees))) {}
    // Moves the point back instead of moving the shape: the offset is undone first, then the turn
    // about the pivot. At 90 degrees about the origin, (0, 5) is looked up at (5, 0), so positive
    // angles turn clockwise on the picture.
    float distance(glm::vec2 p) const override {
        glm::vec2 q = p - offset_ - pivot_;
        q = glm::vec2(cos_ * q.x + sin_ * q.y, -sin_ * q.x + cos_ * q.y) + pivot_;
        // Lowering the distance pushes the outline out by that many units, and a negative value
        // pulls it in.
        return inner_->distance(q) - grow_;
    }
    bool svgFill(SvgWriter& svg, const std::string& colour) const override {
        // SVG applies the rightmost transform first, so the shape is turned about its pivot and
        // then moved, the reverse of the steps in distance().
        svg.body() << "<g transform=\"translate(" << SvgWriter::num(offset_.x) << " " << SvgWriter::num(offset_.y)
                   << ") rotate(" << SvgWriter::num(glm::degrees(std::atan2(sin_, cos_))) << " "
                   << SvgWriter::num(pivot_.x) << " " << SvgWriter::num(pivot_.y) << ")\">";
        bool ok = inner_->svgFill(svg, colour);
        // Growing adds a round-joined band outside the edge; shrinking has no vector form.
        if (ok && grow_ != 0.f) {
            if (grow_ < 0.f) {
                svg.fail("a shrunk shape (negative grow) cannot be written as SVG");
                ok = false;
            } else {
                // A stroke lies half on each side of the outline, so twice the growth reaches
                // exactly that far outwards; its inner half falls on the fill.
                ok = inner_->svgEdge(svg, colour, 2 * grow_);
            }
        }
        // The group is closed even after a failure, which keeps the elements in the body balanced.
        svg.body() << "</g>";
        return ok;
    }
    bool svgEdge(SvgWriter& svg, const std::string& colour, float width) const override {
        // The outline of a grown shape is not the inner outline, so the base class reports it as
        // having no SVG form.
        if (grow_ != 0.f) return Shape::svgEdge(svg, colour, width);
        svg.body() << "<g transform=\"translate(" << SvgWriter::num(offset_.x) << " " << SvgWriter::num(offset_.y)
                   << ") rotate(" << SvgWriter::num(glm::degrees(std::atan2(sin_, cos_))) << " "
                   << SvgWriter::num(pivot_.x) << " " << SvgWriter::num(pivot_.y) << ")\">";
        const bool ok = inner_->svgEdge(svg, colour, width);
        svg.body() << "</g>";
        return ok;
    }

private:
    std::shared_ptr<Shape> inner_;
    glm::vec2 offset_, pivot_;
    float grow_, cos_, sin_;
};

// Curves are flattened into this many straight pieces.
constexpr int kCurveSteps = 16;

// Appends a quadratic curve that starts at the contour's last point, so the contour must not be
// empty. Counting starts at 1 because that point is already there. It is copied, since push_back
// may move the storage a reference would point into. Halfway, at i = 8, the weights are 1/4, 1/2
// and 1/4.
void quadTo(Contour& c, glm::vec2 ctl, glm::vec2 to) {
    const glm::vec2 from = c.back();
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps, u = 1.f - t;
        c.push_back(u * u * from + 2.f * u * t * ctl + t * t * to);
    }
}

// The cubic counterpart of quadTo, with the same need for a starting point; halfway the weights
// are 1/8, 3/8, 3/8 and 1/8.
void cubicTo(Contour& c, glm::vec2 c1, glm::vec2 c2, glm::vec2 to) {
    const glm::vec2 from = c.back();
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps, u = 1.f - t;
        c.push_back(u * u * u * from + 3.f * u * u * t * c1 + 3.f * u * t * t * c2 + t * t * t * to);
    }
}

// Reads a small subset of SVG path syntax: absolute M, L, Q, C and Z, with whitespace between all
// tokens. "M 0 0 L 10 0" is accepted, while "M0,0" is refused because its first token is longer
// than a letter. A command takes one set of coordinates, so the letter is repeated for further
// pieces.
bool parsePath(const std::string& text, std::vector<Contour>& out, std::string& why) {
    std::istringstream in(text);
    std::string token;
    auto number = [&](float& v) {
        return in >> token && eng::parseWhole(token, v);
    };
    auto point = [&](glm::vec2& p) { return number(p.x) && number(p.y); };
    while (in >> token) {
        if (token.size() != 1) {
            why = "expected a command letter, not \"" + token + "\"";
            return false;
        }
        const char cmd = token[0];
        glm::vec2 a, b, c;
        // Nothing to do, as ContourShape closes its contours anyway.
        if (cmd == 'Z') continue;
        // The drawing commands extend the last contour, so one must exist before they run.
        if (cmd != 'M' && out.empty()) {
            why = "a path starts with M";
            return false;
        }
        bool ok = true;
        switch (cmd) {
            case 'M': ok = point(a); if (ok) out.push_back({a}); break;
            case 'L': ok = point(a); if (ok) out.back().push_back(a); break;
            // Control points come first and the end point last, here and for C.
            case 'Q': ok = point(a) && point(b); if (ok) quadTo(out.back(), a, b); break;
            case 'C': ok = point(a) && point(b) && point(c); if (ok) cubicTo(out.back(), a, b, c); break;
            default: why = std::string("unknown command ") + cmd; return false;
        }
        if (!ok) {
            why = std::string("bad numbers after ") + cmd;
            return false;
        }
    }
    if (out.empty()) why = "empty path";
    return !out.empty();
}

bool textContours(const json& j, std::vector<Contour>& out, std::string& why) {
    const std::string text = j.value("text", "");
    const float size = j.value("size", 32.f);
    const std::string family = j.value("font", std::string(eng::FontLibrary::kDefaultFamily));
    const std::string style = j.value("style", "Bold");
    // A style that is neither "Bold" nor "Italic" gives the normal face.
    const eng::FontStyle fs = style == "Bold" ? eng::FontStyle::Bold : style == "Italic" ? eng::FontStyle::Italic
                                                                                            : eng::FontStyle::Normal;
    std::string error;
    std::shared_ptr<eng::Font> font = eng::FontLibrary::get(family, fs, &error);
    if (!font) {
        why = error;
        return false;
    }
    const stbtt_fontinfo& info = font->info();
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, size);
    // Lay out the line first, for its width.
    std::vector<std::pair<int, float>> glyphs;
    float pen = 0.f;
    int previous = 0;
    for (unsigned char ch : text) {
        const int g = stbtt_FindGlyphIndex(&info, ch);
        // Kerning moves the pen before the glyph's position is stored, so it shifts this glyph and
        // those after it. Glyph 0 stands for no predecessor, which skips the first character.
        if (previous) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, g)) * scale;
        glyphs.emplace_back(g, pen);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
        pen += static_cast<float>(advance) * scale;
        previous = g;
    }
    const std::string align = j.value("align", "left");
    const glm::vec2 at(j.at("at")[0].get<float>(), j.at("at")[1].get<float>());
    // The pen now holds the width of the whole line: 100 wide and centred at x = 200, the text
    // starts at 150.
    const float startX = at.x - (align == "center" ? pen / 2.f : align == "right" ? pen : 0.f);
    for (auto [g, x] : glyphs) {
        stbtt_vertex* v = nullptr;
        const int n = stbtt_GetGlyphShape(&info, g, &v);
        const float left = startX + x;   // clang before 16 cannot capture a structured binding
        // Font units have y pointing up and the picture has it pointing down, so y is subtracted
        // from the baseline at.y: with scale 0.05, a height of 700 over a baseline at 100 lands at
        // 65. The flip reverses all contours alike, so holes in letters stay holes.
        auto toPixels = [&](float fx, float fy) { return glm::vec2(left + fx * scale, at.y - fy * scale); };
        for (int i = 0; i < n; ++i) {
            const glm::vec2 p = toPixels(v[i].x, v[i].y);
            // A move opens a new contour; the check after it keeps the other vertex types from
            // extending one that does not exist.
            if (v[i].type == STBTT_vmove) out.push_back({p});
            else if (out.empty()) continue;
            else if (v[i].type == STBTT_vline) out.back().push_back(p);
            else if (v[i].type == STBTT_vcurve) quadTo(out.back(), toPixels(v[i].cx, v[i].cy), p);
            else cubicTo(out.back(), toPixels(v[i].cx, v[i].cy), toPixels(v[i].cx1, v[i].cy1), p);
        }
        // stb allocates the vertices for each glyph, so they are released inside the loop. A space
        // has none, but its advance was already counted in the layout.
        stbtt_FreeShape(&info, v);
    }
    // Text that is empty or all spaces draws nothing and is reported as an error.
    if (out.empty()) why = "text \"" + text + "\" has no outline";
    return !out.empty();
}

glm::vec2 vec2Of(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

Contour pointsOf(const json& j) {
    Contour c;
    for (const json& p : j) c.push_back(vec2Of(p));
    return c;
}

// The keys are tried in the order below and the first one present decides, so an object with both
// "rect" and "circle" is a rectangle. Missing or mistyped values throw JSON exceptions, which
// Shape::parse catches and reports.
std::shared_ptr<Shape> parseBase(const json& j, const std::string& where, std::vector<std::string>& errors) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<Shape> {
        errors.push_back(where + ": " + what);
        return nullptr;
    };
    if (j.contains("rect")) {
        const json& r = j["rect"];
        return std::make_shared<RectShape>(glm::vec4(r.at(0), r.at(1), r.at(2), r.at(3)), j.value("radius", 0.f));
    }
    if (j.contains("circle")) {
        const json& c = j["circle"];
        const float r = c.at(2).get<float>();
        return std::make_shared<EllipseShape>(glm::vec2(c.at(0), c.at(1)), glm::vec2(r, r));
    }
    if (j.contains("ellipse")) {
        const json& e = j["ellipse"];
        return std::make_shared<EllipseShape>(glm::vec2(e.at(0), e.at(1)), glm::vec2(e.at(2), e.at(3)));
    }
    if (j.contains("polygon")) {
        Contour c = pointsOf(j["polygon"]);
        if (c.size() < 3) return fail("a polygon needs three points");
        return std::make_shared<ContourShape>(std::vector<Contour>{std::move(c)});
    }
    if (j.contains("path")) {
        std::vector<Contour> contours;
        std::string why;
        if (!parsePath(j["path"].get<std::string>(), contours, why)) return fail("path: " + why);
        return std::make_shared<ContourShape>(std::move(contours));
    }
    if (j.contains("line")) {
        Contour c = pointsOf(j["line"]);
        if (c.empty()) return fail("a line needs points");
        return std::make_shared<StrokeShape>(std::move(c), j.value("width", 1.f));
    }
    if (j.contains("arc")) {
        const json& a = j["arc"];
        return std::make_shared<ArcShape>(glm::vec2(a.at(0), a.at(1)), a.at(2).get<float>(), a.at(3).get<float>(),
                                          a.at(4).get<float>(), j.value("width", 1.f));
    }
    if (j.contains("text")) {
        std::vector<Contour> contours;
        std::string why;
        if (!textContours(j, contours, why)) return fail(why);
        return std::make_shared<ContourShape>(std::move(contours));
    }
    // The order of parts matters for "subtract": the first is kept and the others are cut out of
    // it. Each part is a full shape with its own offset, rotation and growth.
    for (auto [key, op] : {std::pair{"union", Combine::Union}, std::pair{"intersect", Combine::Intersect},
                           std::pair{"subtract", Combine::Subtract}}) {
        if (!j.contains(key)) continue;
        std::vector<std::shared_ptr<Shape>> parts;
        for (const json& part : j[key]) {
            auto s = Shape::parse(part, where, errors);
            // No message is added here, because the nested parse has already reported the fault.
            if (!s) return nullptr;
            parts.push_back(std::move(s));
        }
        if (parts.empty()) return fail(std::string(key) + " of nothing");
        return std::make_shared<CombinedShape>(op, std::move(parts));
    }
    return fail("unknown shape " + j.dump());
}

}  // namespace

// The answer for shapes that do not override it; a stroke or a growth in an SVG picture then fails
// with this message.
bool Shape::svgEdge(SvgWriter& svg, const std::string&, float) const {
    svg.fail("the outline of a line, an arc, a grown shape or a combination cannot be written as SVG");
    return false;
}

std::shared_ptr<Shape> Shape::parse(const json& j, const std::string& where, std::vector<std::string>& errors) {
    if (!j.is_object()) {
        errors.push_back(where + ": a shape is an object, not " + j.dump());
        return nullptr;
    }
    try {
        std::shared_ptr<Shape> s = parseBase(j, where, errors);
        if (!s) return nullptr;
        const glm::vec2 offset = j.contains("offset") ? vec2Of(j["offset"]) : glm::vec2(0.f);
        const float rotate = j.value("rotate", 0.f);
        const float grow = j.value("grow", 0.f);
        // An untransformed shape is returned bare, which saves a wrapper call for each pixel
        // sampled. A pivot alone changes nothing, so it is read after this check.
        if (offset == glm::vec2(0.f) && rotate == 0.f && grow == 0.f) return s;
        const glm::vec2 pivot = j.contains("pivot") ? vec2Of(j["pivot"]) : glm::vec2(0.f);
        return std::make_shared<TransformedShape>(std::move(s), offset, rotate, pivot, grow);
    } catch (const json::exception& e) {
        errors.push_back(where + ": bad shape " + j.dump() + ": " + e.what());
        return nullptr;
    }
}
