/*
 * Checks the colour scheme: how its number texts parse, how Load fills each colour group from a
 * resource module's strings and sets that group's Has flag, and how COLORREF values turn into
 * QColor and paint a CColorIndicator. The module's built-in resources carry no colours. The same
 * scheme object is therefore loaded twice, before and after a language bundle is loaded into the
 * module, to see the groups appear.
 */
#include "platform/gui/colorindicator.h"
#include "platform/gui/colorscheme.h"
#include "platform/resourcemodule.h"
#include "platform/testing/testfiles.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ColorScheme, NumbersParseLikeStrtolWithBaseZero)
{
    struct Case
    {
        const char16_t *text;
        std::int32_t value;
    };
    // Each case pairs a text with the value ParseColorNumber must give. Values outside int32 are
    // clamped, not wrapped: "0xFFFFFFFF" is 4294967295, so it gives 2147483647 rather than -1.
    const Case cases[] = {
        {u"0x8080FF", 0x008080FF},
        {u"0X00ff00", 0x0000FF00},
        {u"255", 255},
        {u"  \t+42", 42},
        {u"-1", -1},
        {u"017", 15},         // octal
        {u"019", 1},          // octal stops at the 9
        {u"0", 0},
        {u"0x", 0},           // "0" then an "x" that is no prefix
        {u"0xg1", 0},
        {u"12abc", 12},
        {u"abc", 0},          // no digits
        {u"", 0},
        {u"99999999999", 2147483647},   // clamped
        {u"-99999999999", -2147483647 - 1},
        {u"0xFFFFFFFF", 2147483647},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseColorNumber(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(ColorScheme, LoadsTheLanguageBundlesColoursByGroup)
{
    platform::ResourceModule module("GuiTest");
    CColorScheme scheme;
    scheme.Load(module);  // built-in resources without colours: nothing present
    // Summing the four Has flags checks every group at once, since any flag that is set makes the
    // sum non-zero.
    EXPECT_EQ(scheme.HasDialogBk + scheme.HasButtonColors + scheme.HasMenuColors + scheme.HasBarBk, 0);

    ASSERT_TRUE(module.loadLanguageBundle(testing_support::binaryPath("platform/gui/tests/GuiTest.lng")));
    scheme.Load(module);
    EXPECT_EQ(scheme.HasDialogBk, 1);
    // "255" is 0x000000FF, which in COLORREF order puts 255 in the low byte, the red one.
    EXPECT_EQ(scheme.DialogBkColor, 0x000000FFu);  // "255": red
    EXPECT_EQ(scheme.HasButtonColors, 1);
    EXPECT_EQ(scheme.ButtonFaceColor, 0x000000FFu);
    EXPECT_EQ(scheme.ButtonTextColor, 0x00FFFFFFu);
    EXPECT_EQ(scheme.HasMenuColors, 1);  // 8003 alone is enough
    EXPECT_EQ(scheme.MenuColor1, 15u);
    EXPECT_EQ(scheme.MenuColor2, 0u);
    EXPECT_EQ(scheme.HasBarBk, 1);
    // 0x00FF0000 puts 255 in the third byte. With red low, then green, then blue, that byte is
    // blue, as toQColor confirms on the next line.
    EXPECT_EQ(scheme.BarBkColor, 0x00FF0000u);  // blue in COLORREF order
    EXPECT_EQ(platform::toQColor(scheme.BarBkColor), QColor(Qt::blue));
}

TEST(ColorScheme, OneButtonColourSetsTheGroupAndEmptyTextsCountAsMissing)
{
    platform::ResourceModule module("OnlyButtonFace");
    CColorScheme scheme;
    scheme.Load(module);
    EXPECT_EQ(scheme.HasButtonColors, 1);
    EXPECT_EQ(scheme.ButtonFaceColor, 0x008080FFu);
    EXPECT_EQ(scheme.ButtonTextColor, 0u);
    EXPECT_EQ(scheme.HasBarBk, 0);  // 8005 is there but empty
    EXPECT_EQ(scheme.HasDialogBk, 0);
}

TEST(ColorRef, RedIsTheLowByteAndPaintsRed)
{
    EXPECT_EQ(platform::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(platform::toQColor(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(platform::toQColor(0xAAFF0000), QColor(0, 0, 255));  // the high byte is ignored
    EXPECT_EQ(platform::toColorRef(QColor(0x12, 0x34, 0x56)), 0x563412u);

    CColorIndicator lamp;
    lamp.resize(21, 21);
    lamp.Set(0x000000, 0x0000FF, CColorIndicator::Rectangle);
    const QImage shot = lamp.grab().toImage();
    // On the 21×21 lamp, pixel (10,10) is the centre, well inside the frame. It must show the fill
    // 0x0000FF, which is red.
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(0, 0, 0));    // the frame on the outermost pixels
    EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(0, 0, 0));
}

}  // namespace
