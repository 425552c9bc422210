/*
 * Paints a folder of JSON recipes into pictures held in memory, as SVG text or as pixels. The
 * shared styles are loaded first because every recipe is parsed against them; the recipes then
 * follow in path order. Faults are collected as messages, and a bad recipe does not stop the ones
 * after it.
 */
#include "ArtSet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Canvas.h"
#include "Recipe.h"
#include "SvgWriter.h"

namespace {
bool readAll(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}
}  // namespace

// Results and messages are appended to what the caller passes in. On false, out may still hold the
// pictures that succeeded.
bool ArtSet::paint(const std::filesystem::path& folder, std::vector<PaintedPicture>& out,
                   std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(folder.string() + ": no such folder");
        return false;
    }
    nlohmann::json styles = nlohmann::json::object();
    const std::filesystem::path stylesFile = folder / STYLES;
    // A styles file that cannot be opened leaves the styles empty, but one that opens and is
    // malformed or lacks "styles" ends the run before any recipe.
    if (std::string text; readAll(stylesFile, text)) {
        try {
            styles = nlohmann::json::parse(text).at("styles");
        } catch (const nlohmann::json::exception& e) {
            errors.push_back(stylesFile.string() + ": " + e.what());
            return false;
        }
    }
    std::vector<std::filesystem::path> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json" && entry.path().filename() != STYLES) recipes.push_back(entry.path());
    std::sort(recipes.begin(), recipes.end());
    bool ok = true;
    for (const auto& file : recipes) {
        std::string text;
        if (!readAll(file, text)) {
            errors.push_back(file.string() + ": cannot be read");
            ok = false;
            continue;
        }
        std::vector<Picture> pictures;
        // The parse stands before && so that it still runs after an earlier failure; with ok first
        // it would be skipped.
        ok = Recipe::parse(text, file.string(), styles, pictures, errors) && ok;
        for (const Picture& p : pictures) {
            if (p.svg) {
                std::string text = SvgWriter::write(p, errors);
                // Empty text from the writer counts as a failure, and no picture is added for it.
                if (text.empty()) ok = false;
                else out.push_back({p.output, p.size, {}, std::move(text)});
                continue;
            }
            Canvas canvas(p.size, p.scale);
            canvas.paint(p.layers);
            out.push_back({p.output, p.size, canvas.rgba(), {}});
        }
    }
    return ok;
}
