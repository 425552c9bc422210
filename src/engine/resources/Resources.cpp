/*
 * Turns a resource path into a file under the asset root and hands back its bytes or a cached
 * typed asset. Path checks come first: both resolve and loadAny pass through isSafePath before a
 * path reaches a file or a loader. File bytes go from resolve to readRegularFile, while typed
 * loads look in the cache and call the loader registered for the type only on a miss. The root,
 * cache and loader table are process-wide statics with no locking here, so calls must not overlap
 * across threads.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>

namespace eng {

namespace {
// Until setRoot is called the root is the relative path "assets", which off Android depends on the
// working directory.
std::filesystem::path& rootPath() {
    static std::filesystem::path p = "assets";
    return p;
}
// The type is part of the key because one path may be loaded as several asset types. It also makes
// the cast in load<T> valid, since an entry is found only under the type whose loader made it.
struct CacheKey {
    std::type_index type;
    std::string path;
    bool operator<(const CacheKey& o) const { return type != o.type ? type < o.type : path < o.path; }
};
std::map<CacheKey, std::shared_ptr<void>>& cache() {
    static std::map<CacheKey, std::shared_ptr<void>> c;
    return c;
}
// Each list ends in nullptr, which is what stops the loop in resolve. The order is the preference:
// with both hit.ogg and hit.wav present, the .ogg wins. A new kind needs its own case, or it falls
// through to .txt.
const char* const* endings(ResourceKind kind) {
    static const char* text[] = {".txt", nullptr};
    static const char* tmpl[] = {".prefab.json", nullptr};
    static const char* tex[] = {".png", nullptr};
    static const char* audio[] = {".ogg", ".wav", nullptr};
    static const char* clip[] = {".clip.json", nullptr};
    static const char* mat[] = {".mat.json", nullptr};
    static const char* phys[] = {".physmat.json", nullptr};
    static const char* curve[] = {".curve.json", nullptr};
    static const char* layout[] = {".layout.json", nullptr};
    switch (kind) {
        case ResourceKind::Text: return text;
        case ResourceKind::Template: return tmpl;
        case ResourceKind::Texture: return tex;
        case ResourceKind::Audio: return audio;
        case ResourceKind::Clip: return clip;
        case ResourceKind::Material: return mat;
        case ResourceKind::PhysicMaterial: return phys;
        case ResourceKind::Curve: return curve;
        case ResourceKind::Layout: return layout;
    }
    return text;
}
void setError(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
}

// Files are read through SDL's file functions, which on a phone also reach the assets inside
// the application package (a relative path there names an asset, and no std::filesystem call
// sees it). Elsewhere every file is a plain one, checked as such before it is opened.
#if defined(__ANDROID__)
constexpr bool kPackagedFiles = true;
#else
constexpr bool kPackagedFiles = false;
#endif

// Packaged assets can only be tested by opening them. Elsewhere the error_code overload turns a
// failed check into false instead of an exception.
bool isFile(const std::filesystem::path& p) {
    if (kPackagedFiles) {
        SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb");
        if (rw) SDL_RWclose(rw);
        return rw != nullptr;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

// Cache keys hold no root, so assets loaded earlier are still served after a change; set the root
// before the first load.
void Resources::setRoot(std::filesystem::path root) { rootPath() = std::move(root); }
const std::filesystem::path& Resources::root() { return rootPath(); }

bool Resources::isSafePath(std::string_view path, std::string* error) {
    auto refuse = [&](const char* why) {
        setError(error, "resource path \"" + std::string(path) + "\" refused: " + why);
        return false;
    };
    if (path.empty()) return refuse("empty");
    if (path.front() == '/') return refuse("absolute paths are not allowed");
    if (path.find('\\') != std::string_view::npos) return refuse("backslashes are not allowed");
    if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
    // Compares whole segments between slashes, so "a/../b" is refused while "a..b/c" passes. The
    // loop runs while start equals the size too, so that an empty last segment, as in "a/", is
    // visited and ends the loop normally.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return refuse("\"..\" is not allowed");
        start = end + 1;
    }
    return true;
}

std::filesystem::path Resources::resolve(std::string_view path, ResourceKind kind, std::string* error) {
    if (!isSafePath(path, error)) return {};
    std::string tried;
    for (const char* const* e = endings(kind); *e; ++e) {
        // The ending is appended, never swapped for an existing one: "Motor/v1.2" as a Texture
        // becomes "<root>/Motor/v1.2.png".
        std::filesystem::path p = root() / (std::string(path) + *e);
        if (isFile(p)) return p;
        if (!tried.empty()) tried += ", ";
        tried += p.string();
    }
    setError(error, "missing resource \"" + std::string(path) + "\" (looked for " + tried + ")");
    return {};
}

bool Resources::readFile(std::string_view path, ResourceKind kind, std::string& out, std::string* error) {
    std::filesystem::path p = resolve(path, kind, error);
    return !p.empty() && readRegularFile(p, kMaxResourceBytes, out, error);
}

bool Resources::readRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string* error) {
    out.clear();
    if (!kPackagedFiles) {
        // A folder, a device or a pipe would block fopen or never end.
        std::error_code ec;
        auto status = std::filesystem::status(file, ec);
        if (ec || !std::filesystem::exists(status)) {
            setError(error, file.string() + ": cannot be opened (" + (ec ? ec.message() : "no such file") + ")");
            return false;
        }
        if (!std::filesystem::is_regular_file(status)) {
            setError(error, file.string() + ": not a regular file");
            return false;
        }
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        setError(error, file.string() + ": cannot be opened (" + SDL_GetError() + ")");
        return false;
    }
    // SDL gives a negative size when it cannot tell; the size then neither refuses the file nor
    // reserves memory, and the limit is enforced by the read loop alone.
    const Sint64 size = SDL_RWsize(rw);
    bool tooBig = size > static_cast<Sint64>(maxBytes);
    if (size > 0 && !tooBig) out.reserve(static_cast<size_t>(size));
    // Read to the end rather than to the size: a file may grow while it is read.
    char buf[1 << 16];
    while (!tooBig) {
        const size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
        if (n == 0) break;
        out.append(buf, n);
        // Checked after each block, so the text can pass maxBytes by at most one 64 KiB buffer
        // before reading stops. A file of exactly maxBytes is accepted.
        tooBig = out.size() > maxBytes;
    }
    SDL_RWclose(rw);
    if (tooBig) {
        out.clear();
        setError(error, file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
        return false;
    }
    return true;
}

bool Resources::readText(std::string_view path, std::string& out, std::string* error) {
    return readFile(path, ResourceKind::Text, out, error);
}

std::map<std::type_index, Resources::AnyLoader>& Resources::loaders() {
    static std::map<std::type_index, AnyLoader> l;
    return l;
}

std::shared_ptr<void> Resources::loadAny(std::type_index type, std::string_view path, std::string* error) {
    if (!isSafePath(path, error)) return nullptr;
    CacheKey key{type, std::string(path)};
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
    auto lit = loaders().find(type);
    if (lit == loaders().end()) {
        setError(error, "no loader registered for resource \"" + std::string(path) + "\"");
        return nullptr;
    }
    // A failed load is not cached, so the next call tries the file again. The entry is added only
    // after the loader returns, which lets a loader load other resources through the same cache.
    std::shared_ptr<void> asset = lit->second(path, error);
    if (asset) cache().emplace(std::move(key), asset);
    return asset;
}

size_t Resources::releaseUnused() {
    size_t released = 0;
    for (auto it = cache().begin(); it != cache().end();) {
        // A count of 1 means that the cache is the sole owner. Weak pointers do not count, so an
        // asset watched only through them is released.
        if (it->second.use_count() == 1) {
            it = cache().erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

size_t Resources::cachedCount() { return cache().size(); }
// Assets still held elsewhere live on, but the next load of their path makes a second, separate
// instance.
void Resources::clearCache() { cache().clear(); }

}  // namespace eng
