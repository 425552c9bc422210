// Writes a recipe's picture as SVG: every shape as vector elements (masks for intersections and
// cut-outs), paints as gradients, blur as a Gaussian filter. What a signed distance cannot say
// as a vector (a shrunk shape, a grown combination, the outline of a line or a combination) is
// refused with a message, so a vector picture is never silently wrong.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Recipe.h"

class SvgWriter {
public:
    // The SVG text of `picture`, or empty after adding to `errors` what cannot be written.
    static std::string write(const Picture& picture, std::vector<std::string>& errors);

    // For shapes: a number, a point list, a new element id.
    static std::string num(float v);
    static std::string points(const std::vector<glm::vec2>& pts);
    std::string newId(const char* kind);
    std::ostringstream& defs() { return defs_; }
    std::ostringstream& body() { return body_; }
    void fail(const std::string& why) { errors_.push_back(why); }

private:
    std::string paint(const Paint& p);
    bool layers(const std::vector<Layer>& list);

    std::ostringstream defs_, body_;
    std::vector<std::string> errors_;
    int nextId_ = 0;
};
