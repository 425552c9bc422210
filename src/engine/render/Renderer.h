// The renderer service: once per frame `render()` draws every active camera of the live
// scenes, in depth order, with the passes opaque → sky → transparent (back to front) →
// particles and glows, then runs the interface passes. The scene side (culling, sorting,
// static batches, shadow set-up, counting) lives here; the GL renderer turns the resulting
// draws into GL calls and the null renderer only counts them.
//
// The application makes one renderer and sets it current; tests make their own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {

class ParticleSystem;
struct RenderSettings;

struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int culled = 0;          ///< renderers and batch members left out by frustum culling
    int shadowCasters = 0;
};

// Where a view thins out what covers its subject (SeeThroughSettings) this frame.
struct SeeThroughView {
    glm::vec4 hole{0.f};   ///< the subject's middle on screen (pixels), radius (pixels), share taken (0: off)
    glm::vec2 near{0.f};   ///< only nearer than this depth along the view and above this height
    bool active() const { return hole.w > 0.f; }
};

// One camera's view for this frame.
struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    glm::vec3 position{0.f}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    glm::ivec4 viewport{0};  ///< x, y, width, height in pixels from the bottom-left
    SeeThroughView seeThrough;
};

struct SceneLights {
    static constexpr int kMaxPointLights = 4;
    struct Point {
        glm::vec3 position;
        glm::vec3 color;   ///< colour × intensity
        float range;
    };
    bool hasSun = false;
    glm::vec3 sunDirection{0, -1, 0};   ///< the way the light travels
    glm::vec3 sunColor{0.f};
    std::vector<Point> points;          ///< nearest the camera first, at most kMaxPointLights
};

struct ShadowView {
    bool active = false;
    glm::mat4 viewProjection{1.f};   ///< world to the shadow map's clip space
    float strength = 0.f;
    float texelSize = 0.f;           ///< metres per shadow-map texel
    glm::vec4 casterRect{0.f};       ///< min x, y, max x, y in the map (0..1) that casters cover
};

// One indexed draw of part of a mesh.
struct DrawItem {
    const Mesh* mesh = nullptr;
    std::uint32_t indexStart = 0, indexCount = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.f};
    const Texture* lightmap = nullptr;   ///< set when the material uses one and it exists
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};
    bool receiveShadows = true;          ///< shadowed shader: receives and lies under the casters
    float distance = 0.f;                ///< from the camera, for sorting
    bool aroundCamera = false;           ///< its box holds the camera (a sky sphere): drawn after other opaque
    bool thinned = false;                ///< some of its pixels may be thinned by the view's see-through
};

struct FlareItem {
    glm::vec3 position;
    glm::vec4 color;      ///< rgb × brightness
    float size;           ///< diameter as a fraction of the viewport height
    const Texture* texture;   ///< nullptr: soft disc
};

class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* current() { return current_; }
    static constexpr int kSkyGrid = 16;   ///< the sky is drawn as this many cells a side
    void makeCurrent() { current_ = this; }

    // Draws the frame (cameras, then interface passes).
    void render();
    // Counters of the last render().
    const RenderStats& stats() const { return stats_; }
    glm::ivec2 screenSize() const { return surfaceSize(); }

    // Whether this renderer makes pixels (GL) or only counts (null).
    virtual bool drawsPixels() const = 0;
    // Whether render() is ever called: a headless run keeps a renderer it never draws with, so
    // what only feeds the picture (particles) need not be worked out at all.
    bool drawsFrames() const { return drawsFrames_; }
    void setDrawsFrames(bool d) { drawsFrames_ = d; }
    // The last frame, rows from the top, RGBA. False with `error` when there are no pixels.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error = nullptr) = 0;
    // The last frame as an opaque PNG file.
    bool saveScreenshot(const std::string& file, std::string* error = nullptr);

    // Passes drawn after every camera, in the order added, given the screen size in pixels
    // (the screen-space interface). They run only on renderers that draw pixels; on entry the
    // screen's framebuffer is bound with the full viewport, depth test and culling off and
    // alpha blending on.
    using InterfacePass = std::function<void(glm::ivec2 screenSize)>;
    int addInterfacePass(InterfacePass pass);
    void removeInterfacePass(int id);

protected:
    Renderer();

    virtual glm::ivec2 surfaceSize() const = 0;
    // Backend steps, in frame order. Every default does nothing. `screenCovered`: a camera
    // paints every pixel (full rectangle, sky or colour clear).
    // False when nothing can be drawn this frame (a GL context that could not be set up again).
    virtual bool beginFrame(bool /*screenCovered*/) { return true; }
    virtual bool supportsShadows() const { return false; }
    virtual void drawShadowCasters(const ShadowView&, const std::vector<DrawItem>&) {}
    virtual void beginCamera(const CameraView&) {}
    virtual void drawItems(const CameraView&, const std::vector<DrawItem>&, const SceneLights&, const ShadowView&,
                           const RenderSettings&) {}
    virtual void drawSky(const CameraView&, const RenderSettings&) {}
    virtual void drawParticles(const CameraView&, const ParticleSystem&, const RenderSettings&) {}
    virtual void drawFlares(const CameraView&, const std::vector<FlareItem>&) {}
    virtual void beginInterface() {}
    virtual void endFrame() {}

private:
    void renderCamera(const Camera& cam, const RenderSettings& rs, const SceneLights& lights, const ShadowView& shadow);
    ShadowView prepareShadow(const RenderSettings& rs, const SceneLights& lights);
    void count(const std::vector<DrawItem>& items);

    static Renderer* current_;
    RenderStats stats_;
    std::vector<std::pair<int, InterfacePass>> interface_;
    int nextPassId_ = 1;
    bool drawsFrames_ = true;
};

}  // namespace eng
