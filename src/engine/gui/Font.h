// One TrueType face read from a file (through stb_truetype), with a glyph atlas for every
// pixel size that text asks for. Fonts are found by family through FontLibrary.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng {

class GlyphAtlas;

// Vertical metrics at one pixel size, in pixels; y up, so `descent` is negative.
struct FontMetrics {
    float ascent = 0.f;
    float descent = 0.f;
    float lineGap = 0.f;
    float lineHeight() const { return ascent - descent + lineGap; }
};

class Font {
public:
    // Null with `error` naming the file when it cannot be read or is not a TrueType face.
    static std::shared_ptr<Font> load(const std::string& file, std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& file() const { return file_; }

    // `pixelSize` is the em size in pixels.
    float scale(int pixelSize) const;
    FontMetrics metrics(int pixelSize) const;
    int glyphIndex(char32_t codepoint) const;   ///< 0 (the missing-glyph box) when absent
    float advance(int glyph, int pixelSize) const;
    float kerning(int glyphA, int glyphB, int pixelSize) const;

    // The atlas of one pixel size, made on first use; glyphs are rasterised into it on demand.
    GlyphAtlas& atlas(int pixelSize);

    const stbtt_fontinfo& info() const { return *info_; }

private:
    Font() = default;
    std::string file_;
    std::vector<unsigned char> data_;   ///< stb_truetype reads the face from here
    std::unique_ptr<stbtt_fontinfo> info_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace eng
