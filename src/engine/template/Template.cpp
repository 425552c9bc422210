/*
 * Builds a tree of game objects from template JSON and keeps it in a private scene, from which
 * instances are made. TemplateLoader::load goes through the Resources cache to parse, which runs
 * build recursively over the objects; build reads fields through TemplateContext and hands each
 * component to its factory in ComponentRegistry. References between objects wait in the context
 * until the whole tree exists. Faults in the fields are collected rather than stopping at the
 * first, and a single one makes parse reject the whole template. Component types must therefore be
 * registered before a template that uses them is loaded.
 */
#include "engine/template/Template.h"
#include "engine/resources/JsonText.h"

#include <map>

#include "engine/core/Layers.h"
#include "engine/resources/Resources.h"

namespace eng {

using nlohmann::json;

// ---- TemplateContext ----

void TemplateContext::error(std::string_view field, std::string_view message) {
    // Gives for example: Car.prefab.json: object "Car/Wheel", field "scale": expected [x, y, z].
    std::string where = objectPath_.empty() ? std::string("(root)") : objectPath_;
    errors_.push_back(file_ + ": object \"" + where + "\", field \"" + std::string(field) + "\": " + std::string(message));
}

// Stores the current object path along with the reference, because by the time parse resolves it
// the context has moved on and an error must still name the object that asked.
void TemplateContext::deferRef(std::string_view field, std::string path, std::function<void(GameObject*)> assign) {
    deferred_.push_back(Deferred{std::string(field), std::move(path), objectPath_, std::move(assign)});
}

namespace {
bool isNumberArray(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}
}  // namespace

// The getters share one rule: a missing field quietly gives the default, while a field of the
// wrong type, null included, records an error and gives the default so that building can go on and
// find further faults. Whole numbers are accepted here.
float TemplateContext::getFloat(const json& j, const char* field, float def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (!it->is_number()) {
        error(field, "expected a number");
        return def;
    }
    return it->get<float>();
}

int TemplateContext::getInt(const json& j, const char* field, int def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    // Goes by how the number is written: 3 is accepted, 3.0 is a float to the parser and is
    // refused.
    if (!it->is_number_integer()) {
        error(field, "expected an integer");
        return def;
    }
    return it->get<int>();
}

bool TemplateContext::getBool(const json& j, const char* field, bool def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (!it->is_boolean()) {
        error(field, "expected true or false");
        return def;
    }
    return it->get<bool>();
}

std::string TemplateContext::getString(const json& j, const char* field, std::string def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (!it->is_string()) {
        error(field, "expected a text");
        return def;
    }
    return it->get<std::string>();
}

glm::vec2 TemplateContext::getVec2(const json& j, const char* field, glm::vec2 def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (!isNumberArray(*it, 2)) {
        error(field, "expected [x, y]");
        return def;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

glm::vec3 TemplateContext::getVec3(const json& j, const char* field, glm::vec3 def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (!isNumberArray(*it, 3)) {
        error(field, "expected [x, y, z]");
        return def;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

glm::vec4 TemplateContext::getVec4(const json& j, const char* field, glm::vec4 def) {
    auto it = j.find(field);
    if (it == j.end()) return def;
    if (!isNumberArray(*it, 4)) {
        error(field, "expected [a, b, c, d]");
        return def;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

glm::quat TemplateContext::getQuat(const json& j, const char* field, glm::quat def) {
    // The file order is x, y, z, w, but glm's constructor takes w first, hence the reordering. The
    // result is normalized, so [0, 0, 0, 2] becomes the identity; a length below about 1e-6 has no
    // usable direction and counts as an error.
    glm::vec4 v = getVec4(j, field, {def.x, def.y, def.z, def.w});
    glm::quat q(v.w, v.x, v.y, v.z);
    if (glm::dot(q, q) < 1e-12f) {
        error(field, "zero quaternion");
        return def;
    }
    return glm::normalize(q);
}

// ---- ComponentRegistry ----

namespace {
// std::less<> lets find look up a string_view without building a std::string.
std::map<std::string, ComponentFactory, std::less<>>& registry() {
    static std::map<std::string, ComponentFactory, std::less<>> r;
    return r;
}
}  // namespace

// Adding a type again replaces its factory.
void ComponentRegistry::add(std::string type, ComponentFactory factory) { registry()[std::move(type)] = std::move(factory); }

// The pointer stays good while other types are added, since map nodes do not move.
const ComponentFactory* ComponentRegistry::find(std::string_view type) {
    auto it = registry().find(type);
    return it == registry().end() ? nullptr : &it->second;
}

// ---- Template / TemplateLoader ----

Template::Template() : storage_(std::make_unique<Scene>("template")) { storage_->setDormant(true); }

GameObject* TemplateLoader::build(const json& j, Scene& scene, Transform* parent, TemplateContext& ctx) {
    if (!j.is_object()) {
        ctx.error("", "expected an object");
        return nullptr;
    }
    std::string name = ctx.getString(j, "name", "");
    // The object is still built without a name, so that faults in its components and children are
    // reported in the same run.
    if (name.empty()) ctx.error("name", "missing or empty");
    // Kept so that the path can be put back at the end. Without that, a sibling built after
    // "Car/Wheel" would report its errors as "Car/Wheel/Door".
    std::string saved = ctx.objectPath_;
    ctx.objectPath_ = saved.empty() ? name : saved + "/" + name;

    GameObject& go = scene.createObject(name, parent);
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_string()) {
            int l = Layers::nameToLayer(it->get<std::string>());
            if (l < 0)
                ctx.error("layer", "unknown layer \"" + it->get<std::string>() + "\"");
            else
                go.setLayer(l);
        } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < Layers::kCount) {
            go.setLayer(it->get<int>());
        } else {
            ctx.error("layer", "expected a layer name or 0..31");
        }
    }
    go.tag = ctx.getString(j, "tag", "");
    Transform& t = go.transform();
    t.setLocalPosition(ctx.getVec3(j, "position", glm::vec3(0.f)));
    // When both are given, "rotation" wins and "euler" is not even checked.
    if (j.contains("rotation"))
        t.setLocalRotation(ctx.getQuat(j, "rotation", glm::quat(1, 0, 0, 0)));
    else if (j.contains("euler"))
        t.setLocalEulerAngles(ctx.getVec3(j, "euler", glm::vec3(0.f)));
    t.setLocalScale(ctx.getVec3(j, "scale", glm::vec3(1.f)));

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            ctx.error("components", "expected a list");
        } else {
            for (const json& c : *it) {
                // An entry that is not an object gets an empty type and so ends in the error below
                // instead of a failed lookup inside it. Factories run before this object's
                // children exist, so a component that refers to a child has to use deferRef.
                std::string type = c.is_object() ? ctx.getString(c, "type", "") : "";
                const ComponentFactory* f = ComponentRegistry::find(type);
                if (!f)
                    ctx.error("components", type.empty() ? "component without \"type\"" : "unknown component type \"" + type + "\"");
                else
                    (*f)(go, c, ctx);
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            ctx.error("children", "expected a list");
        } else {
            // The recursion is bounded by the parser's nesting limit: each level of children uses
            // up two levels of JSON, the list and the object, so kMaxDepth of 200 allows about 100
            // objects below one another. A child that fails returns nullptr, which can be ignored
            // here because its error already dooms the template.
            for (const json& c : *it) build(c, scene, &t, ctx);
        }
    }
    // Set last so that children are built under an object that may start inactive.
    go.setActive(ctx.getBool(j, "active", true));
    ctx.objectPath_ = saved;
    return &go;
}

std::shared_ptr<Template> TemplateLoader::parse(std::string_view text, const std::string& fileName, std::string* error) {
    std::optional<json> parsed = eng::JsonText::parse(text, fileName, error);
    if (!parsed) return nullptr;
    json& j = *parsed;
    auto tpl = std::make_shared<Template>();
    tpl->path_ = fileName;
    // The context's root is fixed once the root object exists; build it through a placeholder.
    GameObject& holder = tpl->storage_->createObject("__holder");
    TemplateContext ctx(fileName, holder);
    GameObject* root = build(j, *tpl->storage_, nullptr, ctx);
    // The placeholder goes before references are resolved, and ctx.root_ is pointed at the real
    // root before any assign function runs. A factory must not keep the context's root from its
    // own call, since that is still the placeholder.
    tpl->storage_->destroyImmediate(holder);
    if (root) {
        ctx.root_ = root;
        // An assign function must not call deferRef, as that would grow the container this loop is
        // walking.
        for (auto& d : ctx.deferred_) {
            ctx.objectPath_ = d.objectPath;  // errors raised while assigning name their object
            GameObject* target = nullptr;
            // Paths start from the template's root, not from the object that holds the field; an
            // empty path means the root itself.
            if (d.path.empty())
                target = root;
            else if (Transform* tr = root->transform().find(d.path))
                target = &tr->gameObject();
            if (!target) ctx.error(d.field, "no object at path \"" + d.path + "\"");
            // Called even when nothing was found, so assign functions must accept nullptr.
            d.assign(target);
        }
    }
    // On failure the half-built tree goes away with tpl, and the caller gets all collected errors,
    // one per line.
    if (!root || !ctx.errors().empty()) {
        if (error) {
            *error = ctx.errors().empty() ? fileName + ": no root object" : ctx.errors().front();
            for (size_t i = 1; i < ctx.errors().size(); ++i) *error += "\n" + ctx.errors()[i];
        }
        return nullptr;
    }
    tpl->storage_->endOfFrame();
    tpl->root_ = root;
    return tpl;
}

std::shared_ptr<Template> TemplateLoader::load(std::string_view resourcePath, std::string* error) {
    // The static initializer registers the loader exactly once, on the first call. Going to
    // Resources::load<Template> directly before that finds no loader.
    static const bool registered = [] {
        Resources::registerLoader<Template>([](std::string_view path, std::string* err) -> std::shared_ptr<Template> {
            std::string text;
            if (!Resources::readFile(path, ResourceKind::Template, text, err)) return nullptr;
            // Resolved a second time only to get the file name for parse's messages.
            std::string file = Resources::resolve(path, ResourceKind::Template).string();
            return parse(text, file, err);
        });
        return true;
    }();
    (void)registered;
    return Resources::load<Template>(resourcePath, error);
}

GameObject* instantiateTemplate(std::string_view resourcePath, std::string* error) {
    // Repeated calls for one path share the cached template, so the JSON is read again only after
    // the cache has dropped it. The local pointer keeps the template alive while instantiate works
    // from its root.
    auto tpl = TemplateLoader::load(resourcePath, error);
    if (!tpl) return nullptr;
    return &instantiate(tpl->root());
}

}  // namespace eng
