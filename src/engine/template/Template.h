// Templates: the game's models and prefabs as JSON object trees with components
// (".prefab.json"). A loaded template is a detached object tree; `instantiate` copies it into
// the active scene.
//
// File format:
//   { "name": "motor0", "layer": "motor", "active": true, "tag": "",
//     "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z] (degrees), "scale": [x,y,z],
//     "components": [ { "type": "Rigidbody", ...fields of that type... } ],
//     "children": [ { ...same shape... } ] }
// A field that refers to another object holds its path from the template root ("" is the root,
// "motorBody/frontWheel").
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace eng {

// Handed to component factories while one file is read: error reporting and object references.
class TemplateContext {
public:
    TemplateContext(std::string file, GameObject& root) : file_(std::move(file)), root_(&root) {}

    const std::string& file() const { return file_; }
    // Object path of the object being read ("motor0/motorBody"), for messages.
    const std::string& objectPath() const { return objectPath_; }

    // Notes a fault in a field; the message names file, object and field.
    void error(std::string_view field, std::string_view message);
    const std::vector<std::string>& errors() const { return errors_; }

    // Resolves `path` from the template root after the whole tree exists, then calls `assign`
    // (with nullptr and an error when nothing is there).
    void deferRef(std::string_view field, std::string path, std::function<void(GameObject*)> assign);

    // Typed reads with defaults; a present field of the wrong shape is an error.
    float getFloat(const nlohmann::json& j, const char* field, float def);
    int getInt(const nlohmann::json& j, const char* field, int def);
    bool getBool(const nlohmann::json& j, const char* field, bool def);
    std::string getString(const nlohmann::json& j, const char* field, std::string def);
    glm::vec3 getVec3(const nlohmann::json& j, const char* field, glm::vec3 def);
    glm::vec4 getVec4(const nlohmann::json& j, const char* field, glm::vec4 def);
    glm::vec2 getVec2(const nlohmann::json& j, const char* field, glm::vec2 def);
    glm::quat getQuat(const nlohmann::json& j, const char* field, glm::quat def);  ///< [x,y,z,w]

private:
    friend class TemplateLoader;
    std::string file_;
    GameObject* root_;
    std::string objectPath_;
    std::vector<std::string> errors_;
    struct Deferred {
        std::string field, path, objectPath;
        std::function<void(GameObject*)> assign;
    };
    std::vector<Deferred> deferred_;
};

// Builds one component of a registered type on `go` from its JSON; returns false after
// reporting through the context when the JSON is unusable.
using ComponentFactory = std::function<bool(GameObject& go, const nlohmann::json& j, TemplateContext& ctx)>;

class ComponentRegistry {
public:
    static void add(std::string type, ComponentFactory factory);
    static const ComponentFactory* find(std::string_view type);
};

// A loaded template: its detached tree lives in a private scene that never updates.
class Template {
public:
    Template();
    GameObject& root() const { return *root_; }
    const std::string& path() const { return path_; }

private:
    friend class TemplateLoader;
    std::unique_ptr<Scene> storage_;
    GameObject* root_ = nullptr;
    std::string path_;
};

class TemplateLoader {
public:
    // Parses JSON text into a template. On any fault returns nullptr and sets `error` to a
    // message naming the file, the line (for syntax errors) or the object and field.
    static std::shared_ptr<Template> parse(std::string_view text, const std::string& fileName, std::string* error);
    // Resource "Motor/motor0" → assets/Motor/motor0.prefab.json, cached via Resources.
    static std::shared_ptr<Template> load(std::string_view resourcePath, std::string* error = nullptr);
    // Builds the tree from already parsed JSON under `parent` of `scene` (used by parse, and by
    // game code that composes trees).
    static GameObject* build(const nlohmann::json& j, Scene& scene, Transform* parent, TemplateContext& ctx);
};

// Loads a template and copies it into the active scene; nullptr with `error` set when missing.
GameObject* instantiateTemplate(std::string_view resourcePath, std::string* error = nullptr);

}  // namespace eng
