// The vertical drag surface (results list).
#pragma once
#include "ui/ListButton.h"

class ListButtonVertical : public ListButton {
    RF_COMPONENT(ListButtonVertical)
public:
    void getDistance() override;
    bool checkIsDrag() override;

protected:
    float coordinate(glm::vec2 position) const override { return position.y; }
};
