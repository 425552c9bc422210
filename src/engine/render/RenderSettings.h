// The look of the scene being drawn: ambient light, linear fog, sky, light maps and the
// dynamic shadow. One set is current; it goes back to the defaults when a scene loads, and the
// scene's builders (lighting, fog and material set-up of a level) fill it in.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace eng {
class Camera;
}

namespace eng {


struct FogSettings {
    bool enabled = false;
    glm::vec4 color{0.5f, 0.5f, 0.5f, 1.f};
    float start = 0.f;    ///< distance along the view direction where fog begins, metres
    float end = 300.f;    ///< distance where surfaces take the fog colour fully
};

struct SkySettings {
    // Gradient from straight down through the horizon to straight up; a texture, when set,
    // replaces it (wrapped around the view as longitude and latitude).
    glm::vec4 top{0.32f, 0.52f, 0.85f, 1.f};
    glm::vec4 horizon{0.78f, 0.86f, 0.95f, 1.f};
    glm::vec4 bottom{0.45f, 0.45f, 0.45f, 1.f};
    std::shared_ptr<Texture> texture;
};

struct ShadowSettings {
    bool enabled = true;           ///< off on small screens
    int resolution = 1024;         ///< shadow map side, texels
    float extent = 12.f;           ///< half side of the shadowed box, metres
    float strength = 0.6f;         ///< how much light a shadow takes away, 0..1
    // Centre of the box: this object when set, else the point `focusDistance` in front of the
    // main camera (a chase camera's target).
    Ref<Transform> focus;
    float focusDistance = 14.f;
};

// Surfaces that stand between a camera and what it follows (a post in front of the rider) are
// thinned out, by a dither, where they cover it on the screen, so that it is never hidden.
struct SeeThroughSettings {
    Ref<Camera> camera;              ///< the camera that sees through; none: nothing is thinned
    Ref<Transform> subject;          ///< what must stay in view
    glm::vec3 offset{0.f, 0.6f, 0.f};   ///< from the subject's position to the middle of what is seen
    float radius = 0.19f;            ///< of the viewport's height, around that middle
    float clearance = 1.5f;          ///< metres nearer the camera than the middle before a surface counts
    float floor = 0.6f;              ///< metres under the middle below which nothing is thinned (the road)
    float strength = 0.85f;          ///< share of a covering surface taken away at the middle
};

struct RenderSettings {
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.f};
    FogSettings fog;
    SkySettings sky;
    // Light maps by index (a renderer's lightmapIndex). Colours are stored at half intensity,
    // so mid grey leaves a surface as it is and brighter values can light it beyond its colour.
    std::vector<std::shared_ptr<Texture>> lightmaps;
    ShadowSettings shadows;
    SeeThroughSettings seeThrough;

    static RenderSettings& current();
    static void reset() { current() = RenderSettings{}; }
};

}  // namespace eng
