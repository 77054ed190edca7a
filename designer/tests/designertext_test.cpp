/*
 * Checks the designer's display texts: font labels, orientation names, line breaks turned into the
 * #BR# placeholder, the start font, and the placeholder key list with its headings and blank
 * lines.
 */
#include "designer/designerstate.h"
#include "designer/designertext.h"
#include "designer/placeholderkeys.h"

#include <gtest/gtest.h>

TEST(DesignerText, TheFontLabelNamesFaceHeightAndStyle)
{
    LogFont font;
    font.lfHeight = 12;
    EXPECT_EQ(FontLabel(font), "Arial 12");
    font.lfWeight = 700;
    font.lfItalic = 1;
    EXPECT_EQ(FontLabel(font), "Arial 12,B,I");
    font.lfUnderline = 1;
    EXPECT_EQ(FontLabel(font), "Arial 12,B,U,I");
    // A weight of 699 drops the B, so bold begins at 700; the flags always come in the order B, U,
    // I.
    font.lfWeight = 699;
    EXPECT_EQ(FontLabel(font), "Arial 12,U,I");
    EXPECT_EQ(FontLabel(DesignerState::StartFont()), "Arial 10");
}

TEST(DesignerText, OrientationTexts)
{
    EXPECT_EQ(OrientationText(0), "left");
    EXPECT_EQ(OrientationText(1), "right");
    // Only 0 and 1 have names; every other value gives an empty text.
    EXPECT_EQ(OrientationText(2), "");
    EXPECT_EQ(OrientationText(-1), "");
}

TEST(DesignerText, LineBreaksBecomeThePlaceholder)
{
    // A CR LF pair counts as one break, and a lone CR or LF as one each; a #BR# already present is
    // left alone.
    EXPECT_EQ(OneLineValue("a\r\nb\nc\rd"), "a#BR#b#BR#c#BR#d");
    EXPECT_EQ(OneLineValue("#BR#"), "#BR#");
}

TEST(DesignerText, TheStartFontIsAPointFontOfTenPoints)
{
    const LogFont font = DesignerState::StartFont();
    EXPECT_EQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, 10);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfWeight, 0);
    EXPECT_EQ(font.lfQuality, 0);
}

TEST(PlaceholderKeys, HeadingsKeysAndEmptyLinesInListOrder)
{
    const std::vector<KeyEntry> keys = PlaceholderKeys();
    ASSERT_EQ(keys.size(), 56u);
    int headings = 0;
    int blanks = 0;
    int withKey = 0;
    // An entry with a key counts as a key; without a key it is a blank line when its description
    // is empty too, otherwise a heading. The three counts must add up to 56.
    for (const KeyEntry &entry : keys) {
        if (!entry.Key.isEmpty())
            ++withKey;
        else if (entry.Description.isEmpty())
            ++blanks;
        else
            ++headings;
    }
    EXPECT_EQ(headings, 6);
    EXPECT_EQ(blanks, 4);
    EXPECT_EQ(withKey, 46);
    const struct
    {
        std::size_t index;
        const char *key;
        const char *description;
    } lines[] = {
        {0, "", "GENERAL:"},
        {1, "#BR#", "Linebreak"},
        {2, "#DATE#", "Date (Format: DD.MM.YYYY)"},
        {5, "", ""},
        {6, "", "ITEMS: (only Workarea)"},
        {13, "", "ONLY LIST OF COMPONENTS:"},
        {19, "", ""},
        {20, "", "ADDRESSES:"},
        {55, "#PGSUM_PGSUM#", "Price group sum"},
    };
    for (const auto &l : lines) {
        EXPECT_EQ(keys[l.index].Key, QString::fromUtf8(l.key)) << l.index;
        EXPECT_EQ(keys[l.index].Description, QString::fromUtf8(l.description)) << l.index;
    }
}
