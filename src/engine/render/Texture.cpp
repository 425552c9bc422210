/*
 * Keeps a picture on the CPU side and makes its GL copy on demand. Pixels are either handed in by
 * the caller, and then kept, or decoded by pixels() from PNG bytes or a resource, and then dropped
 * by glId() after the upload. Changes to pixels, wrap or filter just set dirty_, and the next
 * glId() uploads anew. Textures asked for through glIdReleasedWhenIdle() also stand in a shared
 * list, which releaseIdle() goes through to free the ones not drawn lately.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FlipRows.h"
#include "engine/render/GLContext.h"
#include "engine/render/Mipmaps.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {
// Pictures with a GL copy that releaseIdle may let go. Never destroyed: textures cached until
// exit outlive every static.
std::vector<const Texture*>& idleCandidates() {
    static auto* list = new std::vector<const Texture*>();
    return *list;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : Texture(width, height, std::move(rgba), std::move(name), false) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> bytes, std::string name, bool coverage)
    : width_(width), height_(height), pixels_(std::move(bytes)), coverage_(coverage), name_(std::move(name)) {
    // coverage_ is set by now, so bytesPerPixel() gives the right 1 or 4: a 2x2 picture needs 16
    // bytes as RGBA and 4 as coverage. The cast makes the product a size_t, so large sizes do not
    // overflow int.
    if (width_ <= 0 || height_ <= 0 || pixels_.size() != static_cast<size_t>(width_) * height_ * bytesPerPixel())
        throw std::invalid_argument("texture \"" + name_ + "\": pixel buffer does not match " +
                                    std::to_string(width_) + "x" + std::to_string(height_) +
                                    (coverage_ ? " coverage" : " RGBA"));
}

// pixels_ stays empty, which pixels() takes as the sign to decode.
Texture::Texture(std::string png, int width, int height, std::string name)
    : width_(width), height_(height), png_(std::move(png)), name_(std::move(name)) {}

// releaseGl() also takes the texture off the idle list, where releaseIdle() would otherwise follow
// a dangling pointer.
Texture::~Texture() { releaseGl(); }

std::shared_ptr<Texture> Texture::load(std::string_view path, std::string* error) {
    // The initializer of a static local runs once, so the first load registers the loader before
    // Resources::load needs it.
    static const bool registered = [] {
        Resources::registerLoader<Texture>([](std::string_view p, std::string* err) -> std::shared_ptr<Texture> {
            std::string bytes;
            if (!Resources::readFile(p, ResourceKind::Texture, bytes, err)) return nullptr;
            std::shared_ptr<Texture> t = fromPng(std::move(bytes), Resources::resolve(p, ResourceKind::Texture).string(), err);
            if (t) {
                // The bytes were needed just for the size; from here on the path is the source.
                // One of png_ and resourcePath_ must be filled, or fromPicture() would take this
                // for a texture that owns its pixels.
                t->png_.clear();
                t->png_.shrink_to_fit();
                t->resourcePath_ = std::string(p);
            }
            return t;
        });
        return true;
    }();
    (void)registered;
    return Resources::load<Texture>(path, error);
}

std::shared_ptr<Texture> Texture::fromPng(std::string bytes, const std::string& name, std::string* error) {
    int w = 0, h = 0, n = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    // This reads the header alone, so a file with damaged image data passes here and fails later
    // in decode().
    if (stbi_info_from_memory(data, size, &w, &h, &n) && w > 0 && h > 0)
        return std::shared_ptr<Texture>(new Texture(std::move(bytes), w, h, name));
    if (error) *error = name + ": not a readable PNG image (" + stbi_failure_reason() + ")";
    return nullptr;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::fromCoverage(int width, int height, std::vector<std::uint8_t> coverage,
                                               std::string name) {
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(coverage), std::move(name), true));
}

std::shared_ptr<Texture> Texture::solid(glm::vec4 colour, std::string name) {
    // Four pixels of four channels, filled by i % 4; a channel of 0.5 is 127.5 and rounds to 128.
    std::vector<std::uint8_t> px(16);
    for (int i = 0; i < 16; ++i)
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[i % 4], 0.f, 1.f) * 255.f));
    auto t = std::make_shared<Texture>(2, 2, std::move(px), std::move(name));
    t->setFilter(TextureFilter::Nearest);
    return t;
}

bool Texture::decode(std::string* error) const {
    std::string reread, fault;
    // Bytes held in memory come first, else the resource is read again. A failed read leaves
    // nothing to decode and leads to the magenta branch below.
    if (png_.empty() && !Resources::readFile(resourcePath_, ResourceKind::Texture, reread, &fault)) reread.clear();
    const std::string& png = png_.empty() ? reread : png_;
    int w = 0, h = 0, n = 0;
    stbi_uc* data = png.empty() ? nullptr
                                : stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                                        static_cast<int>(png.size()), &w, &h, &n, 4);
    // The size given out since loading must hold, so a file that has another size by now counts as
    // corrupt.
    const bool ok = data && w == width_ && h == height_;
    if (ok) {
        pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
    } else {
        if (!fault.empty()) {
            if (error) *error = fault;
        } else if (error) {
            *error = name_ + ": corrupt PNG image data (" + (data ? "size changed" : stbi_failure_reason()) + ")";
        }
        // The filler has the full expected size, so callers can index it like any picture, and
        // pixels() does not try to decode again while it is kept.
        pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = 255;
            pixels_[i + 1] = 0;
            pixels_[i + 2] = 255;
            pixels_[i + 3] = 255;
        }
    }
    stbi_image_free(data);
    return ok;
}

// The reference is to the live buffer. For a picture from a PNG the next upload empties it, and
// readable() or replace() rewrites it, so take a copy for longer use, as Window::setIcon does.
const std::vector<std::uint8_t>& Texture::pixels() const {
    std::string error;
    if (pixels_.empty() && !decode(&error)) logProblem(error);
    return pixels_;
}

// Decodes afresh even when pixels are held, because they may be the magenta filler. Pixels that
// were not held before are dropped again, so a check costs no lasting memory.
bool Texture::readable(std::string* error) const {
    if (!fromPicture()) return true;
    const bool decoded = !pixels_.empty();
    const bool ok = decode(error);
    if (!decoded) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return ok;
}

glm::vec4 Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In an RGBA picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * bytesPerPixel()];
    if (coverage_) return glm::vec4(1.f, 1.f, 1.f, p[0] / 255.f);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    replace(width, height, std::move(rgba), false);
}

void Texture::setCoverage(int width, int height, std::vector<std::uint8_t> coverage) {
    replace(width, height, std::move(coverage), true);
}

void Texture::replace(int width, int height, std::vector<std::uint8_t> bytes, bool coverage) {
    // Checked before the first change, so a throw leaves the old picture whole.
    if (width <= 0 || height <= 0 || bytes.size() != static_cast<size_t>(width) * height * (coverage ? 1 : 4))
        throw std::invalid_argument("texture \"" + name_ + "\": pixel buffer does not match its size");
    width_ = width;
    height_ = height;
    coverage_ = coverage;
    pixels_ = std::move(bytes);
    // Forgetting the old source makes fromPicture() false. Otherwise glId() would drop the new
    // pixels after the upload and the old file would be decoded in their place.
    png_.clear();
    png_.shrink_to_fit();
    resourcePath_.clear();
    dirty_ = true;
}

void Texture::setWrap(TextureWrap w) {
    wrap_ = w;
    // Sampling parameters are written during an upload, so a new wrap or filter costs a full one.
    dirty_ = true;
}

void Texture::setFilter(TextureFilter f) {
    filter_ = f;
    dirty_ = true;
}

void Texture::releaseGl() const {
    // In another context the same number may name a different texture, so it is deleted just in
    // the one it was made in.
    if (id_ && context_ == GLContext::current()) glDeleteTextures(1, &id_);
    id_ = 0;
    // A lastDrawn_ of 0 or more means the texture is on the idle list; the two must change
    // together.
    if (lastDrawn_ >= 0.0) {
        std::erase(idleCandidates(), this);
        lastDrawn_ = -1.0;
    }
}

unsigned Texture::glIdReleasedWhenIdle() const {
    const unsigned id = glId();
    // Listed once, on the first draw or the first after a release, since releaseGl() puts the mark
    // back to -1.
    if (lastDrawn_ < 0.0) idleCandidates().push_back(this);
    lastDrawn_ = Time::realtimeSinceStartup;
    return id;
}

void Texture::releaseIdle(double now) {
    std::vector<const Texture*>& list = idleCandidates();
    // Collected first, because releaseGl() erases from the list and would upset a loop running
    // over it.
    const std::vector<const Texture*> idle = [&] {
        std::vector<const Texture*> out;
        // A texture last drawn at 5.0 goes at 15.0. A clock that reads earlier than the last draw
        // also counts as idle.
        for (const Texture* t : list)
            if (now - t->lastDrawn_ >= kIdleSeconds || now < t->lastDrawn_) out.push_back(t);
        return out;
    }();
    for (const Texture* t : idle) t->releaseGl();
}

unsigned Texture::glId() const {
    if (id_ && context_ != GLContext::current()) id_ = 0;  // made in a context that is gone
    // Nothing is bound on this path, whereas an upload leaves the texture bound, so callers must
    // bind it themselves.
    if (id_ && !dirty_) return id_;
    if (!id_) {
        glGenTextures(1, &id_);
        context_ = GLContext::current();
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    // Called for its effect of filling pixels_ when the picture is not decoded.
    pixels();
    // GL takes the first row as the bottom one, while pixels_ starts at the top. The flip is done
    // in place and undone below when the pixels are kept.
    flipRows(pixels_, width_, height_, bytesPerPixel());
    // With the default alignment of 4, a coverage row 5 pixels wide would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (coverage_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        // Shaders read (1, 1, 1, coverage) from the single red channel. The loop relies on the
        // four swizzle parameters being consecutive numbers.
        const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, white[i]);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    const bool mipmapped = filter_ == TextureFilter::Trilinear;
    const bool cpuMipmaps = mipmapped && cpuMipmaps_ && !coverage_;
    if (cpuMipmaps) {
        std::vector<std::uint8_t> level;
        const std::vector<std::uint8_t>* above = &pixels_;
        // Each side halves down to 1: an 8x2 picture gets levels of 4x1, 2x1 and 1x1.
        for (int i = 1, w = width_, h = height_; w > 1 || h > 1; ++i) {
            // From the second round on, above points at level itself; the new picture is complete
            // before it is assigned over the old.
            level = halvePicture(*above, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            above = &level;
        }
    }
    if (!fromPicture()) {
        flipRows(pixels_, width_, height_, bytesPerPixel());
    } else {   // the GL copy is the one drawn; the PNG gives the pixels again if asked
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint mag = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Without Trilinear no mip levels are built, and a mipmap filter would then make the texture
    // incomplete, so the plain filter serves both ways.
    GLint min = filter_ != TextureFilter::Trilinear ? mag : mipBlending_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (mipmapped && !cpuMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
    return id_;
}

}  // namespace eng
