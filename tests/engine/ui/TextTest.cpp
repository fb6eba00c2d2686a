/*
 * Checks how a text component splits its string into lines, places them in its rectangle and turns
 * them into textured triangles. The layout tests set fields on the component and read
 * ComputeLayout again, so a change must show in the next call without any other step. The drawing
 * tests go on to CollectUIDrawList and inspect vertices, colours and atlas pixels. Widths are
 * compared with one another or with the rectangle, not with fixed glyph sizes, so the checks don't
 * hang on one font's exact metrics.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// The canvas is a member, so it already exists when SetUp sets the 540 x 960 screen. At that size
// one canvas unit is one pixel; tests that need another scale set the screen size themselves.
class TextTest : public UITest {
protected:
    // The rectangle is centred on the canvas, with its anchors together so that size is its exact
    // size. The fixed font size of 24 makes widths from separate calls comparable. A test may call
    // this repeatedly; the rectangles then overlap, which doesn't matter to ComputeLayout.
    Text& AddText(const std::string& value, Vec2 size) {
        UIRect& rect =
            AddRect(scene, "Text", canvas.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
        Text& text = rect.sceneObject().AddComponent<Text>();
        text.text = value;
        text.fontSize = 24.0f;
        return text;
    }
    // Lays the text out anew, so it shows the fields as they are at the call and not an earlier
    // layout the test may hold.
    std::vector<std::string> Lines(const Text& text) {
        std::vector<std::string> lines;
        for (const Text::Line& line : text.ComputeLayout().lines) lines.push_back(line.text);
        return lines;
    }
    // The initialiser uses scene, which belongs to the base class and is therefore constructed
    // first.
    Canvas& canvas = AddCanvas(scene);
};

// Splits on runs of whitespace, so two texts compare equal when their words match, wherever the
// line breaks fell.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

} // namespace

TEST_F(TextTest, NewlinesBreakLinesOneLineHeightApart) {
    Text& text = AddText("first\nsecond\n\nfourth", {400, 300});
    const Text::Layout layout = text.ComputeLayout();
    // The two newlines in a row must yield an empty line, which still takes up a full line height
    // in the loop below.
    ASSERT_EQ(Lines(text), (std::vector<std::string>{"first", "second", "", "fourth"}));
    EXPECT_GT(layout.lineHeight, text.fontSize * 0.9f);
    // Canvas y grows upwards, so the earlier line has the larger y and the difference is positive.
    for (size_t i = 1; i < layout.lines.size(); ++i)
        EXPECT_NEAR(layout.lines[i - 1].origin.y - layout.lines[i].origin.y, layout.lineHeight, 1e-3f);

    // layout still holds the values from before this change. Doubling the height shows that the
    // spacing is a factor whose default is 1.
    text.lineSpacing = 2.0f;
    EXPECT_NEAR(text.ComputeLayout().lineHeight, 2.0f * layout.lineHeight, 1e-3f);
}

TEST_F(TextTest, WrappingBreaksBetweenWordsWithinTheWidth) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    Text& text = AddText(sentence, {150, 300});
    const Text::Layout layout = text.ComputeLayout();
    // At least three lines are needed for the checks below to see a line with a break on both
    // sides.
    ASSERT_GT(layout.lines.size(), 2u);
    std::vector<std::string> words;
    for (const Text::Line& line : layout.lines) {
        EXPECT_LE(line.width, 150.0f) << line.text;
        ASSERT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        for (const std::string& w : Words(line.text)) words.push_back(w);
    }
    EXPECT_EQ(words, Words(sentence)) << "every word whole, in order";
    // Greedy: each line is full, the next word would not have fitted.
    for (size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        // Joins a line to the first word of the next and measures the result at the same font
        // size. The last line has no successor, so the loop stops one short of it.
        Text& probe = AddText(layout.lines[i].text + " " + Words(layout.lines[i + 1].text).front(), {1000, 100});
        // Without this the probe could itself wrap, and lines[0] would no longer measure the whole
        // joined string.
        probe.wrap = false;
        EXPECT_GT(probe.ComputeLayout().lines[0].width, 150.0f) << layout.lines[i].text;
    }

    text.wrap = false;
    ASSERT_EQ(Lines(text), std::vector<std::string>{sentence});
    EXPECT_GT(text.ComputeLayout().lines[0].width, 150.0f) << "without wrapping the line runs over";
}

TEST_F(TextTest, AWordLongerThanTheWidthBreaksBetweenLetters) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    Text& text = AddText(word, {100, 300});
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    // Joining without a separator shows that no letter is lost and that no hyphen or space is put
    // in at a break.
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, word);
    for (const Text::Line& line : text.ComputeLayout().lines) EXPECT_LE(line.width, 100.0f);
}

TEST_F(TextTest, MetricsComeFromTheFont) {
    Text& narrow = AddText("iiii", {400, 100});
    Text& wide = AddText("WWWW", {400, 100});
    const float narrowWidth = narrow.ComputeLayout().lines[0].width;
    EXPECT_GT(narrowWidth, 0.0f);
    // Four letters on both sides: with a fixed advance per letter the widths would be equal.
    EXPECT_GT(wide.ComputeLayout().lines[0].width, 2.0f * narrowWidth);
    wide.fontSize = 48.0f;
    // A fresh text at size 24 is needed because wide has just gone to 48; the ratio 48 / 24 is the
    // factor 2 below.
    Text& same = AddText("WWWW", {400, 100});
    EXPECT_NEAR(wide.ComputeLayout().lines[0].width, 2.0f * same.ComputeLayout().lines[0].width, 1e-2f)
        << "widths scale with the size";
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    // The rectangle is 300 x 200 around its centre: x from -150 to 150, y from -100 to 100.
    Text& text = AddText("Hi there\nsecond line", {300, 200});
    // Walks the enum's name table, so an alignment added there is tested as well, provided it
    // keeps the numbering used below.
    for (const auto& [alignment, name] : EnumNames<Text::Alignment>::entries) {
        SCOPED_TRACE(name);
        text.alignment = alignment;
        const Text::Layout layout = text.ComputeLayout();
        ASSERT_EQ(layout.lines.size(), 2u);
        // Relies on the enumerators running row by row from the top left, three to a row. Value 5
        // gives row 1 and column 2: halfway up, against the right edge.
        const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
        // Lines of different widths are aligned one by one, not as a block, so both must meet the
        // same edge or centre.
        for (const Text::Line& line : layout.lines) {
            const float left = line.origin.x, right = line.origin.x + line.width;
            if (column == 0) {
                EXPECT_NEAR(left, -150.0f, 1e-3f);
            }
            if (column == 1) {
                EXPECT_NEAR((left + right) * 0.5f, 0.0f, 1e-3f);
            }
            if (column == 2) {
                EXPECT_NEAR(right, 150.0f, 1e-3f);
            }
        }
        // origin.y is the baseline. The ascent reaches up from the first one, and the descent is
        // added too, so it has to be negative to reach below the last one.
        const float top = layout.lines.front().origin.y + layout.ascent;
        const float bottom = layout.lines.back().origin.y + layout.descent;
        if (row == 0) {
            EXPECT_NEAR(top, 100.0f, 1e-3f);
        }
        if (row == 1) {
            EXPECT_NEAR((top + bottom) * 0.5f, 0.0f, 1e-3f);
        }
        if (row == 2) {
            EXPECT_NEAR(bottom, -100.0f, 1e-3f);
        }
    }
}

TEST_F(TextTest, DrawingPutsGlyphsFromTheAtlasInsideTheRectangle) {
    // Twice the reference width gives a scale of 2, so the font size of 24 becomes 48 pixels.
    Input::SetScreenSize(1080, 1920);
    Text& text = AddText("A b", {300, 100});
    text.color = {0.2f, 0.4f, 0.6f, 1.0f};
    DrawList2D list;
    CollectUIDrawList(scene, list);
    // Both glyphs must share one command, since they come from the same atlas.
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand2D& command = list.commands[0];
    EXPECT_TRUE(command.alphaOnlyTexture);
    ASSERT_TRUE(command.texture);
    ASSERT_EQ(command.triangles.size(), 12u) << "two quads: the space has no glyph";

    const Texture& atlas = *command.texture;
    const Rect screen = text.GetUIRect()->ScreenRect(); // 600 x 200 pixels at this scale
    for (size_t quad = 0; quad < 2; ++quad) {
        // Starts with the bounds inverted, so that the first vertex replaces both and the six
        // together give the glyph's cell in the atlas.
        Vec2 uvLo{1, 1}, uvHi{0, 0};
        for (size_t i = quad * 6; i < quad * 6 + 6; ++i) {
            const Vertex2D& v = command.triangles[i];
            EXPECT_TRUE(screen.Contains(v.position)) << v.position.x << ", " << v.position.y;
            EXPECT_EQ(v.color, text.color);
            uvLo = {std::min(uvLo.x, v.uv.x), std::min(uvLo.y, v.uv.y)};
            uvHi = {std::max(uvHi.x, v.uv.x), std::max(uvHi.y, v.uv.y)};
        }
        // The glyph's cell of the atlas holds coverage.
        int covered = 0;
        // Turns the 0 to 1 coordinates into pixel rows and columns. The atlas has four bytes a
        // pixel, and the offset of 3 picks alpha, where the coverage is.
        for (int y = static_cast<int>(uvLo.y * atlas.height); y < static_cast<int>(uvHi.y * atlas.height); ++y)
            for (int x = static_cast<int>(uvLo.x * atlas.width); x < static_cast<int>(uvHi.x * atlas.width); ++x)
                covered += atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 128;
        EXPECT_GT(covered, 20) << "glyph " << quad;
    }
    // Rasterised at the size on the screen: a capital at an em of 48 pixels is over 30 high.
    float lo = 1e9f, hi = -1e9f;
    // The first six vertices are the quad of the capital A.
    for (size_t i = 0; i < 6; ++i) {
        lo = std::min(lo, command.triangles[i].position.y);
        hi = std::max(hi, command.triangles[i].position.y);
    }
    EXPECT_GT(hi - lo, 30.0f);
    EXPECT_LT(hi - lo, 48.0f);
}

TEST_F(TextTest, AnOutlineDrawsTheLettersRoundAboutInItsColourUnderTheLetters) {
    Input::SetScreenSize(1080, 1920);
    Text& text = AddText("A", {300, 100});
    text.color = {1, 1, 1, 0.5f};
    DrawList2D plain;
    CollectUIDrawList(scene, plain);
    ASSERT_EQ(plain.commands.size(), 1u);
    ASSERT_EQ(plain.commands[0].triangles.size(), 6u);
    // Copied by value as the reference point for the outline's shifts. Comparing first corners
    // works because a glyph's quad lists its corners in the same order in both lists.
    const Vertex2D letter = plain.commands[0].triangles[0];

    text.outlineColor = {0, 0, 0, 0.8f};
    text.outlineWidth = 2.0f; // canvas units: 4 pixels at this scale
    DrawList2D outlined;
    CollectUIDrawList(scene, outlined);
    ASSERT_EQ(outlined.commands.size(), 1u);
    const std::vector<Vertex2D>& triangles = outlined.commands[0].triangles;
    ASSERT_EQ(triangles.size(), 9 * 6u) << "eight shifted copies and the letter";
    float farthest = 0.0f;
    for (size_t quad = 0; quad < 8; ++quad) {
        const Vertex2D& v = triangles[quad * 6];
        // The alphas multiply: 0.8 of the outline times 0.5 of the text is 0.4.
        EXPECT_EQ(v.color, (Color{0, 0, 0, 0.4f})) << "the rim fades with the text";
        farthest = std::max(farthest, Vec2::Distance(v.position, letter.position));
    }
    // Just the largest shift is pinned, at 2 units times the scale of 2; copies that are shifted
    // less also pass.
    EXPECT_NEAR(farthest, 4.0f, 0.01f);
    EXPECT_EQ(triangles[8 * 6].color, text.color) << "the letter comes last, on top";
    EXPECT_EQ(triangles[8 * 6].position.x, letter.position.x);

    // The outline colour keeps its alpha of 0.8, so the width alone has to switch the outline off.
    text.outlineWidth = 0.0f;
    DrawList2D none;
    CollectUIDrawList(scene, none);
    EXPECT_EQ(none.commands[0].triangles.size(), 6u) << "no width, no outline";
}

TEST_F(TextTest, AMissingFontIsReportedAndDrawsNothing) {
    // Must come before the first layout, or the error would be logged before the capture starts.
    Log::Capture log;
    Text& text = AddText("nothing to see", {300, 100});
    text.font = "Fonts/NoSuchFont";
    EXPECT_TRUE(text.ComputeLayout().lines.empty());
    DrawList2D list;
    CollectUIDrawList(scene, list);
    EXPECT_TRUE(list.commands.empty());
    EXPECT_TRUE(log.Contains("NoSuchFont.ttf"));
    // The layout and the draw list above both need the font, yet they may leave just one error
    // between them.
    EXPECT_EQ(log.Count(Log::Level::Error), 1) << "reported once, not every frame";
}

TEST_F(TextTest, EachIllFormedPartOfTheTextIsDrawnAsOneReplacementMark) {
    const std::string mark = "\xEF\xBF\xBD"; // U+FFFD
    // A sequence that starts well but is cut short counts as one part, while a byte that can't
    // continue what came before starts a part of its own. The literals are split before "b"
    // because b is a hex digit and would otherwise be read into the escape.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xC0\xAF"
         "b",
         "a" + mark + mark + "b"}, // overlong '/'
        {"a\xED\xA0\x80"
         "b",
         "a" + mark + mark + mark + "b"}, // surrogate U+D800
        {"a\xF5\x80"
         "b",
         "a" + mark + mark + "b"}, // past the last plane
        {"a\xE2\x82"
         "b",
         "a" + mark + "b"}, // cut short
        {"a\x80"
         "b",
         "a" + mark + "b"}, // a stray continuation byte
    };
    for (const auto& [bytes, shown] : cases) {
        Text& bad = AddText(bytes, {1000, 100});
        // Equal widths stand for equal numbers of marks. The 1000 units of width keep both texts
        // on one line.
        Text& expected = AddText(shown, {1000, 100});
        ASSERT_EQ(bad.ComputeLayout().lines.size(), 1u);
        EXPECT_FLOAT_EQ(bad.ComputeLayout().lines[0].width, expected.ComputeLayout().lines[0].width) << shown;
        // The line keeps the text's own bytes.
        EXPECT_EQ(bad.ComputeLayout().lines[0].text, bytes);
    }
}
