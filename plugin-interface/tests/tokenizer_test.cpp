/*
 * Tests CTokenizer: splitting at ";" into fields, the line-kind flags taken from the first
 * character, field lookup by name without regard to case, integer parsing with saturation, and the
 * GetNextFieldInt cursor. One tokenizer object is reused across cases, which shows that each Split
 * replaces the previous line's state.
 */
#include "plugin-interface/tokenizer.h"

#include <climits>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Tokenizer, SplitTable)
{
    struct Case
    {
        QString line;
        QStringList fields;
        bool comment, header, key;
    };
    // n separators give n + 1 fields: ";;" gives three empty fields and "a;" gives "a" plus an
    // empty field. Quotes and backslashes are not special, so "\"b;c\"" is cut in two at its
    // semicolon.
    const Case cases[] = {
        {"", {""}, false, false, false},
        {";;", {"", "", ""}, false, false, false},
        {"a;", {"a", ""}, false, false, false},
        {";a", {"", "a"}, false, false, false},
        {"#x;y", {"#x", "y"}, true, false, false},
        {"$key1;$key2;$text_de", {"$key1", "$key2", "$text_de"}, false, true, false},
        {"%apptitle;Varnex", {"%apptitle", "Varnex"}, false, false, true},
        {" #a", {" #a"}, false, false, false},  // only the very first character counts
        // No trimming, no quotes, no escapes.
        {" a ;\"b;c\"; \\;", {" a ", "\"b", "c\"", " \\", ""}, false, false, false},
    };
    // The object is shared by all cases; Split starts by clearing, so the comment flag of "#x;y"
    // does not carry over into the next case.
    CTokenizer t;
    for (const Case &c : cases) {
        EXPECT_TRUE(t.Split(c.line));
        EXPECT_EQ(t.GetFieldCount(), c.fields.size()) << c.line.toStdString();
        for (int i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(t.GetField(i), c.fields[i]) << c.line.toStdString();
        EXPECT_EQ(t.IsCommentLine(), c.comment) << c.line.toStdString();
        EXPECT_EQ(t.IsHeaderLine(), c.header) << c.line.toStdString();
        EXPECT_EQ(t.IsKeyLine(), c.key) << c.line.toStdString();
    }
    t.Clear();
    EXPECT_EQ(t.GetFieldCount(), 0);
    EXPECT_FALSE(t.IsKeyLine());
}

TEST(Tokenizer, FieldsByIndexAndName)
{
    CTokenizer t;
    t.Split(QString::fromUtf16(u"$key1;$key2;$text_DE;\u00C4"));
    EXPECT_EQ(t.FindField(u"$KEY1"), 0);
    EXPECT_EQ(t.FindField(u"$text_de"), 2);
    EXPECT_EQ(t.FindField(u"$key"), -1);
    EXPECT_EQ(t.FindField(u"\u00E4"), -1);  // only A to Z fold
    EXPECT_EQ(t.GetField(-1), QString());
    EXPECT_EQ(t.GetField(4), QString());
    EXPECT_EQ(t.GetField(1), QString("$key2"));
}

TEST(Tokenizer, IntegersTable)
{
    struct Case
    {
        const char *field;
        int value;
    };
    // Parsing stops at the first non-digit, so "1.9" gives 1 and "42abc" gives 42. Values beyond
    // int clamp to INT_MAX or INT_MIN rather than wrapping.
    const Case cases[] = {
        {"42", 42},
        {"  \t42abc", 42},
        {"-7", -7},
        {"+5", 5},
        {"x1", 0},
        {"", 0},
        {"-", 0},
        {"1.9", 1},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    CTokenizer t;
    for (const Case &c : cases) {
        t.Split(QString::fromLatin1(c.field));
        EXPECT_EQ(t.GetFieldInt(0), c.value) << c.field;
    }
    EXPECT_EQ(t.GetFieldInt(-1), 0);
    EXPECT_EQ(t.GetFieldInt(1), 0);
}

TEST(Tokenizer, NextFieldIntWalksTheFields)
{
    CTokenizer t;
    // "1;;x;-4" has four fields. The empty field and "x" both give 0, but each still moves the
    // cursor on.
    t.Split("1;;x;-4");
    EXPECT_EQ(t.GetNextFieldInt(), 1);
    EXPECT_EQ(t.GetNextFieldInt(), 0);  // empty: 0, moves on
    EXPECT_EQ(t.GetNextFieldInt(), 0);
    EXPECT_EQ(t.GetNextFieldInt(), -4);
    EXPECT_EQ(t.GetNextFieldInt(), 0);  // past the end: 0, stays
    // Split resets the cursor to the first field.
    t.Split("8");
    EXPECT_EQ(t.GetNextFieldInt(), 8);  // a new line starts again
}

}  // namespace
