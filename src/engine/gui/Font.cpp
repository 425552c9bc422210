/*
 * Wraps one stb_truetype face: load reads the file and sets up the face, and the other methods ask
 * it for values in font units and multiply them by scale to get pixels. Atlases are made per pixel
 * size and kept as long as the font.
 */
#include "engine/gui/Font.h"

#include <stb_truetype.h>

#include "engine/gui/GlyphAtlas.h"
#include "engine/resources/Resources.h"

namespace eng {

std::shared_ptr<Font> Font::load(const std::string& file, std::string* error) {
    std::string bytes;
    if (!Resources::readRegularFile(file, Resources::kMaxResourceBytes, bytes, error)) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->file_ = file;
    // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must be
    // filled before the face is initialised and not change afterwards.
    font->data_.assign(bytes.begin(), bytes.end());
    font->info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (font->data_.empty() || offset < 0 || !stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) {
        if (error) *error = file + ": not a TrueType font";
        return nullptr;
    }
    return font;
}

Font::~Font() = default;

float Font::scale(int pixelSize) const {
    // With 2048 units to the em and a pixel size of 16, the scale is 1/128, so an advance of 1024
    // units becomes 8 pixels.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixelSize));
}

FontMetrics Font::metrics(int pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    const float s = scale(pixelSize);
    return {ascent * s, descent * s, lineGap * s};
}

int Font::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

float Font::advance(int glyph, int pixelSize) const {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &adv, &lsb);
    return adv * scale(pixelSize);
}

float Font::kerning(int glyphA, int glyphB, int pixelSize) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), glyphA, glyphB) * scale(pixelSize);
}

GlyphAtlas& Font::atlas(int pixelSize) {
    // A new size starts as a null slot and is filled below. The map holds pointers, so references
    // handed out earlier stay valid when other sizes are added.
    auto& slot = atlases_[pixelSize];
    if (!slot) slot = std::make_unique<GlyphAtlas>(*this, pixelSize);
    return *slot;
}

}  // namespace eng
