// Loads resources by the game's resource paths ("Motor/Data/0Cost", "Scene/Light/3") from the
// asset root. The kind decides the file ending. Paths that could leave the asset root are refused.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace eng {

enum class ResourceKind {
    Text,        ///< .txt
    Template,    ///< .prefab.json (models and prefabs)
    Texture,     ///< .png
    Audio,       ///< .ogg or .wav
    Clip,        ///< .clip.json (animation)
    Material,    ///< .mat.json
    PhysicMaterial,  ///< .physmat.json
    Curve,       ///< .curve.json
    Layout,      ///< .layout.json (screens)
};

class Resources {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // Checks a resource path: non-empty, relative, no "..", no backslash. On refusal `error`
    // says why.
    static bool isSafePath(std::string_view path, std::string* error = nullptr);
    // The file a resource path names, or empty with `error` set (refused path or no such file;
    // the message names the path looked for).
    static std::filesystem::path resolve(std::string_view path, ResourceKind kind, std::string* error = nullptr);

    // Whole text of a text resource. False with `error` naming the file and the fault.
    static bool readText(std::string_view path, std::string& out, std::string* error = nullptr);
    static bool readFile(std::string_view path, ResourceKind kind, std::string& out, std::string* error = nullptr);
    // Reads a regular file of at most maxBytes whole; anything else (a folder, a device, a pipe,
    // a bigger file) is refused with a message naming the file, without blocking on it.
    static bool readRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                                std::string* error = nullptr);
    static constexpr size_t kMaxResourceBytes = 64u << 20;   ///< no resource of the game comes near it

    // Cached typed assets: each asset type registers a loader once; `load` returns the shared
    // instance while anything holds it. `releaseUnused` drops cache entries nobody else holds.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path, std::string* error)>;
    template <class T>
    static void registerLoader(Loader<T> loader) {
        loaders()[std::type_index(typeid(T))] = [loader](std::string_view p, std::string* e) {
            return std::static_pointer_cast<void>(loader(p, e));
        };
    }
    template <class T>
    static std::shared_ptr<T> load(std::string_view path, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(loadAny(std::type_index(typeid(T)), path, error));
    }
    static size_t releaseUnused();
    static size_t cachedCount();
    static void clearCache();

private:
    using AnyLoader = std::function<std::shared_ptr<void>(std::string_view, std::string*)>;
    static std::map<std::type_index, AnyLoader>& loaders();
    static std::shared_ptr<void> loadAny(std::type_index type, std::string_view path, std::string* error);
};

}  // namespace eng
