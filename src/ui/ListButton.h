// A drag surface (level list, garage, results list). It follows the primary pointer only (the
// first finger): a press inside starts a drag, every further move of more than 10 design pixels
// along its axis reports one drag step, and a release or the pointer leaving the surface
// reports the leave, during which the screen still sees TOUCH (a tap) or DRAG (a drag ended).
// The press itself is not reported.
#pragma once
#include "ui/BaseButton.h"

class ListButton : public BaseButton {
public:
    // Pointer coordinate at the press or at the last drag step (the data's "start"; the name is
    // taken by the component's start()).
    float startCoordinate = 0.f;
    float distance = 0.f;   ///< drag threshold in pixels

    void start() override { getDistance(); }
    void update() override;

    virtual void getDistance() = 0;
    virtual bool checkIsDrag() = 0;
    void drag();
    void leave();

protected:
    ListButton() = default;
    ListButton(const ListButton&) = default;

    // The pointer coordinate the surface follows (x across, y vertical).
    virtual float coordinate(glm::vec2 position) const = 0;
    // Whether the surface ignores the pointer altogether this frame.
    virtual bool isBlocked() const { return false; }
    // The drag step for a move of d pixels along the axis: direction, step and speed, with the
    // speed capped at ±0.7 design screens per second (the step shortened to match).
    bool dragStep(float d, float screenScale, float designSize, int32_t positiveDir, int32_t negativeDir);
};
