/*
 * Opens an SDL window with a GL context, runs it and takes it down again. create() starts SDL,
 * then makes the window, the context and the input, and calls GLContext::begin() last. In a frame,
 * pumpEvents() feeds SdlInput, and present() swaps and paces the GPU with a fence.
 * recreateContext() swaps the context under a window that stays, using the GL flavour and vsync
 * choice kept from creation.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GLContext.h"
#include "engine/render/SdlInput.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
// SDL counts users per subsystem, so starting and quitting must name the same set.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR | SDL_INIT_EVENTS;

// SDL reads these when a window or context is made, so they must be set before either.
void contextAttributes(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// The interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent, and again
// for each new context.
void swapInterval(bool vsync) {
    // Adaptive vsync where offered, else plain vsync; no vsync is not an error.
    if (vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!vsync) SDL_GL_SetSwapInterval(0);
}

SDL_Window* openWindow(const WindowOptions& o) {
    // With high DPI allowed, the drawable may have more pixels than the window has units, which is
    // why size() and windowSize() are separate.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    contextAttributes(o.gles);
    return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
}
}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");          // fingers arrive as fingers only
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");    // Back arrives as a key
    bool ok = SDL_InitSubSystem(kSubsystems) == 0;
    // Copied at once, because the second attempt below may overwrite SDL's error text.
    std::string firstError = ok ? "" : SDL_GetError();
    SDL_Window* w = ok ? openWindow(options) : nullptr;
    if (!w && ok) firstError = SDL_GetError();
    // A display that is set but unusable: fall back to drawing without a screen.
    if (!w && !SDL_getenv("SDL_VIDEODRIVER")) {
        // SDL picks its video driver on start, so a running one has to be shut down for the hint
        // to count.
        if (ok) SDL_QuitSubSystem(kSubsystems);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ok = SDL_InitSubSystem(kSubsystems) == 0;
        w = ok ? openWindow(options) : nullptr;
    }
    if (!w) {
        if (error) *error = "cannot open a window: " + firstError + (ok ? "" : std::string("; offscreen: ") + SDL_GetError());
        // By now ok tells whether the latest start succeeded and so has to be undone.
        if (ok) SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        // The message is built before the clean-up, whose own SDL calls could change the error.
        if (error)
            *error = std::string("cannot create an ") + (options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                     " context: " + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    swapInterval(options.vsync);
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    win->gles_ = options.gles;
    win->vsync_ = options.vsync;
    win->input_ = std::make_unique<SdlInput>();
    GLContext::begin();
    return win;
}

Window::~Window() {
    // The input goes while SDL still runs, and the fence below while its context still exists.
    // context_ is null here if recreateContext() failed.
    input_.reset();
    if (frameFence_ && context_) glDeleteSync(static_cast<GLsync>(frameFence_));
    GLContext::end();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

const char* Window::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

bool Window::setIcon(const Texture& picture, std::string* error) {
    // pixels() would hand back magenta for a corrupt file, so the check comes first and keeps that
    // from becoming the icon.
    if (!picture.readable(error)) return false;
    // The surface borrows this buffer rather than copying it, so it must live until
    // SDL_FreeSurface.
    std::vector<std::uint8_t> rgba = picture.pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), picture.width(), picture.height(), 32,
                                                              picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = picture.name() + ": " + SDL_GetError();
        return false;
    }
    SDL_SetWindowIcon(window_, surface);   // SDL copies the pixels
    SDL_FreeSurface(surface);
    return true;
}

int Window::addControllerMappings(const std::string& file, std::string* error) {
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0 && error) *error = file + ": " + SDL_GetError();
    return added;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// The desktop fullscreen flag includes this bit, so the test holds for the mode setFullscreen()
// uses.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool Window::recreateContext(std::string* error) {
    // The fence belongs to the old context and has to go before it; a stale one would be waited on
    // by present() in the new context.
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    frameFence_ = nullptr;
    GLContext::end();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    contextAttributes(gles_);
    context_ = SDL_GL_CreateContext(window_);
    // context_ stays null after a failure, which makes present() do nothing and the destructor
    // skip the GL clean-up.
    if (!context_) {
        if (error) *error = std::string("cannot make a new GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    swapInterval(vsync_);
    GLContext::begin();
    return true;
}

void Window::pumpEvents() {
    // Must come before the loop, so that the events below count for the new frame.
    Input::beginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            std::string why;
            if (!recreateContext(&why)) logProblem(why);
        }
        // Repeats are ignored, or holding F11 would flip the mode back and forth. The key press
        // still goes on to the input below.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
             (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
            setFullscreen(!fullscreen());
        // Both sizes go along because events in window units may need turning into pixels: at a
        // scale of 2, an 800x480 window draws 1600x960.
        input_->handle(e, windowSize(), size());
    }
}

double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

void Window::present() {
    if (!context_) return;   // lost, and no new one could be made
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(window_);
    // Times the swap alone; the wait for the fence below is not included.
    lastSwap_ = static_cast<double>(SDL_GetPerformanceCounter() - before) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The fence still held is from the previous call, so this frame may be queued while the one
    // before it must be finished. The first call has none to wait for.
    if (frameFence_) {
        // The flush bit makes sure the fence reaches the GPU; without it, a wait with no time
        // limit might not end.
        glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(static_cast<GLsync>(frameFence_));
    }
    // Set after the swap, so it covers all commands of the frame just shown.
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace eng
