#include "engine/runtime/Runtime.h"

#include <filesystem>

#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/app/FramePacer.h"
#include "engine/app/Options.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/gui/GUIPass.h"
#include "engine/gui/GuiComponents.h"
#include "engine/gui/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Window.h"
#include "engine/runtime/DataPaths.h"
#include "engine/runtime/ScreenshotKey.h"

namespace eng {

namespace {

class PhysicsSystem : public System {
public:
    // Poses blended between steps are for drawing: a run that draws nothing keeps the stepped ones.
    PhysicsSystem(PhysicsWorld& w, bool drawn) : world_(w), drawn_(drawn) {}
    void beginFrame() override { world_.restoreSimulatedPoses(); }
    void afterFixedUpdate() override { world_.step(); }
    void beforeUpdate(float alpha) override {
        if (drawn_) world_.interpolate(alpha);
    }

private:
    PhysicsWorld& world_;
    bool drawn_;
};

class WindowSystem : public System {
public:
    WindowSystem(Window* w, Renderer& r, const Application& app, FramePacer* pacer, bool fpsGiven)
        : window_(w), renderer_(r), app_(app), pacer_(pacer), fpsGiven_(fpsGiven) {}
    void beginFrame() override {
        if (!window_) return;
        window_->pumpEvents();
        // A phone may end an app in the background without a word: what is not on the disk yet
        // (a save that failed and waits for another try) goes there now.
        if (Input::pausedThisFrame()) {
            PlayerPrefs& prefs = PlayerPrefs::current();
            if (prefs.hasPendingChanges()) prefs.save();
        }
        glm::ivec2 s = window_->size();
        if (s.x != Screen::width() || s.y != Screen::height()) Screen::setSize(s.x, s.y);
    }
    void render() override {
        if (!window_) return;   // headless: nothing to draw
        renderer_.render();
        screenshotKey_.afterRender(*window_, renderer_);
    }
    void endFrame() override {
        if (!window_) return;
        window_->present();
        // Frames of fixed length (tests, screenshots, benchmarks) run as fast as they can
        // unless --fps asks for a pace.
        if (pacer_ && (fpsGiven_ || app_.fixedFrameRate() == 0)) {
            pacer_->setDisplayRate(window_->refreshRate());
            pacer_->frameShown(window_->lastSwapSeconds());
        }
    }

private:
    Window* window_;
    Renderer& renderer_;
    const Application& app_;
    FramePacer* pacer_;
    bool fpsGiven_;
    ScreenshotKey screenshotKey_;
};

}  // namespace

void registerEngineComponents() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerGuiComponents();
    registerAnimComponents();
    registerAudioComponents();
}

Runtime::Runtime() = default;

Runtime::~Runtime() {
    // Scenes hold components that unregister from these services: the caller clears scenes first.
    PhysicsWorld::setCurrent(nullptr);
    AudioDevice::setCurrent(nullptr);
    if (FramePacer::current() == pacer_.get()) FramePacer::setCurrent(nullptr);
}

std::unique_ptr<Runtime> Runtime::start(Application& app, const Options& o, std::string* error) {
    std::unique_ptr<Runtime> rt(new Runtime());
    registerEngineComponents();

    if (o.headless) {
        rt->renderer_ = std::make_unique<NullRenderer>(glm::ivec2(o.width, o.height));
        rt->renderer_->setDrawsFrames(false);
        Screen::setSize(o.width, o.height);
    } else {
        WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        wo.fullscreen = o.fullscreen;
        wo.gles = o.gles;
        // Screenshots compare frames; vsync would only slow them down.
        wo.vsync = o.screenshotFile.empty();
        std::string why;
        rt->window_ = Window::create(wo, &why);
        if (!rt->window_) {
            if (error) *error = why;  // already says that no window could be opened, and why
            return nullptr;
        }
        auto gl = GLRenderer::create(*rt->window_, &why);
        if (!gl) {
            if (error) *error = "cannot start the renderer: " + why;
            return nullptr;
        }
        rt->renderer_ = std::move(gl);
        rt->gui_ = std::make_unique<GUIPass>(*rt->renderer_);
        // A player's own SDL controller database teaches SDL pads it does not know.
        if (const std::filesystem::path dir = userConfigDir(); !dir.empty()) {
            const std::filesystem::path db = dir / "ridgeflip" / "gamecontrollerdb.txt";
            std::error_code ec;
            if (std::filesystem::is_regular_file(db, ec) && Window::addControllerMappings(db.string(), &why) < 0)
                logProblem(why);
        }
        glm::ivec2 s = rt->window_->size();
        Screen::setSize(s.x, s.y);
        rt->pacer_ = std::make_unique<FramePacer>();
        if (o.fps != Options::FPS_UNSET) rt->pacer_->lockLimit(o.fps);
        FramePacer::setCurrent(rt->pacer_.get());
    }
    rt->renderer_->makeCurrent();

    std::string audioMessage;
    rt->audio_ = AudioDevice::open(o.headless, &audioMessage);
    if (!audioMessage.empty() && !o.headless) logProblem(audioMessage);
    AudioDevice::setCurrent(rt->audio_.get());

    rt->physics_ = std::make_unique<PhysicsWorld>();
    PhysicsWorld::setCurrent(rt->physics_.get());

    app.addSystem(std::make_unique<PhysicsSystem>(*rt->physics_, !o.headless));
    app.addSystem(std::make_unique<WindowSystem>(rt->window_.get(), *rt->renderer_, app, rt->pacer_.get(),
                                                 o.fps != Options::FPS_UNSET));
    return rt;
}

}  // namespace eng
