/*
 * Turns recipe text into pictures, each holding a tree of layers. Recipe::parse checks an image's
 * output, size and scale, then parseLayers and parseLayer call each other down through groups and
 * styles. Styles are expanded on the way by copying their JSON with the variables filled in, so
 * the finished tree holds just shapes and groups. Errors are collected as parsing goes on, and an
 * image with a bad layer is left out while sound ones are kept.
 */
#include "Recipe.h"

namespace {

using nlohmann::json;

// Replaces whole strings and not parts of them: with a variable c, "$c" is replaced but "a$c" is
// not. The value may be any JSON, such as a number or a list, and an unknown name is left as it
// stands. Inner "vars" are filled in too, so a style can hand its own variable on to a style it
// uses.
json substitute(const json& j, const json& vars) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '$' && vars.contains(s.substr(1))) return vars[s.substr(1)];
        return j;
    }
    if (j.is_array() || j.is_object()) {
        json out = j;
        for (auto it = out.begin(); it != out.end(); ++it) *it = substitute(*it, vars);
        return out;
    }
    return j;
}

bool parseLayer(const json& j, const std::string& where, const json& styles, Layer& out, std::vector<std::string>& errors,
                int depth);

bool parseLayers(const json& list, const std::string& where, const json& styles, std::vector<Layer>& out,
                 std::vector<std::string>& errors, int depth) {
    if (!list.is_array()) {
        errors.push_back(where + ": layers are a list");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        Layer layer;
        if (parseLayer(list[i], where + " layer " + std::to_string(i), styles, layer, errors, depth))
            out.push_back(std::move(layer));
        else
            ok = false;
    }
    return ok;
}

bool parseLayer(const json& j, const std::string& where, const json& styles, Layer& out, std::vector<std::string>& errors,
                int depth) {
    if (!j.is_object()) {
        errors.push_back(where + ": a layer is an object");
        return false;
    }
    // Groups and styles both add one to the depth. Without this limit a style that uses itself
    // would recurse until the stack ran out.
    if (depth > 16) {
        errors.push_back(where + ": styles nest too deep (a style using itself?)");
        return false;
    }
    try {
        // Read before the kind of layer is decided, because offset and opacity hold for styles and
        // groups as well as shapes.
        if (j.contains("offset")) out.offset = {j["offset"].at(0).get<float>(), j["offset"].at(1).get<float>()};
        out.opacity = j.value("opacity", 1.f);
        if (j.contains("use")) {
            const std::string name = j["use"].get<std::string>();
            if (!styles.contains(name)) {
                errors.push_back(where + ": no style \"" + name + "\"");
                return false;
            }
            const json layers = substitute(styles[name], j.value("vars", json::object()));
            return parseLayers(layers, where + " (" + name + ")", styles, out.group, errors, depth + 1);
        }
        if (j.contains("group")) return parseLayers(j["group"], where, styles, out.group, errors, depth + 1);
        if (!j.contains("shape")) {
            errors.push_back(where + ": a layer has a shape, a group or a style to use");
            return false;
        }
        out.shape = Shape::parse(j["shape"], where, errors);
        bool ok = out.shape != nullptr;
        if (j.contains("fill")) {
            out.hasFill = true;
            // The parse stands to the left of && so that it runs even when the shape was bad, and
            // one run reports the faults of both.
            ok = Paint::parse(j["fill"], where + " fill", out.fill, errors) && ok;
        }
        if (j.contains("stroke")) {
            const json& s = j["stroke"];
            out.strokeWidth = s.value("width", 1.f);
            ok = Paint::parse(s.value("paint", json("#000000")), where + " stroke", out.stroke, errors) && ok;
        }
        out.blur = j.value("blur", 0.f);
        // A stroke of zero or negative width counts as none, as it does when the canvas paints.
        if (!out.hasFill && out.strokeWidth <= 0.f) {
            errors.push_back(where + ": a shape layer has a fill or a stroke");
            ok = false;
        }
        return ok;
    } catch (const json::exception& e) {
        errors.push_back(where + ": " + e.what());
        return false;
    }
}

}  // namespace

bool Recipe::parse(const std::string& text, const std::string& file, const json& styles, std::vector<Picture>& out,
                   std::vector<std::string>& errors) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        errors.push_back(file + ": JSON syntax error: " + e.what());
        return false;
    }
    if (!j.is_object() || !j.contains("images") || !j["images"].is_array()) {
        errors.push_back(file + ": expected {\"images\": [...]}");
        return false;
    }
    bool ok = true;
    for (const json& image : j["images"]) {
        Picture p;
        try {
            p.output = image.at("output").get<std::string>();
            p.size = {image.at("size").at(0).get<int>(), image.at("size").at(1).get<int>()};
            p.scale = image.value("scale", 1.f);
            p.svg = image.value("format", std::string("png")) == "svg";
        } catch (const json::exception& e) {
            errors.push_back(file + ": an image needs \"output\" and \"size\": " + e.what());
            ok = false;
            continue;
        }
        if (p.size.x <= 0 || p.size.y <= 0 || p.size.x > 4096 || p.size.y > 4096) {
            errors.push_back(file + ": " + p.output + ": size out of range");
            ok = false;
            continue;
        }
        // Written as a negated range so that NaN would be refused as well. The canvas divides by
        // the scale, so it must not be zero.
        if (!(p.scale >= 1.f / 64.f && p.scale <= 64.f)) {
            errors.push_back(file + ": " + p.output + ": scale out of range (1/64..64)");
            ok = false;
            continue;
        }
        // An image without "layers" is accepted and becomes an empty picture.
        if (parseLayers(image.value("layers", json::array()), file + ": " + p.output, styles, p.layers, errors, 0))
            out.push_back(std::move(p));
        else
            ok = false;
    }
    return ok;
}
