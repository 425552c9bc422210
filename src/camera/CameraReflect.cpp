/*
 * Repositions its object from the reflected one on each update, and does nothing while either
 * reference is empty.
 */
#include "camera/CameraReflect.h"

#include "engine/render/Camera.h"

void CameraReflect::updateNow() {
    eng::Camera* cam = myUiCamera.get();
    if (!cam || !reflectObj) return;
    transform().setPosition(cam->viewportToWorldPoint(reflectObj->transform().position()));
}
