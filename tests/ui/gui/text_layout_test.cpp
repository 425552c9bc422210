/*
 * Covers the text path from font files to drawn quads. FontLibrary finds and shares faces, a Font
 * supplies metrics and one glyph atlas for each pixel size, TextLayout turns a string into
 * positioned glyph boxes, and GUIText places that block on the screen by its anchor. Layout
 * coordinates start at the block's lower left corner with y upwards, so the first line is the
 * highest. Most tests share one cached font, and its atlases keep their glyphs from one test to
 * the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GlyphAtlas.h"
#include "engine/gui/TextLayout.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

Font& sans() {
    std::string error;
    // The static pointer loads the face once and keeps it alive, so the returned reference stays
    // valid for the whole run.
    static std::shared_ptr<Font> f = FontLibrary::get("DejaVu Sans", FontStyle::Normal, &error);
    EXPECT_TRUE(f) << error;
    return *f;
}

// Defaults are 16 pixels, left aligned, single spacing and tab stops every four spaces, so a test
// spells out only what it varies.
TextLayout layout(std::string_view text, int size = 16, TextAlignment a = TextAlignment::Left, float spacing = 1.f,
                  float tab = 4.f) {
    return TextLayout::build(sans(), text, TextLayoutSettings{size, a, spacing, tab});
}

TEST(FontLibraryTest, FindsTheRequestedFamilyAndStyles) {
    struct Case {
        FontStyle style;
        const char* file;
    };
    for (const Case& c : {Case{FontStyle::Normal, "DejaVuSans.ttf"}, Case{FontStyle::Bold, "DejaVuSans-Bold.ttf"},
                          Case{FontStyle::Italic, "DejaVuSans-Oblique.ttf"},
                          Case{FontStyle::BoldAndItalic, "DejaVuSans-BoldOblique.ttf"}}) {
        std::string error;
        const std::string file = FontLibrary::findFile("DejaVu Sans", c.style, &error);
        EXPECT_EQ(std::filesystem::path(file).filename(), c.file) << error;
    }
    // Compares pointers: asking twice must give the same shared face, not two equal ones.
    EXPECT_EQ(FontLibrary::get("DejaVu Sans", FontStyle::Bold), FontLibrary::get("DejaVu Sans", FontStyle::Bold))
        << "one face per family and style";

    // A family the game does not ship names the file it looked for, whatever the system has.
    std::string error;
    EXPECT_FALSE(FontLibrary::get("Liberation Sans", FontStyle::Normal, &error));
    EXPECT_NE(error.find("LiberationSans.ttf is in none of the font folders"), std::string::npos) << error;
}

TEST(FontLibraryTest, TheDataFoldersFacesComeBeforeTheBuildsOwn) {
    const auto dir = std::filesystem::temp_directory_path() / ("rf_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Looked up before the folders change, because this path is both the source of the copy and
    // the way to find the build's own folder below.
    const std::string bold = FontLibrary::findFile("DejaVu Sans", FontStyle::Bold);
    std::filesystem::copy_file(bold, dir / "DejaVuSans-Bold.ttf", std::filesystem::copy_options::overwrite_existing);
    FontLibrary::setFolders({dir});
    EXPECT_EQ(FontLibrary::findFile("DejaVu Sans", FontStyle::Bold), (dir / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(FontLibrary::findFile("DejaVu Sans", FontStyle::Normal),
              std::filesystem::path(bold).parent_path() / "DejaVuSans.ttf")
        << "a face the data folder lacks comes from the build's";
    // The folder list is global. An empty list returns to the build's fonts, and it has to be set
    // before the directory is removed so that later lookups do not search there.
    FontLibrary::setFolders({});
    std::filesystem::remove_all(dir);
}

TEST(FontLibraryTest, UnreadableFontFilesNameTheFile) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string junk = (dir / "rf_not_a_font.ttf").string();
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the load.
    std::ofstream(junk) << "this is no font";
    std::string error;
    EXPECT_FALSE(Font::load(junk, &error));
    EXPECT_EQ(error, junk + ": not a TrueType font");
    std::filesystem::remove(junk);

    const std::string missing = (dir / "rf_missing_font.ttf").string();
    EXPECT_FALSE(Font::load(missing, &error));
    // A match at position 0 checks only the start of the message; the text after it may differ.
    EXPECT_EQ(error.rfind(missing + ": cannot be opened", 0), 0u) << error;
}

TEST(TextLayoutTest, EmptyTextHasNoSize) {
    const TextLayout l = layout("");
    EXPECT_EQ(l.size, glm::vec2(0.f));
    EXPECT_TRUE(l.quads.empty());
    // Empty text has no lines at all, whereas "a\n" below has two.
    EXPECT_TRUE(l.lineWidths.empty());
}

TEST(TextLayoutTest, SizeScalesWithFontSizeAndLines) {
    const FontMetrics m = sans().metrics(20);
    const TextLayout one = layout("Level : 16", 20);
    EXPECT_FLOAT_EQ(one.size.y, m.lineHeight());
    EXPECT_GT(one.size.x, 60.f);
    const TextLayout big = layout("Level : 16", 40);
    // Width gets a tolerance of 2 pixels because it is a sum of glyph advances, which need not
    // double exactly with the font size; height scales almost exactly.
    EXPECT_NEAR(big.size.x, 2 * one.size.x, 2.f);
    EXPECT_NEAR(big.size.y, 2 * one.size.y, 0.01f);

    const TextLayout two = layout("Level : 16\n2.", 20);
    EXPECT_FLOAT_EQ(two.size.y, 2 * m.lineHeight());
    EXPECT_FLOAT_EQ(two.size.x, one.size.x) << "the widest line sets the width";
    ASSERT_EQ(two.lineWidths.size(), 2u);
    EXPECT_LT(two.lineWidths[1], two.lineWidths[0]);

    // Spacing multiplies the height of both lines, so 2 lines * 2 = 4 line heights.
    EXPECT_FLOAT_EQ(layout("a\nb", 20, TextAlignment::Left, 2.f).size.y, 4 * m.lineHeight());
    EXPECT_EQ(layout("a\n", 20).lineWidths.size(), 2u) << "a trailing line break starts an empty line";
    EXPECT_FLOAT_EQ(layout("a\r\nb", 20).size.y, 2 * m.lineHeight()) << "CR LF is one break";
}

TEST(TextLayoutTest, TabsAdvanceToTheNextStop) {
    // Tab stops are measured in space advances of the same size, with the first stop at 4 spaces
    // and the second at 8.
    const float space = sans().atlas(16).glyph(' ').advance;
    EXPECT_FLOAT_EQ(layout("\t", 16).lineWidths[0], 4 * space);
    // A tab moves to the next stop and does not add a fixed width, so text narrower than four
    // spaces ends at the same place as a lone tab.
    EXPECT_FLOAT_EQ(layout("ab\t", 16).lineWidths[0], 4 * space) << "short text moves to the same stop";
    EXPECT_FLOAT_EQ(layout("\t\t", 16).lineWidths[0], 8 * space);
    EXPECT_FLOAT_EQ(layout("\t", 16, TextAlignment::Left, 1.f, 2.f).lineWidths[0], 2 * space);
}

// Every glyph box of the first line, left to right.
std::vector<Rect> firstLine(const TextLayout& l) {
    std::vector<Rect> out;
    // With y upwards, only glyphs of the upper line reach above half the height of a two-line
    // block. With three or more lines this would pick up others too.
    for (const GlyphQuad& q : l.quads)
        if (q.rect.yMax() > l.size.y / 2) out.push_back(q.rect);
    return out;
}

TEST(TextLayoutTest, LinesAlignWithinTheBlock) {
    const char* text = "ii\nWWWWWW";
    for (TextAlignment a : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        const TextLayout l = layout(text, 24, a);
        const std::vector<Rect> line = firstLine(l);
        ASSERT_EQ(line.size(), 2u);
        const float left = line.front().x, right = line.back().xMax();
        // The block starts at x = 0, so the first glyph's x is itself the free space on the left.
        const float slackLeft = left, slackRight = l.size.x - right;
        switch (a) {
        // The few pixels allowed are for the gap between a glyph's ink and the edge of its
        // advance.
        case TextAlignment::Left: EXPECT_LT(slackLeft, 4.f); break;
        case TextAlignment::Right: EXPECT_LT(slackRight, 4.f); break;
        case TextAlignment::Center: EXPECT_NEAR(slackLeft, slackRight, 3.f); break;
        }
        // "ii" is far narrower than six Ws, so the free space must gather on at least one side;
        // stretching the line to fill the block would leave almost none.
        EXPECT_GT(std::max(slackLeft, slackRight), l.size.x / 3) << "the short line is not spread out";
    }
}

TEST(TextLayoutTest, GlyphsLieInsideTheBlockOnWholePixels) {
    const TextLayout l = layout("Soar time:1.2\ngjpqy |Q\n123:45", 18, TextAlignment::Center);
    ASSERT_FALSE(l.quads.empty());
    for (const GlyphQuad& q : l.quads) {
        // Ink may stick out of its advance sideways by up to a pixel, but vertically it has to
        // stay within the line heights.
        EXPECT_GE(q.rect.x, -1.f);
        EXPECT_LE(q.rect.xMax(), l.size.x + 1.f);
        EXPECT_GE(q.rect.y, 0.f);
        EXPECT_LE(q.rect.yMax(), l.size.y);
        // Whole-pixel positions matter for centred lines above all, where half of an odd remainder
        // would otherwise give a fraction.
        EXPECT_EQ(q.rect.x, std::round(q.rect.x));
        EXPECT_EQ(q.rect.y, std::round(q.rect.y));
    }
    // Spaces have no ink, so they make no quad.
    EXPECT_EQ(l.quads.size(), std::string("Soartime:1.2gjpqy|Q123:45").size());
}

TEST(TextLayoutTest, Utf8DecodesAndMalformedBytesDoNotBreakLayout) {
    // Two bytes in UTF-8 but one code point, so one quad.
    EXPECT_EQ(layout("é").quads.size(), 1u);
    EXPECT_EQ(layout("\xE2\x82\xAC").quads.size(), 1u);   // euro sign
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \xFF escape.
    const TextLayout bad = layout("a\xC3\n\xFF" "b\xE2\x82");   // cut and invalid sequences
    // The newline follows a lead byte that expects a continuation byte. It must still break the
    // line and not be swallowed by the cut sequence.
    EXPECT_EQ(bad.lineWidths.size(), 2u);
    // At least "a" and "b" are drawn; how many replacement glyphs the bad bytes produce is left
    // open.
    EXPECT_GE(bad.quads.size(), 2u);
}

TEST(GlyphAtlasTest, GlyphsDoNotOverlapAndSurviveGrowth) {
    GlyphAtlas& atlas = sans().atlas(90);
    // Held by value, so the stored position can be compared after the atlas has taken in many more
    // glyphs.
    const Glyph a = atlas.glyph('A');
    ASSERT_TRUE(a.hasBitmap());
    // Reads the atlas's size and pixels afresh at every call, since both can change when it grows.
    // Rows are atlas.width() bytes apart, one byte per pixel.
    auto bitmap = [&](const Glyph& g) {
        std::vector<std::uint8_t> px;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                px.push_back(atlas.pixels()[static_cast<size_t>((g.atlasY + y) * atlas.width() + g.atlasX + x)]);
        return px;
    };
    const auto before = bitmap(a);
    const int startHeight = atlas.height();
    std::vector<Glyph> all{a};
    // From '0' to 'z' is 75 code points, and 'A' is among them, so the list holds that glyph
    // twice.
    for (char32_t c = '0'; c <= 'z'; ++c) all.push_back(atlas.glyph(c));
    EXPECT_GT(atlas.height(), startHeight) << "75 glyphs at 90 px cannot fit the first bitmap";
    EXPECT_EQ(bitmap(atlas.glyph('A')), before) << "growing kept the packed glyph";
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i].hasBitmap()) continue;
        EXPECT_LE(all[i].atlasX + all[i].width(), atlas.width());
        EXPECT_LE(all[i].atlasY + all[i].height(), atlas.height());
        for (size_t j = i + 1; j < all.size(); ++j) {
            // Skips glyphs without ink and pairs with the same index, such as the repeated 'A',
            // which rightly share one place.
            if (!all[j].hasBitmap() || all[i].index == all[j].index) continue;
            // Two boxes are apart if one ends before the other begins on either axis; touching
            // edges count as apart.
            const bool apart = all[i].atlasX + all[i].width() <= all[j].atlasX ||
                               all[j].atlasX + all[j].width() <= all[i].atlasX ||
                               all[i].atlasY + all[i].height() <= all[j].atlasY ||
                               all[j].atlasY + all[j].height() <= all[i].atlasY;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j;
        }
    }
}

TEST(GlyphAtlasTest, TextureMirrorsCoverageInAlpha) {
    GlyphAtlas& atlas = sans().atlas(30);
    const Glyph& g = atlas.glyph('H');
    const Texture& tex = atlas.texture();
    ASSERT_EQ(tex.width(), atlas.width());
    // The middle of the H's left stem is solid ink.
    const int x = g.atlasX + 2, y = g.atlasY + g.height() / 2;
    EXPECT_GT(atlas.pixels()[static_cast<size_t>(y * atlas.width() + x)], 200);
    // The alpha is the coverage byte divided by 255, at the same x and y as in the atlas.
    EXPECT_NEAR(tex.pixel(x, y).a, atlas.pixels()[static_cast<size_t>(y * atlas.width() + x)] / 255.f, 1e-6);
    // Red stays at full strength, so coverage is carried by alpha alone and does not darken the
    // glyph.
    EXPECT_EQ(tex.pixel(x, y).r, 1.f);
    atlas.glyph(U'Ω');
    // Compares addresses, so a texture obtained earlier still refers to the atlas after a glyph is
    // added.
    EXPECT_EQ(&atlas.texture(), &tex) << "new glyphs refresh the same texture";
}

struct Anchored {
    TextAnchor anchor;
    glm::vec2 corner;   // which point of the rect sits on the pivot, as fractions of its size
};

class GUITextTest : public ::testing::Test {
protected:
    Scene scene{"gui"};
    GUIText& text(const char* s, glm::vec3 position) {
        GameObject& go = scene.createObject("text");
        go.transform().setLocalPosition(position);
        auto& t = go.addComponent<GUIText>();
        t.setText(s);
        return t;
    }
};

TEST_F(GUITextTest, AnchorPutsTheChosenPointOfTheBlockOnThePosition) {
    // With y upwards, the upper anchors use a fraction of 1 and the lower ones 0.
    const std::vector<Anchored> cases = {
        {TextAnchor::UpperLeft, {0, 1}},    {TextAnchor::UpperCenter, {0.5f, 1}}, {TextAnchor::UpperRight, {1, 1}},
        {TextAnchor::MiddleLeft, {0, 0.5f}}, {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
        {TextAnchor::MiddleRight, {1, 0.5f}}, {TextAnchor::LowerLeft, {0, 0}},  {TextAnchor::LowerCenter, {0.5f, 0}},
        {TextAnchor::LowerRight, {1, 0}},
    };
    for (glm::vec2 screen : {glm::vec2(800, 480), glm::vec2(1280, 720)}) {
        for (const Anchored& c : cases) {
            GUIText& t = text("00:00\nLevel : 16", {0.5f, 0.25f, 0});
            t.setFontSize(24);
            t.setAnchor(c.anchor);
            t.setPixelOffset({7, -3});
            const Rect r = t.screenRect(screen);
            const glm::vec2 size = t.measure();
            EXPECT_EQ(r.width, size.x);
            EXPECT_EQ(r.height, size.y);
            // On an 800 by 480 screen the pivot is (400 + 7, 120 - 3) = (407, 117). LowerLeft puts
            // the rectangle's minimum there, and MiddleCenter puts it half the block's size
            // further left and down.
            const glm::vec2 pivot = glm::vec2(0.5f, 0.25f) * screen + glm::vec2(7, -3);
            const glm::vec2 at = r.min() + c.corner * size;
            // Half a pixel of tolerance lets the rectangle snap to whole pixels, for instance when
            // the block has an odd width.
            EXPECT_NEAR(at.x, pivot.x, 0.5f) << static_cast<int>(c.anchor);
            EXPECT_NEAR(at.y, pivot.y, 0.5f) << static_cast<int>(c.anchor);
        }
    }
}

TEST_F(GUITextTest, ChangesToTextOrStyleAreMeasuredAgain) {
    GUIText& t = text("1", {0, 0, 0});
    // Measuring before and after each setter means that a layout kept from the earlier call would
    // show up as an unchanged size.
    const glm::vec2 small = t.measure();
    t.setText("12345");
    EXPECT_GT(t.measure().x, small.x * 4);
    const float normal = t.measure().x;
    t.setFontStyle(FontStyle::Bold);
    EXPECT_GT(t.measure().x, normal) << "bold digits are wider";
    t.setFontSize(32);
    EXPECT_GT(t.measure().y, 1.9f * small.y);
    t.setFontSize(0);
    // Size 0 measures exactly like kDefaultFontSize, so it never yields an empty block.
    EXPECT_FLOAT_EQ(t.measure().y, sans().metrics(GUIText::kDefaultFontSize).lineHeight());
}

TEST_F(GUITextTest, DrawnGlyphsLieInsideTheScreenRectangle) {
    GUIText& t = text("Select you Control Mode \n  in Settings.", {0.3f, 0.6f, 1});
    t.setAnchor(TextAnchor::MiddleCenter);
    t.setAlignment(TextAlignment::Center);
    t.setColor({1, 0, 0, 0.5f});
    GUIDrawList list;
    t.draw(list, {800, 480});
    ASSERT_EQ(list.batches.size(), 1u);
    const GUIBatch& b = list.batches[0];
    EXPECT_EQ(b.color, glm::vec4(1, 0, 0, 0.5f));
    ASSERT_NE(b.texture, nullptr);
    const Rect r = t.screenRect({800, 480});
    ASSERT_FALSE(b.quads.empty());
    for (const GUIQuad& q : b.quads) {
        // The same one-pixel allowance sideways as in the layout test, and none vertically.
        EXPECT_GE(q.rect.x, r.x - 1);
        EXPECT_LE(q.rect.xMax(), r.xMax() + 1);
        EXPECT_GE(q.rect.y, r.y);
        EXPECT_LE(q.rect.yMax(), r.yMax());
        // Each quad must cover a real, unflipped part of the atlas; equal coordinates would draw
        // no glyph.
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
    }
}

TEST_F(GUITextTest, EmptyTextDrawsNothingAndSitsAtItsPosition) {
    GUIText& t = text("", {0.5f, 0.5f, 0});
    GUIDrawList list;
    t.draw(list, {800, 480});
    EXPECT_TRUE(list.batches.empty());
    // With zero size the anchor has nothing to shift, so the rectangle is the bare position: 0.5 *
    // 800 = 400 and 0.5 * 480 = 240.
    EXPECT_EQ(t.screenRect({800, 480}), (Rect{400, 240, 0, 0}));
}

TEST_F(GUITextTest, InstantiatedCopyMeasuresTheSame) {
    GUIText& t = text("coin:250", {0.1f, 0.9f, 0});
    t.setFontSize(28);
    t.setAnchor(TextAnchor::LowerRight);
    // Laying out the original before copying means the copy is made from a component that has
    // already been measured.
    const Rect before = t.screenRect({800, 480});
    GameObject& copy = scene.instantiate(t.gameObject());
    auto* c = copy.getComponent<GUIText>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(), "coin:250");
    EXPECT_EQ(c->screenRect({800, 480}), before);
    // Changing the copy must refresh its own layout without touching the original, so the two
    // cannot share a mutable one.
    c->setText("coin:2500");
    EXPECT_GT(c->screenRect({800, 480}).width, before.width);
    EXPECT_EQ(t.screenRect({800, 480}), before) << "the original keeps its own layout";
}

}  // namespace
