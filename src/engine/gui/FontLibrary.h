// The game's fonts: faces shipped in the game's data (Font/<Family><Style>.ttf, DejaVu's file
// naming: "DejaVu Sans" bold is DejaVuSans-Bold.ttf), each loaded once. Shipping the files
// instead of asking the system's font configuration keeps text identical on every machine and
// on a phone, which has none.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/Font.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    // Folders searched first to last; the build's own font folder is always searched last.
    static void setFolders(std::vector<std::filesystem::path> folders);

    // The face of the family and style; null with `error` naming the family and the fault.
    static std::shared_ptr<Font> get(const std::string& family, FontStyle style, std::string* error = nullptr);

    // The face's file, or empty with `error` naming what was looked for and where.
    static std::string findFile(const std::string& family, FontStyle style, std::string* error = nullptr);

private:
    static std::vector<std::filesystem::path>& folders();
    static std::map<std::pair<std::string, FontStyle>, std::shared_ptr<Font>>& cache();
};

}  // namespace eng
