// A fresh headless game for a benchmark: the engine's records reset, a runtime without a
// window or sound, the game's scenes registered. Null with `error` set when it cannot start.
#pragma once
#include <memory>
#include <string>

#include "core/RaceScene.h"
#include "engine/app/Application.h"
#include "engine/app/Options.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

inline std::unique_ptr<eng::Runtime> startHeadlessGame(eng::Application& app, std::string& error) {
    eng::Resources::setRoot(RF_ASSET_DIR);
    eng::SceneManager::instance().resetForTests();
    eng::Time::resetForTests();
    eng::Layers::resetForTests();
    eng::Options o;
    o.headless = true;
    auto runtime = eng::Runtime::start(app, o, &error);
    if (runtime) RaceScene::registerScenes();
    return runtime;
}
