#include "engine/resources/JsonText.h"

#include <algorithm>

namespace eng {

namespace {
size_t lineAt(std::string_view text, size_t byte) {
    size_t upto = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upto), '\n'));
}
}  // namespace

std::optional<nlohmann::json> JsonText::parse(std::string_view text, const std::string& fileName, std::string* error) {
    std::string fault;
    using json = nlohmann::json;
    bool tooDeep = false;
    // The parser keeps its own stack on the heap; the limit protects the code that walks the value.
    json::parser_callback_t limit = [&](int depth, json::parse_event_t, json&) {
        if (depth <= kMaxDepth) return true;
        tooDeep = true;
        return false;
    };
    try {
        json j = json::parse(text, limit);
        if (!tooDeep) return j;
        fault = fileName + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const json::parse_error& e) {
        // e.byte is one past the character that stopped the parser.
        fault = fileName + ":" + std::to_string(lineAt(text, e.byte > 0 ? e.byte - 1 : 0)) + ": JSON syntax error: " + e.what();
    } catch (const json::exception& e) {
        fault = fileName + ": unusable JSON: " + e.what();
    }
    if (error) *error = fault;
    return std::nullopt;
}

}  // namespace eng
