// Parses the JSON text of a resource without throwing: every fault of the parser (syntax, a
// number past the range of a double such as 1e400) and nesting deeper than kMaxDepth comes
// back as a message naming the file (and the line where the parser knows it).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

struct JsonText {
    static constexpr int kMaxDepth = 200;   ///< arrays and objects inside each other; the deepest template uses ~30

    // The value, or nothing with `error` (when given) set to "<fileName>:<line>: what is wrong".
    static std::optional<nlohmann::json> parse(std::string_view text, const std::string& fileName, std::string* error);
};

}  // namespace eng
