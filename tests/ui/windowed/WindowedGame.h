// The engine in a real window (SDL's offscreen driver without a display), with the scenes and
// input of earlier tests gone: what a windowed test starts from.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "level/LightingHooks.h"

inline std::unique_ptr<eng::Runtime> startWindowedGame(eng::Application& app) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // An offscreen window never has the keyboard focus, without which SDL drops pad events.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    eng::Resources::setRoot(RF_ASSET_DIR);
    installLightingHooks();
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Layers::resetForTests();
    eng::Input::resetAll();
    eng::Options o;   // a window, not --headless
    o.screenshotFile = "unused";   // no vsync: frames as fast as they are drawn
    std::string error;
    auto runtime = eng::Runtime::start(app, o, &error);
    EXPECT_TRUE(runtime) << error;
    return runtime;
}
