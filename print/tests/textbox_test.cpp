/*
 * Checks CTextBox against a recording canvas with one selected font, so expected widths and
 * heights are counts of characters and lines. The parameterized cases cover breaks at blanks and
 * line feeds, and two single tests cover an over-wide word and right-aligned drawing.
 */
#include "print/textbox.h"

#include "print/recordingcanvas.h"

#include <gtest/gtest.h>

namespace {

// 10 points at 254 dpi: 35 pixels per line, 17 per character.
class TextBoxTest : public ::testing::Test
{
protected:
    // Layout and Draw measure in the canvas's selected font, so the fixture selects one before any
    // test runs.
    TextBoxTest() { canvas.SetFonts({LogFont()}); }
    CRecordingCanvas canvas;
};

// One layout case: the test turns the box width from characters into pixels, and `lines` is the
// expected result in order.
struct BreakCase
{
    const char16_t *text;
    int widthInChars;
    bool wordBreak;
    QList<QString> lines;
};

class TextBoxBreaks : public TextBoxTest, public ::testing::WithParamInterface<BreakCase>
{
};

TEST_P(TextBoxBreaks, BreaksAtBlanksAndLineFeeds)
{
    const BreakCase &c = GetParam();
    const TextBlock block = CTextBox::Layout(canvas, QString::fromUtf16(c.text), c.widthInChars * 17, c.wordBreak);
    EXPECT_EQ(block.Lines, c.lines);
    // Empty lines count too: the empty text gives one empty line and so a height of 35.
    EXPECT_EQ(block.Height, int(c.lines.size()) * 35);
}

// In "Ein  Aus Taster" at 8 characters, the double blank inside a line is kept and the blank at
// the break is dropped. "Wechselschalter" is wider than 5 characters and stays whole. Without word
// breaking, only line feeds split.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextBoxBreaks,
    ::testing::Values(BreakCase{u"", 10, true, {""}},
                      BreakCase{u"Schalter", 10, true, {"Schalter"}},
                      BreakCase{u"Schalter weiss", 14, true, {"Schalter weiss"}},
                      BreakCase{u"Schalter weiss", 13, true, {"Schalter", "weiss"}},
                      BreakCase{u"Ein  Aus Taster", 8, true, {"Ein  Aus", "Taster"}},
                      BreakCase{u"Wechselschalter aus", 5, true, {"Wechselschalter", "aus"}},
                      BreakCase{u"a\nb\r\nc", 10, true, {"a", "b", "c"}},
                      BreakCase{u"\nFirma", 10, false, {"", "Firma"}},
                      BreakCase{u"lange Zeile ohne Umbruch", 3, false, {"lange Zeile ohne Umbruch"}},
                      BreakCase{u"a b c d e f", 3, true, {"a b", "c d", "e f"}}));

TEST_F(TextBoxTest, AWordWiderThanTheBoxMakesTheBlockWider)
{
    const TextBlock block = CTextBox::Layout(canvas, u"Unterputzdose", 5 * 17, true);
    // The 13 characters give 221 pixels, wider than the 85-pixel box.
    EXPECT_EQ(block.Width, 13 * 17);
}

TEST_F(TextBoxTest, RightAlignedLinesEndAtTheRightEdge)
{
    const TextBlock block = CTextBox::Layout(canvas, u"12.50\n7.00", 200, true);
    CTextBox::Draw(canvas, block, DeviceRect{100, 40, 300, 40}, true);
    ASSERT_EQ(canvas.Texts.size(), 2);
    // The right edge 300 minus the 5 characters of "12.50" gives x 215; the second line starts one
    // line height lower, at 75.
    EXPECT_EQ(canvas.Texts[0].x, 300 - 5 * 17);
    EXPECT_EQ(canvas.Texts[1].x, 300 - 4 * 17);
    EXPECT_EQ(canvas.Texts[1].y, 40 + 35);
}

}  // namespace
