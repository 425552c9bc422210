// Makes a text blink for the offer's last hour: white and red, two flashes a second.
#pragma once
#include "engine/core/Component.h"

class LimitSoonOver : public eng::Component {
    RF_COMPONENT(LimitSoonOver)
public:
    float startTime = 0.f;   ///< real seconds when it was attached

    static glm::vec4 colourAt(float seconds);
    void start() override;
    void update() override;
};
