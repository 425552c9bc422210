// The engine in a real window (SDL's offscreen driver without a display), with the scenes and
// input of earlier tests gone: what a windowed test starts from.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "core/ApplicationLevel.h"
#include "core/GameData.h"
#include "core/RaceScene.h"
#include "host/Platform.h"
#include "level/LightingHooks.h"
#include "screens/menu/MenuScene.h"
#include "ui/FocusNavigator.h"
#include "ui/ScreenScale.h"

// `gles`: drawn through OpenGL ES 3.0, as on phones (--gles); `size`: the window's.
inline std::unique_ptr<eng::Runtime> startWindowedGame(eng::Application& app, bool gles = false,
                                                       glm::ivec2 size = {800, 480}) {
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
    o.width = size.x;
    o.height = size.y;
    o.screenshotFile = "unused";   // no vsync: frames as fast as they are drawn
    o.gles = gles;
    std::string error;
    auto runtime = eng::Runtime::start(app, o, &error);
    EXPECT_TRUE(runtime) << error;
    return runtime;
}

// The menu scene as the game opens it, on the first level, with no arrival pending.
inline void openWindowedMenu() {
    ScreenScale::resetForTests();
    FocusNavigator::resetForTests();
    Platform::resetForTests();
    GameData::bigMapIndex = 0;
    GameData::smallMapIndex = 0;
    GameData::isTeach = GameData::isToLevel = GameData::isToGarage = GameData::isToLimit = false;
    RaceScene::registerScenes();
    MenuScene::registerScenes();
    eng::SceneManager::instance().loadSceneNow(ApplicationLevel::CHOOSE_LEVEL);
}

template <class T> T* inActive() {
    for (eng::GameObject* go : eng::SceneManager::instance().active().objects())
        if (go)
            if (T* t = go->getComponent<T>()) return t;
    return nullptr;
}
