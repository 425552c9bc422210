/*
 * Makes the two interface components available to templates and animation. registerGuiComponents()
 * stores a factory per type name and then the animated properties; a factory later adds its
 * component to the object and fills it from JSON, with defaults for absent fields. Each animated
 * property is a getter and setter pair that passes its numbers through four float slots.
 */
#include "engine/gui/GuiComponents.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/anim/AnimPropertyRegistry.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/template/Template.h"

namespace eng {

namespace {

using nlohmann::json;

// Reads an enumerated field by the names of its values (in enum order); a name outside the
// list is an error that lists the names.
template <class E, size_t N>
E getEnum(TemplateContext& ctx, const json& j, const char* field, const std::array<const char*, N>& names, E def) {
    // An absent field gives def silently, while a value that is not a string ends in the same
    // error as an unknown name. The error also returns def, so the caller carries on.
    auto it = j.find(field);
    if (it == j.end()) return def;
    // The position in the list is cast to the enum, so "UpperRight" at index 2 becomes
    // TextAnchor::UpperRight; a list must keep the order of its enum.
    if (it->is_string())
        for (size_t i = 0; i < N; ++i)
            if (it->get<std::string>() == names[i]) return static_cast<E>(i);
    std::string allowed;
    for (const char* n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    ctx.error(field, "expected one of " + allowed);
    return def;
}

constexpr std::array<const char*, 9> kAnchors{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
constexpr std::array<const char*, 3> kAlignments{"Left", "Center", "Right"};
constexpr std::array<const char*, 4> kStyles{"Normal", "Bold", "Italic", "BoldAndItalic"};

bool makeTexture(GameObject& go, const json& j, TemplateContext& ctx) {
    auto& t = go.addComponent<GUITexture>();
    t.setColor(ctx.getVec4(j, "color", t.color()));
    const glm::vec4 inset = ctx.getVec4(j, "pixelInset", glm::vec4(0.f));
    t.setPixelInset({inset.x, inset.y, inset.z, inset.w});
    const glm::vec4 border = ctx.getVec4(j, "border", glm::vec4(0.f));
    // Read as left, right, top, bottom, the field order of RectOffset; the casts cut fractions, so
    // 2.9 becomes 2.
    t.setBorder({static_cast<int>(border.x), static_cast<int>(border.y), static_cast<int>(border.z),
                 static_cast<int>(border.w)});
    const std::string path = ctx.getString(j, "texture", "");
    // Leaving out the path is no error: the component stays without a picture and draws nothing
    // until one is set. A failed load returns false with the component already attached.
    if (!path.empty()) {
        std::string error;
        if (!t.loadTexture(path, &error)) {
            ctx.error("texture", error);
            return false;
        }
    }
    return true;
}

// Has no failing path of its own: it returns true even after getEnum() has reported a bad name,
// with the default in that field.
bool makeText(GameObject& go, const json& j, TemplateContext& ctx) {
    auto& t = go.addComponent<GUIText>();
    t.setText(ctx.getString(j, "text", ""));
    t.setFontFamily(ctx.getString(j, "font", FontLibrary::kDefaultFamily));
    t.setFontSize(ctx.getInt(j, "fontSize", 0));
    t.setFontStyle(getEnum(ctx, j, "fontStyle", kStyles, FontStyle::Normal));
    t.setAnchor(getEnum(ctx, j, "anchor", kAnchors, TextAnchor::UpperLeft));
    t.setAlignment(getEnum(ctx, j, "alignment", kAlignments, TextAlignment::Left));
    t.setLineSpacing(ctx.getFloat(j, "lineSpacing", 1.f));
    t.setTabSize(ctx.getFloat(j, "tabSize", 4.f));
    t.setColor(ctx.getVec4(j, "color", t.color()));
    t.setPixelOffset(ctx.getVec2(j, "pixelOffset", glm::vec2(0.f)));
    return true;
}

// One template serves both components because each offers color() and setColor(); r, g, b, a use
// slots 0 to 3 in both directions.
template <class C>
void addColor(const char* type) {
    AnimPropertyRegistry::add<C>(
        type, "color", {"r", "g", "b", "a"},
        [](const C& c, AnimValues& v) {
            const glm::vec4 col = c.color();
            v = {col.r, col.g, col.b, col.a};
        },
        [](C& c, const AnimValues& v) { c.setColor({v[0], v[1], v[2], v[3]}); });
}

void registerAnimatedProperties() {
    addColor<GUITexture>("GUITexture");
    addColor<GUIText>("GUIText");
    AnimPropertyRegistry::add<GUITexture>(
        "GUITexture", "pixelInset", {"x", "y", "width", "height"},
        [](const GUITexture& t, AnimValues& v) {
            const Rect r = t.pixelInset();
            v = {r.x, r.y, r.width, r.height};
        },
        [](GUITexture& t, const AnimValues& v) { t.setPixelInset({v[0], v[1], v[2], v[3]}); });
    // Only two channels are named, so the getter zeroes the other slots and the setter ignores
    // them.
    AnimPropertyRegistry::add<GUIText>(
        "GUIText", "pixelOffset", {"x", "y"},
        [](const GUIText& t, AnimValues& v) { v = {t.pixelOffset().x, t.pixelOffset().y, 0.f, 0.f}; },
        [](GUIText& t, const AnimValues& v) { t.setPixelOffset({v[0], v[1]}); });
    // A whole-pixel size driven by a float: 15.6 is set as 16. A value that rounds to 0 selects
    // the default size, and the getter then reports 0, not 16.
    AnimPropertyRegistry::add<GUIText>(
        "GUIText", "fontSize", {},
        [](const GUIText& t, AnimValues& v) { v = {static_cast<float>(t.fontSize()), 0.f, 0.f, 0.f}; },
        [](GUIText& t, const AnimValues& v) { t.setFontSize(static_cast<int>(std::lround(v[0]))); });
}

}  // namespace

void registerGuiComponents() {
    ComponentRegistry::add("GUITexture", makeTexture);
    ComponentRegistry::add("GUIText", makeText);
    registerAnimatedProperties();
}

}  // namespace eng
