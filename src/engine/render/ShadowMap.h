// The depth texture the directional light's shadow is drawn into, with its framebuffer.
#pragma once

namespace eng {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map for drawing casters, (re)made at `size` texels a side, cleared.
    void begin(int size);
    unsigned texture() const { return texture_; }

private:
    void release();
    unsigned fbo_ = 0, texture_ = 0;
    int size_ = 0;
    int context_ = 0;
};

}  // namespace eng
