/*
 * Finds the installed data and the user's configuration folder, returning an empty path when there
 * is none.
 */
#include "engine/runtime/DataPaths.h"

#include <SDL.h>

#include <cstdlib>

namespace eng {

std::filesystem::path installedDataDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // The base path ends in a separator, so the first parent_path only strips it: "/usr/bin/"
    // gives "/usr/bin", then "/usr".
    const std::filesystem::path dir = std::filesystem::path(base).parent_path().parent_path() / "share" / "ridgeflip";
    SDL_free(base);
    std::error_code ec;
    return std::filesystem::is_directory(dir / "Mission", ec) ? dir : std::filesystem::path();
}

std::filesystem::path userConfigDir() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') return config;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return {};
}

}  // namespace eng
