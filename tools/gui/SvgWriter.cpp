/*
 * Walks a picture's layers and gathers their SVG text in two streams, one for definitions such as
 * filters and one for drawn elements, joined only when the walk is done. Shapes and paints are
 * handed the writer itself, so they share its streams, id counter and error list. The first
 * refused layer stops the walk, and the caller then gets an empty string with the errors prefixed
 * by the picture's output name.
 */
#include "SvgWriter.h"

#include <charconv>
#include <cmath>

std::string SvgWriter::num(float v) {
    char buf[32];
    // Hundredths of a design unit are finer than any picture the recipes paint.
    const float rounded = std::round(v * 100.f) / 100.f;
    // Rounding -0.004 gives negative zero, which to_chars would print as "-0"; the comparison
    // turns it into a plain 0.
    auto r = std::to_chars(buf, buf + sizeof buf, rounded == 0.f ? 0.f : rounded);
    return std::string(buf, r.ptr);
}

std::string SvgWriter::points(const std::vector<glm::vec2>& pts) {
    std::string s;
    for (const glm::vec2& p : pts) {
        if (!s.empty()) s += ' ';
        s += num(p.x);
        s += ',';
        s += num(p.y);
    }
    return s;
}

std::string SvgWriter::newId(const char* kind) { return kind + std::to_string(++nextId_); }

bool SvgWriter::layers(const std::vector<Layer>& list) {
    for (const Layer& l : list) {
        body_ << "<g";
        if (l.offset != glm::vec2(0.f)) body_ << " transform=\"translate(" << num(l.offset.x) << " " << num(l.offset.y) << ")\"";
        if (l.opacity < 1.f) body_ << " opacity=\"" << num(l.opacity) << "\"";
        if (l.blur > 0.f) {
            // The painter ramps coverage linearly over `blur` pixels; a Gaussian of about 0.29
            // of that width has the same spread.
            const std::string filter = newId("blur");
            defs_ << "<filter id=\"" << filter << "\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\">"
                  << "<feGaussianBlur stdDeviation=\"" << num(l.blur * 0.29f) << "\"/></filter>";
            body_ << " filter=\"url(#" << filter << ")\"";
        }
        body_ << ">";
        bool ok = true;
        // A layer without a shape is a group: its children go inside this g element, so its
        // offset, opacity and blur apply to them together.
        if (!l.shape) ok = layers(l.group);
        else {
            if (l.hasFill) ok = l.shape->svgFill(*this, l.fill.svg(*this));
            // Written after the fill, because later SVG elements paint over earlier ones.
            if (ok && l.strokeWidth > 0.f) ok = l.shape->svgEdge(*this, l.stroke.svg(*this), l.strokeWidth);
        }
        body_ << "</g>";
        if (!ok) return false;
    }
    return true;
}

std::string SvgWriter::write(const Picture& picture, std::vector<std::string>& errors) {
    SvgWriter w;
    if (!w.layers(picture.layers)) {
        for (const std::string& e : w.errors_) errors.push_back(picture.output + ": " + e);
        return {};
    }
    std::ostringstream out;
    // Width and height are in pixels, the viewBox in design units: 512 pixels at scale 2 give a
    // viewBox of 256.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.size.x << "\" height=\"" << picture.size.y
        << "\" viewBox=\"0 0 " << num(static_cast<float>(picture.size.x) / picture.scale) << " "
        << num(static_cast<float>(picture.size.y) / picture.scale) << "\">\n"
        << "<defs>" << w.defs_.str() << "</defs>\n"
        << w.body_.str() << "\n</svg>\n";
    return out.str();
}
