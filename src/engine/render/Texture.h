// An RGBA8 picture for the renderer and the interface: from a ".png" resource or from pixels.
// The GL texture is made on first use in the live context (so a texture can be loaded before
// any window exists and survives a lost context). A picture from a file keeps only its size
// and where it came from: the file is read and decoded when the picture is uploaded or its
// pixels are read, and the decoded copy is let go after the upload, so a run without GL holds
// none of it and a drawn one keeps only the driver's copy.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear, Trilinear };  ///< Trilinear builds mipmaps

class Texture {
public:
    // Rows run from the top of the picture down, 4 bytes per pixel; (0,0) in texture
    // coordinates is the bottom-left corner of the picture.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Cached ".png" resource ("GUI/button"); nullptr with `error` naming the file and fault.
    static std::shared_ptr<Texture> load(std::string_view path, std::string* error = nullptr);
    // A picture from PNG bytes, decoded when first needed; nullptr with `error` when the bytes
    // do not start a PNG. `name` is used in messages.
    static std::shared_ptr<Texture> fromPng(std::string bytes, const std::string& name, std::string* error = nullptr);
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = {});
    // White, with `coverage` (one byte a pixel, rows from the top) as its alpha: a quarter of
    // an RGBA picture's memory here and in the driver (glyph atlases).
    static std::shared_ptr<Texture> fromCoverage(int width, int height, std::vector<std::uint8_t> coverage,
                                                 std::string name = {});
    // One colour everywhere (plain interface panels).
    static std::shared_ptr<Texture> solid(glm::vec4 colour, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Rows from the top (4 bytes a pixel, one for a coverage picture), decoded first if need be. A file whose image data turns out corrupt
    // reads as opaque magenta (the problem is logged, naming the file; see `readable`).
    const std::vector<std::uint8_t>& pixels() const;
    glm::vec4 pixel(int x, int y) const;   ///< 0..1, y counted from the top row
    // Whether the picture's pixels decode; `error` names the file and the fault when not.
    bool readable(std::string* error = nullptr) const;
    // Replaces the picture; the GL copy is refreshed on next use.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    void setCoverage(int width, int height, std::vector<std::uint8_t> coverage);

    TextureWrap wrap() const { return wrap_; }
    TextureFilter filter() const { return filter_; }
    void setWrap(TextureWrap w);
    void setFilter(TextureFilter f);

    // The GL texture name, uploaded first if needed. Needs a current GL context.
    unsigned glId() const;
    // The same for a picture drawn only while its screen shows (the interface's): once it has
    // not been drawn for kIdleSeconds its GL copy is let go by releaseIdle, and it is uploaded
    // again when next drawn. A hidden screen's art then costs the driver nothing.
    unsigned glIdReleasedWhenIdle() const;
    static constexpr double kIdleSeconds = 10.0;
    // Lets go of the GL copies of such pictures not drawn since `now` - kIdleSeconds (real
    // time, seconds). Called once a frame in the live context.
    static void releaseIdle(double now);

    // Off: trilinear textures read their nearest mip level only, half the fetches. A software
    // rasterizer turns it off for textures uploaded from then on.
    static void setMipBlending(bool on) { mipBlending_ = on; }
    // On: mipmaps are worked out here rather than by the driver (see halvePicture), for
    // textures uploaded from then on.
    static void setCpuMipmaps(bool on) { cpuMipmaps_ = on; }

private:
    static inline bool mipBlending_ = true;
    static inline bool cpuMipmaps_ = false;
    Texture(std::string png, int width, int height, std::string name);
    Texture(int width, int height, std::vector<std::uint8_t> bytes, std::string name, bool coverage);
    int bytesPerPixel() const { return coverage_ ? 1 : 4; }
    void replace(int width, int height, std::vector<std::uint8_t> bytes, bool coverage);
    void releaseGl() const;
    bool decode(std::string* error) const;   ///< fills pixels_ from the PNG (magenta when corrupt)
    bool fromPicture() const { return !png_.empty() || !resourcePath_.empty(); }

    int width_, height_;
    mutable std::vector<std::uint8_t> pixels_;   ///< empty while a file's picture is not decoded
    bool coverage_ = false;                      ///< one byte a pixel, drawn white
    std::string png_;                            ///< PNG bytes given in memory
    std::string resourcePath_;                   ///< the resource read again when decoding
    std::string name_;
    TextureWrap wrap_ = TextureWrap::Repeat;
    TextureFilter filter_ = TextureFilter::Trilinear;
    mutable unsigned id_ = 0;
    mutable int context_ = 0;     ///< GL context generation `id_` belongs to
    mutable bool dirty_ = true;   ///< pixels or sampling changed since the upload
    mutable double lastDrawn_ = -1.0;   ///< real time of the last glIdReleasedWhenIdle; < 0: not asked
};

}  // namespace eng
