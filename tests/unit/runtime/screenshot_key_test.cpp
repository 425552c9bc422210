// F12 in a window writes the frame into the user's pictures folder and says where.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/ScreenshotKey.h"

namespace fs = std::filesystem;
using eng::ScreenshotKey;

namespace {

// The settings text and the home folder are passed in as strings, so these cases do not depend on
// the machine. $HOME is filled in, an absolute path is taken as it stands, and a missing or
// relative entry falls back to Pictures under the home folder.
TEST(ScreenshotKeyTest, ThePicturesFolderFollowsTheUsersDirectories) {
    struct Case {
        const char* userDirs;
        const char* expect;
    } cases[] = {
        {"", "/home/p/Pictures"},
        {"# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"relative/nonsense\"\n", "/home/p/Pictures"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenshotKey::picturesDir(c.userDirs, "/home/p"), c.expect) << c.userDirs;
    // Without a setting or a home there is nothing to build a folder from, and the empty result
    // tells the caller so.
    EXPECT_TRUE(ScreenshotKey::picturesDir("", "").empty());
}

TEST(ScreenshotKeyTest, F12WritesTheFrameAndTheTitleSaysWhere) {
    const fs::path home = fs::temp_directory_path() / ("rf_shot_" + std::to_string(::getpid()));
    fs::remove_all(home);
    // Both folders are moved into the test's own directory before anything else runs, so the shot
    // lands there and not among the real user's pictures.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    // SDL picks its video driver when its video part starts, so this has to be set before the
    // window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string err;
    auto w = eng::Window::create({}, &err);
    ASSERT_TRUE(w) << err;
    auto r = eng::GLRenderer::create(*w, &err);
    ASSERT_TRUE(r) << err;
    eng::Scene scene("shot");
    scene.createObject("cam").addComponent<eng::Camera>();
    eng::Input::resetAll();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F12;
    // The key press goes through SDL's real queue: pumpEvents must take it in before afterRender
    // looks for it, and a frame must be rendered before there is a picture to write.
    SDL_PushEvent(&e);
    w->pumpEvents();
    r->render();
    ScreenshotKey key;
    key.afterRender(*w, *r);

    std::vector<fs::path> shots;
    for (const auto& f : fs::directory_iterator(home / "Pictures")) shots.push_back(f.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].filename().string().starts_with("ridgeflip-"));
    EXPECT_GT(fs::file_size(shots[0]), 100u);
    EXPECT_NE(std::string(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow())).find(shots[0].string()), std::string::npos);
    // A second shot in the same second gets a name of its own.
    EXPECT_NE(ScreenshotKey::nextFile(home / "Pictures"), shots[0]);
    eng::Input::resetAll();
    unsetenv("SDL_VIDEODRIVER");
    fs::remove_all(home);
}

}  // namespace
