// The driver of the transition scene: frees the assets nothing refers to any more, then
// carries the scene change on to the scene that was asked for. (The loading screen shown
// meanwhile comes with the menu screens.)
#pragma once
#include "core/ApplicationLevel.h"
#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

class MiddleUI : public eng::Component {
    RF_COMPONENT(MiddleUI)
public:
    void start() override {
        eng::Resources::releaseUnused();
        ApplicationLevel::LoadLevel(ApplicationLevel::toLevel);
    }
};
