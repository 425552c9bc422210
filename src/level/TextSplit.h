// Splitting of the game's separated text data, without copying.
#pragma once
#include <string_view>
#include <vector>

enum class EmptyPieces { Keep, Drop };

// Object codes and record names are matched by parts of their names ("cf" anywhere).
inline bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Without leading and trailing blanks and line breaks.
inline std::string_view trimText(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

inline std::vector<std::string_view> splitText(std::string_view text, char separator, EmptyPieces empty) {
    std::vector<std::string_view> out;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        std::string_view piece = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (!piece.empty() || empty == EmptyPieces::Keep) out.push_back(piece);
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return out;
}
