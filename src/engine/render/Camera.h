// A view into the scene: perspective with a vertical field of view, drawn into a normalised
// rectangle of the screen, in depth order with the other cameras. The camera looks along its
// transform's forward (+z) with its right (+x) to the right of the picture.
//
// Viewport points are (x, y) 0..1 across and up the camera's rectangle and z the distance in
// front of the camera in metres; screen points are pixels from the bottom-left of the screen.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

enum class CameraClear {
    Sky,          ///< the render settings' sky
    SolidColor,   ///< backgroundColor
    DepthOnly,    ///< keeps what earlier cameras drew (overlay cameras)
    Nothing,
};

class Camera : public Component {
    RF_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera& o) = default;
    ~Camera() override;

    void onEnable() override;
    void onDisable() override;

    float fieldOfView = 60.f;     ///< vertical, degrees
    float nearClip = 0.3f;        ///< metres
    float farClip = 1000.f;
    float depth = 0.f;            ///< cameras draw from low depth to high
    glm::vec4 rect{0.f, 0.f, 1.f, 1.f};   ///< x, y, width, height as fractions of the screen
    CameraClear clearFlags = CameraClear::Sky;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    unsigned cullingMask = ~0u;   ///< bit per object layer drawn

    // Width over height: set explicitly, or (the default) that of the camera's pixel rectangle.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void resetAspect() { aspect_ = 0.f; }

    // x, y, width, height in pixels of the current screen.
    glm::vec4 pixelRect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;

    // The first active camera tagged "MainCamera", else the active one with the lowest depth;
    // nullptr when no camera is active.
    static Camera* main();
    // Active cameras in drawing order.
    static std::vector<Camera*> allCameras();
    // Pixel size of the screen the cameras draw on: the current renderer's, or the 800 × 480
    // design screen when there is no renderer.
    static glm::ivec2 screenSize();

private:
    float aspect_ = 0.f;
};

}  // namespace eng
