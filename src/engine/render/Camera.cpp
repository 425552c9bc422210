/*
 * Converts points between world, viewport and screen space, and lists the active cameras in
 * drawing order. Screen conversions go through viewport ones, which use the aspect that by default
 * comes from the pixel rectangle.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace eng {

Camera::~Camera() { RenderRegistry::remove(this); }
void Camera::onEnable() { RenderRegistry::add(this); }
void Camera::onDisable() { RenderRegistry::remove(this); }

glm::ivec2 Camera::screenSize() {
    Renderer* r = Renderer::current();
    return r ? r->screenSize() : glm::ivec2(800, 480);
}

glm::vec4 Camera::pixelRect() const {
    glm::vec2 s = screenSize();
    glm::vec4 r = glm::clamp(rect, 0.f, 1.f);
    // Width and height are cut at the screen's edge: x 0.75 with width 0.5 on 800 pixels gives 600
    // and 200.
    return {r.x * s.x, r.y * s.y, std::min(r.z, 1.f - r.x) * s.x, std::min(r.w, 1.f - r.y) * s.y};
}

float Camera::aspect() const {
    if (aspect_ > 0.f) return aspect_;
    glm::vec4 p = pixelRect();
    return p.w > 0.f ? p.z / p.w : 1.f;
}

// Inverts the transform by moving first and then turning by the conjugate, which is a unit
// quaternion's inverse. Scale plays no part.
glm::mat4 Camera::viewMatrix() const {
    // Camera space: x right, y up, z forward (left-handed), so the picture's right is +x.
    return glm::mat4_cast(glm::conjugate(transform().rotation())) * glm::translate(glm::mat4(1.f), -transform().position());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 v = viewMatrix() * glm::vec4(world, 1.f);
    glm::vec4 c = projectionMatrix() * v;
    // A point in the camera's own plane has w 0 and no projection, so the centre is returned.
    if (std::abs(c.w) < 1e-12f) return {0.5f, 0.5f, v.z};
    return {(c.x / c.w + 1.f) * 0.5f, (c.y / c.w + 1.f) * 0.5f, v.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& vp) const {
    // Half the view's height at distance 1. With 60 degrees it is about 0.577, so viewport y 1 at
    // z 10 lies 5.77 above the axis.
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 local((vp.x * 2.f - 1.f) * vp.z * t * aspect(), (vp.y * 2.f - 1.f) * vp.z * t, vp.z);
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = worldToViewportPoint(world);
    glm::vec4 p = pixelRect();
    return {p.x + v.x * p.z, p.y + v.y * p.w, v.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    glm::vec4 p = pixelRect();
    // The floor prevents division by zero for an empty rectangle.
    glm::vec2 vp((screen.x - p.x) / std::max(p.z, 1e-6f), (screen.y - p.y) / std::max(p.w, 1e-6f));
    return viewportToWorldPoint({vp, screen.z});
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderRegistry::list<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep their registry order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    std::vector<Camera*> cams = allCameras();
    for (Camera* c : cams)
        if (c->gameObject().tag == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace eng
