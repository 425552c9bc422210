// Opens the engine services the game runs on — window (or none), renderer, interface pass,
// audio device, physics world — registers every engine component type for templates, and plugs
// the per-frame work of each service into the application loop.
#pragma once
#include <memory>
#include <string>

namespace eng {

class Application;
class AudioDevice;
class FramePacer;
class GUIPass;
class PhysicsWorld;
class Renderer;
class Window;
struct Options;

class Runtime {
public:
    // nullptr with `error` set when a service that the options require cannot be opened
    // (no display for a window, no OpenGL 3.3). A missing sound card is not an error.
    static std::unique_ptr<Runtime> start(Application& app, const Options& options, std::string* error);
    ~Runtime();

    Window* window() const { return window_.get(); }   ///< nullptr when headless
    FramePacer* pacer() const { return pacer_.get(); }  ///< nullptr when headless
    Renderer& renderer() const { return *renderer_; }
    PhysicsWorld& physics() const { return *physics_; }

private:
    Runtime();
    std::unique_ptr<Window> window_;
    std::unique_ptr<FramePacer> pacer_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<GUIPass> gui_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
};

// Registers the template factories of every engine component type (also used by tools and tests).
void registerEngineComponents();

}  // namespace eng
