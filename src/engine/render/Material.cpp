/*
 * Turns material JSON into Material objects shared by path. load() hands the path to Resources,
 * whose registered loader reads the file, parses the text and passes the result to fromJson(),
 * which checks the fields and loads the texture. A fault in reading, parsing or checking makes the
 * loader return nullptr, so a half-filled material is not handed out.
 */
#include "engine/render/Material.h"
#include "engine/resources/JsonText.h"

#include "engine/resources/Resources.h"

namespace eng {

namespace {
// A missing key counts as success and leaves `out` as it was. Three numbers write only r, g and b,
// so [1, 0, 0] keeps the default alpha of 1.
bool readColour(const nlohmann::json& j, const char* key, glm::vec4& out, std::string& fault) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) {
        fault = std::string("\"") + key + "\" must be [r, g, b] or [r, g, b, a]";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            fault = std::string("\"") + key + "\" must hold numbers";
            return false;
        }
        out[static_cast<int>(i)] = (*it)[i].get<float>();
    }
    return true;
}
}  // namespace

std::shared_ptr<Material> Material::fromJson(const nlohmann::json& j, const std::string& source, std::string* error) {
    auto fail = [&](const std::string& fault) -> std::shared_ptr<Material> {
        if (error) *error = source + ": " + fault;
        return nullptr;
    };
    if (!j.is_object()) return fail("a material must be a JSON object");
    auto m = std::make_shared<Material>();
    m->name = source;
    if (auto it = j.find("kind"); it != j.end()) {
        static const std::pair<const char*, MaterialKind> kinds[] = {
            {"unlit", MaterialKind::Unlit}, {"lit", MaterialKind::Lit}, {"lightmapped", MaterialKind::Lightmapped},
            {"transparent", MaterialKind::Transparent}, {"additive", MaterialKind::Additive}};
        bool found = false;
        // A "kind" that is not a string matches no entry and ends in the same error as an unknown
        // name; a missing one leaves Lit.
        for (auto& [name, kind] : kinds)
            if (it->is_string() && it->get<std::string>() == name) {
                m->kind = kind;
                found = true;
            }
        if (!found) return fail("\"kind\" must be unlit, lit, lightmapped, transparent or additive");
    }
    std::string fault;
    if (!readColour(j, "color", m->color, fault) || !readColour(j, "tintColor", m->tintColor, fault)) return fail(fault);
    if (auto it = j.find("doubleSided"); it != j.end()) {
        if (!it->is_boolean()) return fail("\"doubleSided\" must be true or false");
        m->doubleSided = it->get<bool>();
    }
    if (auto it = j.find("texture"); it != j.end()) {
        if (!it->is_string()) return fail("\"texture\" must be a texture resource path");
        std::string texError;
        m->texture = Texture::load(it->get<std::string>(), &texError);
        // Leaving the texture out is fine, but one that is named and cannot be loaded fails the
        // whole material.
        if (!m->texture) return fail("texture: " + texError);
    }
    return m;
}

std::shared_ptr<Material> Material::load(std::string_view path, std::string* error) {
    // The static's initialiser runs once, on the first call, so the loader is registered before
    // Resources::load below needs it.
    static const bool registered = [] {
        Resources::registerLoader<Material>([](std::string_view p, std::string* err) -> std::shared_ptr<Material> {
            std::string text;
            if (!Resources::readFile(p, ResourceKind::Material, text, err)) return nullptr;
            std::string file = Resources::resolve(p, ResourceKind::Material).string();
            std::optional<nlohmann::json> j = JsonText::parse(text, file, err);
            if (!j) return nullptr;
            auto m = fromJson(*j, file, err);
            // fromJson() named the material after the resolved file; replace that with the path
            // the caller asked for.
            if (m) m->name = std::string(p);
            return m;
        });
        return true;
    }();
    (void)registered;
    return Resources::load<Material>(path, error);
}

}  // namespace eng
