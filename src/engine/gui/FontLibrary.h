// Finds fonts by family and style through fontconfig and keeps each face loaded once.
// Ask for a family by name ("DejaVu Sans"): generic names may resolve differently per machine.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/gui/Font.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    // The face fontconfig picks for the family and style (its nearest match when the family
    // is not installed); null with `error` naming the family and the fault when none loads.
    static std::shared_ptr<Font> get(const std::string& family, FontStyle style, std::string* error = nullptr);

    // The file fontconfig picks, or empty with `error` set.
    static std::string findFile(const std::string& family, FontStyle style, std::string* error = nullptr);

private:
    static std::map<std::pair<std::string, FontStyle>, std::shared_ptr<Font>>& cache();
};

}  // namespace eng
