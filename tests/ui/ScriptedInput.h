// The input backend of the interface tests: changes queued by the test are made at the start of
// the next frame, where a window's backend would report them.
#pragma once
#include <functional>
#include <vector>

#include "engine/app/Application.h"

class ScriptedInput : public eng::System {
public:
    std::vector<std::function<void()>> next;
    void beginFrame() override {
        for (auto& f : next) f();
        next.clear();
    }
};
