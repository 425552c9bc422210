/*
 * A move towards larger y reports DIR_UP, the opposite DIR_DOWN; at a vertical scale of 0.5 it
 * must exceed 5 pixels.
 */
#include "ui/ListButtonVertical.h"

#include "engine/input/Input.h"
#include "level/GlobalDefine.h"
#include "ui/ScreenScale.h"

void ListButtonVertical::getDistance() { distance = 10.f * GlobalDefine::screenScale.y; }

bool ListButtonVertical::checkIsDrag() {
    const float d = eng::Input::touch(0).position.y - startCoordinate;
    return dragStep(d, GlobalDefine::screenScale.y, ScreenScale::DESIGN_HEIGHT, DIR_UP, DIR_DOWN);
}
