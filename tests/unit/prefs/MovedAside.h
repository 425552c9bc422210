// Whether a save folder holds a store the game moved aside as damaged.
#pragma once
#include <filesystem>
#include <string>

inline bool anythingMovedAside(const std::filesystem::path& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}
