// The renderer that draws with OpenGL 3.3 core or OpenGL ES 3.0 onto a window or an
// offscreen framebuffer. Its context must be current whenever it is used.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/RenderSurface.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Shaders.h"

namespace eng {

class GLRenderer : public Renderer {
public:
    // nullptr with `error` set when a shader does not build on this GL.
    static std::unique_ptr<GLRenderer> create(RenderSurface& surface, std::string* error = nullptr);
    ~GLRenderer() override;

    bool drawsPixels() const override { return true; }
    bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error = nullptr) override;

protected:
    glm::ivec2 surfaceSize() const override { return surface_.size(); }
    bool beginFrame(bool screenCovered) override;
    bool supportsShadows() const override { return true; }
    void drawShadowCasters(const ShadowView& shadow, const std::vector<DrawItem>& casters) override;
    void beginCamera(const CameraView& v) override;
    void drawItems(const CameraView& v, const std::vector<DrawItem>& items, const SceneLights& lights,
                   const ShadowView& shadow, const RenderSettings& rs) override;
    void drawSky(const CameraView& v, const RenderSettings& rs) override;
    void drawParticles(const CameraView& v, const ParticleSystem& ps, const RenderSettings& rs) override;
    void drawFlares(const CameraView& v, const std::vector<FlareItem>& flares) override;
    void beginInterface() override;
    void endFrame() override;

private:
    struct SpriteVertex {
        float pos[3];
        float uv[2];
        std::uint8_t color[4];
    };
    explicit GLRenderer(RenderSurface& surface) : surface_(surface) {}
    // Builds the programs, buffers and samplers in the current context. A context that was
    // lost takes them with it: beginFrame builds them again in the new one.
    bool build(std::string* error);
    // Each program's first variant is built with the renderer; the others the first time a draw
    // needs them (most are never used, and each built program holds about a megabyte of driver
    // memory). nullptr when a variant does not build on this GL (said once).
    const ShaderProgram* program(ShaderId id, unsigned variant = 0);
    // Binds a program, giving it this camera's shared uniforms once.
    const ShaderProgram* useProgram(ShaderId id, unsigned variant, const CameraView& v, const SceneLights* lights,
                                    const ShadowView* shadow, const RenderSettings& rs);
    void setFog(const ShaderProgram& p, const RenderSettings& rs, bool towardsBlack) const;
    void bindTexture(int unit, const Texture* t) const;
    void drawSprites(const std::vector<SpriteVertex>& verts);
    void pushQuad(std::vector<SpriteVertex>& out, glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec4 colour) const;

    RenderSurface& surface_;
    std::array<std::array<std::unique_ptr<ShaderProgram>, Shaders::kVariants>, Shaders::kCount> programs_;
    std::array<std::array<bool, Shaders::kVariants>, Shaders::kCount> unbuildable_{};
    ShadowMap shadowMap_;
    unsigned emptyVao_ = 0, spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
    unsigned lightmapSampler_ = 0;   ///< light maps are read bilinear whatever their own filter
    size_t spriteQuadCapacity_ = 0;
    bool softwareRaster_ = false;   ///< llvmpipe or softpipe: the frame is drawn by CPU threads
    int context_ = 0;
    int failedContext_ = 0;   ///< a context in which build failed (said once)
    long cameraStamp_ = 0;
};

}  // namespace eng
