#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/render/GLContext.h"
#include "engine/resources/Resources.h"

namespace eng {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {
    if (width_ <= 0 || height_ <= 0 || pixels_.size() != static_cast<size_t>(width_) * height_ * 4)
        throw std::invalid_argument("texture \"" + name_ + "\": pixel buffer does not match " +
                                    std::to_string(width_) + "x" + std::to_string(height_) + " RGBA");
}

Texture::~Texture() { releaseGl(); }

std::shared_ptr<Texture> Texture::load(std::string_view path, std::string* error) {
    static const bool registered = [] {
        Resources::registerLoader<Texture>([](std::string_view p, std::string* err) -> std::shared_ptr<Texture> {
            std::string bytes;
            if (!Resources::readFile(p, ResourceKind::Texture, bytes, err)) return nullptr;
            return decodePng(bytes, Resources::resolve(p, ResourceKind::Texture).string(), err);
        });
        return true;
    }();
    (void)registered;
    return Resources::load<Texture>(path, error);
}

std::shared_ptr<Texture> Texture::decodePng(const std::string& bytes, const std::string& name, std::string* error) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = name + ": not a readable PNG image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(rgba), name);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::solid(glm::vec4 colour, std::string name) {
    std::vector<std::uint8_t> px(16);
    for (int i = 0; i < 16; ++i)
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[i % 4], 0.f, 1.f) * 255.f));
    auto t = std::make_shared<Texture>(2, 2, std::move(px), std::move(name));
    t->setFilter(TextureFilter::Nearest);
    return t;
}

glm::vec4 Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("texture \"" + name_ + "\": pixel buffer does not match its size");
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    dirty_ = true;
}

void Texture::setWrap(TextureWrap w) {
    wrap_ = w;
    dirty_ = true;
}

void Texture::setFilter(TextureFilter f) {
    filter_ = f;
    dirty_ = true;
}

void Texture::releaseGl() const {
    if (id_ && context_ == GLContext::current()) glDeleteTextures(1, &id_);
    id_ = 0;
}

unsigned Texture::glId() const {
    if (id_ && context_ != GLContext::current()) id_ = 0;  // made in a context that is gone
    if (id_ && !dirty_) return id_;
    if (!id_) {
        glGenTextures(1, &id_);
        context_ = GLContext::current();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's first row is the bottom of the picture.
    std::vector<std::uint8_t> flipped(pixels_.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&flipped[static_cast<size_t>(height_ - 1 - y) * row], &pixels_[static_cast<size_t>(y) * row], row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint mag = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    GLint min = filter_ != TextureFilter::Trilinear ? mag : mipBlending_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (filter_ == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
    return id_;
}

}  // namespace eng
