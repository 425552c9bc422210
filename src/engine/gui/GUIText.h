// A screen-space text element: TrueType text (found through fontconfig) placed at its object's
// viewport position plus `pixelOffset`, with that point at the block's `anchor` corner, edge or
// centre. Lines break at "\n" and are aligned within the block. The object's scale is not used.
// The screen rectangle is the measured text block, on whole pixels.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/gui/FontLibrary.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/TextLayout.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class GUIText : public GUIElement {
    RF_COMPONENT(GUIText)
public:
    static constexpr int kDefaultFontSize = 16;   ///< what a font size of 0 means

    const std::string& text() const { return text_; }
    void setText(std::string t);

    int fontSize() const { return fontSize_; }
    void setFontSize(int pixels);          ///< em size in pixels; 0 is the default size
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle s);
    const std::string& fontFamily() const { return fontFamily_; }
    void setFontFamily(std::string family);

    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    float tabSize() const { return tabSize_; }
    void setTabSize(float s);
    glm::vec2 pixelOffset() const { return pixelOffset_; }
    void setPixelOffset(glm::vec2 o) { pixelOffset_ = o; }

    // Size of the laid-out text block in pixels.
    glm::vec2 measure();
    // Why no text can be drawn (the font could not be found or read); empty when fine.
    const std::string& fontError() const { return fontError_; }

    Rect screenRect(glm::vec2 screenSize) const override;
    void draw(GUIDrawList& out, glm::vec2 screenSize) override;

private:
    // The cached layout, rebuilt after any change of text or style; null without a font.
    const TextLayout* layout() const;
    // Sets a field that the layout depends on; a new value drops the cached layout (true).
    template <class T> bool change(T& field, T value);
    // After a change of family or style: the face is looked up again.
    void dropFont();

    std::string text_;
    int fontSize_ = 0;
    FontStyle fontStyle_ = FontStyle::Normal;
    std::string fontFamily_ = FontLibrary::kDefaultFamily;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1.f;
    float tabSize_ = 4.f;
    glm::vec2 pixelOffset_{0.f};

    mutable std::shared_ptr<Font> font_;   ///< keeps the atlas the layout points into alive
    mutable std::optional<TextLayout> layout_;
    mutable std::string fontError_;
};

}  // namespace eng
