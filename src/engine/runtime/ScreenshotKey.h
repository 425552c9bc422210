// F12 in a window: the frame just drawn is written as a PNG into the user's pictures folder
// (XDG_PICTURES_DIR, else ~/Pictures), and the window's title says where for a few seconds.
#pragma once
#include <filesystem>
#include <string>

namespace eng {

class Renderer;
class Window;

class ScreenshotKey {
public:
    // The pictures folder named by `userDirs` (the text of user-dirs.dirs) relative to `home`,
    // else home/Pictures; empty when no home is known.
    static std::filesystem::path picturesDir(const std::string& userDirs, const std::filesystem::path& home);
    // The pictures folder of this user's environment.
    static std::filesystem::path picturesDir();
    // A new file name in `dir` for a shot taken now: ridgeflip-YYYYMMDD-HHMMSS[-N].png.
    static std::filesystem::path nextFile(const std::filesystem::path& dir);

    // Call once a frame after the frame is drawn.
    void afterRender(Window& window, Renderer& renderer);

private:
    unsigned noticeUntilMs_ = 0;
};

}  // namespace eng
