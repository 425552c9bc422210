// Plays the rider's five authored pose clips one after another: "stand" when its object starts,
// then each of the others as soon as nothing plays.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"

class ParseClipData : public eng::Component {
    RF_COMPONENT(ParseClipData)
public:
    std::array<std::string, 5> arrayStr{"stand", "air_back", "air_forerake", "ground_back", "ground_forerake"};
    int index = 0;

    void start() override;
    void update() override;
};
