// The game's window: SDL2 with an OpenGL 3.3 core (or OpenGL ES 3.0) context, resizable,
// vsync, F11 and Alt+Enter toggling fullscreen. With no display SDL's offscreen driver gives a
// real context without a screen (screenshots on servers). Its event pump feeds Input.
#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderSurface.h"

struct SDL_Window;

namespace eng {

class SdlInput;
class Texture;

struct WindowOptions {
    std::string title = "Ridgeflip";
    int width = 800;
    int height = 480;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    bool gles = false;   ///< an OpenGL ES 3.0 context (as on phones) instead of desktop GL 3.3
};

class Window : public RenderSurface {
public:
    // nullptr with `error` saying what failed (no display and no offscreen driver, no GL 3.3).
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error = nullptr);
    // Adds the game controller mappings of an SDL controller database file (after a window was
    // created); the number added, or -1 with `error` naming the file and the fault.
    static int addControllerMappings(const std::string& file, std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const override;
    unsigned framebuffer() const override { return 0; }
    bool isGles() const override { return gles_; }
    glm::ivec2 windowSize() const;   ///< in the window system's units (differs on high-DPI screens)
    const char* videoDriver() const;

    // Starts the input frame, then hands every pending event to Input.
    void pumpEvents();
    // Shows the frame drawn since the last call, then waits until the frame before it is drawn:
    // one frame in flight, as a GPU driver allows. A software rasterizer would otherwise queue
    // frames without bound, each holding its binned triangles (tens of MB) and a frame of input lag.
    void present();
    double lastSwapSeconds() const { return lastSwap_; }   ///< how long the last swap waited
    // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    double refreshRate() const;
    // Destroys the GL context and makes a new one, as a phone does when the app leaves the
    // screen; textures, buffers and programs are made again in it as they are next used. The
    // pump does it by itself when SDL reports the context lost (SDL_RENDER_DEVICE_RESET).
    // False with `error` set when no new context can be had.
    bool recreateContext(std::string* error = nullptr);
    bool fullscreen() const;
    void setFullscreen(bool on);
    void setTitle(const std::string& title);
    // The window system's icon for this window (title bar, task switcher); false with `error`
    // naming the picture when it cannot be read.
    bool setIcon(const Texture& picture, std::string* error = nullptr);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* frameFence_ = nullptr;   ///< GLsync of the frame last shown
    bool gles_ = false;
    double lastSwap_ = 0.0;
    bool vsync_ = true;
    std::unique_ptr<SdlInput> input_;
};

}  // namespace eng
