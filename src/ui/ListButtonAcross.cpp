/*
 * Measures the move along x from startCoordinate, with threshold and step both using the
 * horizontal screen scale: at 1.5 a move must exceed 15 pixels to count.
 */
#include "ui/ListButtonAcross.h"

#include "core/GameData.h"
#include "engine/input/Input.h"
#include "level/GlobalDefine.h"
#include "ui/ScreenScale.h"

void ListButtonAcross::getDistance() { distance = 10.f * GlobalDefine::screenScale.x; }

bool ListButtonAcross::checkIsDrag() {
    const float d = eng::Input::touch(0).position.x - startCoordinate;
    return dragStep(d, GlobalDefine::screenScale.x, ScreenScale::DESIGN_WIDTH, DIR_RIGHT, DIR_LEFT);
}

bool ListButtonAcross::isBlocked() const { return GameData::isFail || GameData::isOver; }
