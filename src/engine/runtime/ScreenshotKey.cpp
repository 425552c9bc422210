/*
 * Saves the drawn frame when F12 goes down and reports the result on stderr and in the window
 * title. afterRender drives it all: it asks picturesDir for the folder, nextFile for a free name
 * and the renderer for the image, then sets the time at which a later call restores the title.
 */
#include "engine/runtime/ScreenshotKey.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/DataPaths.h"

namespace eng {

namespace {

constexpr unsigned kNoticeMs = 4000;

// A file that cannot be opened gives an empty text, which makes picturesDir fall back to
// home/Pictures.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::filesystem::path ScreenshotKey::picturesDir(const std::string& userDirs, const std::filesystem::path& home) {
    if (home.empty()) return {};
    // Lines look like XDG_PICTURES_DIR="$HOME/Pictures"; only $HOME-relative or absolute paths count.
    std::istringstream lines(userDirs);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (!line.starts_with(key) || !line.ends_with("\"")) continue;
        // Takes what stands between the quotes. The six characters of "$HOME/" are then cut off,
        // so "$HOME/Shots" under /home/me becomes /home/me/Shots.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME/")) return home / value.substr(6);
        if (value.starts_with("/")) return value;
    }
    return home / "Pictures";
}

std::filesystem::path ScreenshotKey::picturesDir() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    // HOME is known to be set here, so userConfigDir cannot come back empty.
    return picturesDir(readAll(userConfigDir() / "user-dirs.dirs"), home);
}

std::filesystem::path ScreenshotKey::nextFile(const std::filesystem::path& dir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = dir / (std::string("ridgeflip-") + stamp + ".png");
    // Shots within one second share a stamp; the second gets "-2", the third "-3". The name is
    // only chosen, not reserved.
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = dir / (std::string("ridgeflip-") + stamp + "-" + std::to_string(n) + ".png");
    return file;
}

void ScreenshotKey::afterRender(Window& window, Renderer& renderer) {
    if (noticeUntilMs_ && SDL_GetTicks() >= noticeUntilMs_) {
        window.setTitle("Ridgeflip");
        noticeUntilMs_ = 0;
    }
    if (!Input::getKeyDown(Key::F12)) return;
    std::string notice;
    const std::filesystem::path dir = picturesDir();
    std::error_code ec;
    // Tests ec and not the return value, because create_directories also returns false when the
    // folder already exists.
    if (dir.empty() || (std::filesystem::create_directories(dir, ec), ec)) {
        notice = "screenshot not saved: no pictures folder" + (dir.empty() ? std::string() : " (" + dir.string() + ")");
    } else {
        const std::filesystem::path file = nextFile(dir);
        std::string why;
        notice = renderer.saveScreenshot(file.string(), &why) ? "screenshot saved to " + file.string()
                                                               : "screenshot not saved: " + why;
    }
    std::fprintf(stderr, "ridgeflip: %s\n", notice.c_str());
    window.setTitle("Ridgeflip \u2014 " + notice);
    // Counted from after the save, so a slow write does not shorten the notice. Another F12
    // replaces the text and restarts the time.
    noticeUntilMs_ = SDL_GetTicks() + kNoticeMs;
}

}  // namespace eng
