#include "engine/gui/FontLibrary.h"

#include <cstdlib>

#include <fontconfig/fontconfig.h>

namespace eng {

namespace {

// Loaded once; released at exit so that leak checkers see a clean process.
FcConfig* config() {
    static FcConfig* cfg = [] {
        FcConfig* c = FcInitLoadConfigAndFonts();
        std::atexit([] {
            if (cfg) FcConfigDestroy(cfg);
            FcFini();
        });
        return c;
    }();
    return cfg;
}

void setError(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
}

}  // namespace

std::map<std::pair<std::string, FontStyle>, std::shared_ptr<Font>>& FontLibrary::cache() {
    static std::map<std::pair<std::string, FontStyle>, std::shared_ptr<Font>> fonts;
    return fonts;
}

std::string FontLibrary::findFile(const std::string& family, FontStyle style, std::string* error) {
    FcConfig* cfg = config();
    if (!cfg) {
        setError(error, "font \"" + family + "\": fontconfig could not load its configuration");
        return {};
    }
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Only scalable faces: stb_truetype reads outlines, not bitmap fonts.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(cfg, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(cfg, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (file.empty()) setError(error, "font \"" + family + "\": fontconfig found no scalable font");
    return file;
}

std::shared_ptr<Font> FontLibrary::get(const std::string& family, FontStyle style, std::string* error) {
    auto key = std::make_pair(family, style);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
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
