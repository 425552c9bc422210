/*
 * Maps a family and style to a file name, looks for it through the folders in order, and keeps
 * each loaded face in a cache shared by all callers. The folder list and the cache are
 * function-local statics, made on first use.
 */
#include "engine/gui/FontLibrary.h"

#include <algorithm>

#ifndef RF_FONT_DIR
#define RF_FONT_DIR "Font"
#endif

namespace eng {

namespace {

void setError(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
}

std::string fileName(const std::string& family, FontStyle style) {
    // "DejaVu Sans" in BoldAndItalic becomes "DejaVuSans-BoldOblique.ttf".
    std::string stem = family;
    stem.erase(std::remove(stem.begin(), stem.end(), ' '), stem.end());
    switch (style) {
        case FontStyle::Normal: return stem + ".ttf";
        case FontStyle::Bold: return stem + "-Bold.ttf";
        case FontStyle::Italic: return stem + "-Oblique.ttf";
        case FontStyle::BoldAndItalic: return stem + "-BoldOblique.ttf";
    }
    return stem + ".ttf";
}

}  // namespace

std::vector<std::filesystem::path>& FontLibrary::folders() {
    static std::vector<std::filesystem::path> list{RF_FONT_DIR};
    return list;
}

void FontLibrary::setFolders(std::vector<std::filesystem::path> list) {
    list.emplace_back(RF_FONT_DIR);
    folders() = std::move(list);
    // A cached face may come from a folder no longer listed, so the next get searches again. Faces
    // still held through a shared_ptr elsewhere live on.
    cache().clear();
}

std::map<std::pair<std::string, FontStyle>, std::shared_ptr<Font>>& FontLibrary::cache() {
    static std::map<std::pair<std::string, FontStyle>, std::shared_ptr<Font>> fonts;
    return fonts;
}

std::string FontLibrary::findFile(const std::string& family, FontStyle style, std::string* error) {
    const std::string name = fileName(family, style);
    std::string looked;
    for (const std::filesystem::path& dir : folders()) {
        // With an error code the check does not throw: a folder that cannot be examined counts as
        // not holding the file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / name, ec)) return (dir / name).string();
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    setError(error, "font \"" + family + "\": " + name + " is in none of the font folders (" + looked + ")");
    return {};
}

std::shared_ptr<Font> FontLibrary::get(const std::string& family, FontStyle style, std::string* error) {
    auto key = std::make_pair(family, style);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    // Failures are not cached, so a later call searches again. findFile writes its own message,
    // while a load fault is prefixed with the family below.
    std::string file = findFile(family, style, error);
    if (file.empty()) return nullptr;
    std::string why;
    std::shared_ptr<Font> font = Font::load(file, &why);
    if (!font) {
        setError(error, "font \"" + family + "\": " + why);
        return nullptr;
    }
    cache().emplace(key, font);
    return font;
}

}  // namespace eng
