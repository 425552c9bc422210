// The horizontal drag surface (level list, garage). It stays still while the race is failed or
// over, reporting nothing at all then, not even a leave.
#pragma once
#include "ui/ListButton.h"

class ListButtonAcross : public ListButton {
    RF_COMPONENT(ListButtonAcross)
public:
    void getDistance() override;
    bool checkIsDrag() override;

protected:
    float coordinate(glm::vec2 position) const override { return position.x; }
    bool isBlocked() const override;
};
