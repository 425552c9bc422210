// What every fuzz target shares: the input as text, and the game's components and asset root
// set up once per process (the loaders look component types up by name and read referenced
// resources from the root).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/RaceComponents.h"
#include "core/RaceScene.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "screens/menu/MenuScreenComponents.h"
#include "screens/race/RaceScreenComponents.h"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void setUpGame() {
    static const bool once = [] {
        eng::registerEngineComponents();
        registerRaceComponents();
        registerMenuScreenComponents();
        registerRaceScreenComponents();
        RaceScene::installLayers();
        eng::Resources::setRoot(RF_ASSET_DIR);
        return true;
    }();
    (void)once;
}

}  // namespace fuzz
