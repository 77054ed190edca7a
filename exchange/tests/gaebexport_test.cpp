/*
 * Checks CGaebExport, which turns a list of GaebLine values into the fixed-width records of a GAEB
 * file for phase D81 or D82 in OEM or ANSI encoding. Build fills the bytes and returns a status;
 * Bytes, AllMapped, MaskCut, RefusedValue and RefusedOz then report the result. Each record is 80
 * characters plus CR LF, starts with a two-character kind and ends with a six-digit running
 * number. The tests cover golden files, record framing, short and long text, ordinal masks,
 * rounding, refused values and lines taken from the print data.
 */
#include "exchange/gaebexport.h"

#include "exchange/testing/exportfixture.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <cmath>

using namespace export_fixture;
using namespace print_fixture;

namespace {

// Quantity, unit and prices default to zero or empty, as titles and text lines need.
GaebLine gaebLine(std::int32_t kind, std::array<std::int32_t, 5> ordinals, const QString &text,
                  double quantity = 0, const QString &unit = QString(), double unitPrice = 0, double total = 0)
{
    GaebLine l;
    l.Kind = kind;
    l.Ordinals = ordinals;
    l.Text = text;
    l.Quantity = quantity;
    l.Unit = unit;
    l.UnitPrice = unitPrice;
    l.TotalPrice = total;
    return l;
}

// Two titles with positions, a text line between them; the second title's
// text has a line break.
QList<GaebLine> twoTitles()
{
    return {
        gaebLine(GaebLine::Title, {1, 0, 0, 0, 0}, "Erdgeschoss"),
        gaebLine(GaebLine::Position, {1, 0, 0, 0, 1}, "Steckdose#BR#unter Putz", 2.5, "Stk.", 19.99, 49.98),
        gaebLine(GaebLine::Position, {1, 0, 0, 0, 2}, "Kabel NYM 3x1,5", 10, "m", 1.5, 15),
        gaebLine(GaebLine::TextLine, {1, 0, 0, 0, 0}, "nur ein Hinweis"),
        gaebLine(GaebLine::Title, {2, 0, 0, 0, 0}, "Ober\ngeschoss"),
        gaebLine(GaebLine::Position, {2, 0, 0, 0, 1}, "Schalter", 1, "", 0.005, 0.01),
    };
}

CGaebExport::Options options(GaebPhase phase, TextEncoding encoding)
{
    // The project text carries a non-ASCII letter, so the encoding shows in the golden files.
    return {phase, encoding, QString::fromUtf16(u"Neubau M\u00FCller"), QStringLiteral("2026-17")};
}

QList<QByteArray> records(const QByteArray &file)
{
    // Each record ends in a line feed, so splitting leaves an empty last piece that is dropped.
    QList<QByteArray> out = file.split('\n');
    out.removeLast();
    return out;
}

TEST(GaebExport, GoldenFiles)
{
    const struct {
        GaebPhase phase;
        TextEncoding encoding;
        const char *golden;
    } cases[] = {
        {GaebPhase::D81, TextEncoding::Oem, "exchange/tests/data/twotitles_oem.d81"},
        {GaebPhase::D82, TextEncoding::Ansi, "exchange/tests/data/twotitles_ansi.d82"},
    };
    for (const auto &c : cases) {
        CGaebExport gaeb(options(c.phase, c.encoding));
        ASSERT_EQ(gaeb.Build(twoTitles()), CGaebExport::Status::Ok);
        EXPECT_EQ(gaeb.Bytes(), testing_support::readFile(testing_support::sourcePath(c.golden))) << c.golden;
        // No character lacked a code, and the ordinal mask held every digit.
        EXPECT_TRUE(gaeb.AllMapped());
        EXPECT_FALSE(gaeb.MaskCut());
    }
}

TEST(GaebExport, EveryRecordIs80CharactersNumberedInOrder)
{
    QList<GaebLine> lines = twoTitles();
    // Control characters, a surrogate pair and a character outside the code page.
    lines.append(gaebLine(GaebLine::Position, {2, 0, 0, 0, 2}, QString::fromUtf16(u"a\tb\rc \U0001F600 \u20AC"), 1,
                          QString::fromUtf16(u"\u2126x")));
    CGaebExport gaeb(options(GaebPhase::D82, TextEncoding::Oem));
    ASSERT_EQ(gaeb.Build(lines), CGaebExport::Status::Ok);
    // The appended line holds characters that the OEM code page lacks.
    EXPECT_FALSE(gaeb.AllMapped());
    const QList<QByteArray> all = records(gaeb.Bytes());
    for (qsizetype i = 0; i < all.size(); ++i) {
        // 80 characters and a carriage return, before the line feed that splitting removed.
        ASSERT_EQ(all[i].size(), 81) << i;
        EXPECT_TRUE(all[i].endsWith('\r'));
        // Columns 74 to 79 hold the record's 1-based number, zero-padded, so the first record ends
        // in 000001.
        EXPECT_EQ(all[i].mid(74, 6), QByteArray::number(i + 1).rightJustified(6, '0'));
    }
    // The appended position sits fifth from the end, followed by its price, short text, long text
    // and one closing record. Its quantity 1 appears as 00000001000: three decimals in eleven
    // digits.
    EXPECT_EQ(all[all.size() - 5].left(34), "2122       NNN         00000001000");
    // The Ohm sign has no OEM code and becomes ?, and the unit is padded with spaces.
    EXPECT_EQ(all[all.size() - 5].mid(34, 4), "?x  ");
    // In the short text, tab and CR each become a space, the surrogate pair becomes a single ?,
    // and the euro sign, missing in OEM, becomes another ?.
    EXPECT_EQ(all[all.size() - 3].left(12), "25a b c ? ? ");
}

TEST(GaebExport, D82HasAPriceRecordAfterEveryPosition)
{
    for (GaebPhase phase : {GaebPhase::D81, GaebPhase::D82}) {
        CGaebExport gaeb(options(phase, TextEncoding::Ansi));
        ASSERT_EQ(gaeb.Build(twoTitles()), CGaebExport::Status::Ok);
        const QList<QByteArray> all = records(gaeb.Bytes());
        int positions = 0;
        int prices = 0;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].startsWith("21")) {
                ++positions;
                // In D82 a price record 22 directly follows each position record 21; in D81 no 22
                // record is written.
                EXPECT_EQ(all[i + 1].startsWith("22"), phase == GaebPhase::D82) << i;
            }
            prices += all[i].startsWith("22");
        }
        EXPECT_EQ(positions, 3);
        EXPECT_EQ(prices, phase == GaebPhase::D82 ? 3 : 0);
    }
}

TEST(GaebExport, AnEmptyProjectHasTheHeadRecordsOnly)
{
    CGaebExport gaeb(options(GaebPhase::D81, TextEncoding::Ansi));
    ASSERT_EQ(gaeb.Build({}), CGaebExport::Status::Ok);
    const QList<QByteArray> all = records(gaeb.Bytes());
    ASSERT_EQ(all.size(), 3);
    // With no lines, the mask in record 0 is all zeros.
    EXPECT_EQ(all[0].mid(62, 9), "000000000");
}

TEST(GaebExport, ShortAndLongText)
{
    QStringList nine;
    for (int i = 1; i <= 9; ++i)
        nine.append(QStringLiteral("Zeile %1").arg(i));
    const QString long120 = QString(60, u'a') + QString(60, u'b');
    // Nine lines fit the short text only as eight lines plus a marker line, while the long text
    // keeps all nine. A 120-character line is cut to its first 70 in the short text and wrapped at
    // 55 in the long text: 55 a, then 5 a and 50 b, then 10 b.
    const struct {
        QString text;
        QList<QByteArray> shortLines;
        QList<QByteArray> longLines;
    } cases[] = {
        {"A#BR#B", {"A", "B"}, {"A", "B"}},
        {"", {""}, {""}},
        {"A\n", {"A"}, {"A"}},
        {nine.join("#BR#"),
         {"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7", "Zeile 8",
          "---nicht komplett, siehe Langtext---"},
         {"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7", "Zeile 8", "Zeile 9"}},
        {nine.join("#BR#") + "#BR#Zeile 10", {}, {}},
        {long120, {QByteArray(60, 'a') + QByteArray(10, 'b')}, {QByteArray(55, 'a'), QByteArray(5, 'a') + QByteArray(50, 'b'), QByteArray(10, 'b')}},
    };
    for (const auto &c : cases) {
        CGaebExport gaeb(options(GaebPhase::D81, TextEncoding::Ansi));
        ASSERT_EQ(gaeb.Build({gaebLine(GaebLine::Position, {0, 0, 0, 0, 1}, c.text, 1)}), CGaebExport::Status::Ok);
        QList<QByteArray> shortLines;
        QList<QByteArray> longLines;
        for (const QByteArray &r : records(gaeb.Bytes())) {
            // Short text records carry 70 characters from column 2 and leave columns 72 and 73
            // blank.
            if (r.startsWith("25")) {
                EXPECT_EQ(r.mid(72, 2), "  ");
                shortLines.append(r.mid(2, 70).trimmed());
            }
            // Long text records carry 55 characters from column 5, with columns 2 to 4 and 60 to
            // 73 blank.
            if (r.startsWith("26")) {
                EXPECT_EQ(r.mid(2, 3), "   ");
                EXPECT_EQ(r.mid(60, 14), QByteArray(14, ' '));
                longLines.append(r.mid(5, 55).trimmed());
            }
        }
        // An empty expectation marks the ten-line case, which is checked by counts only.
        if (c.shortLines.isEmpty()) {
            // Ten lines: the short text stops after its ninth record.
            EXPECT_EQ(shortLines.size(), 9);
            EXPECT_EQ(longLines.size(), 10);
            continue;
        }
        EXPECT_EQ(shortLines, c.shortLines) << qPrintable(c.text);
        EXPECT_EQ(longLines, c.longLines) << qPrintable(c.text);
    }
}

TEST(GaebExport, OzMaskAndOz)
{
    const struct {
        std::array<std::int32_t, 5> largest;
        QByteArray mask;
        bool cut;
        QByteArray positionOz;  // of the line with the largest ordinals
        QByteArray titleOz;
    } cases[] = {
        {{12, 0, 0, 0, 7}, "11P000000", false, "127      ", "12       "},
        {{3, 0, 0, 0, 5}, "1P0000000", false, "35       ", "3        "},
        {{0, 0, 0, 0, 150}, "PPP000000", false, "150      ", "         "},
        {{2, 15, 0, 0, 120}, "122PPP000", false, "215120   ", "215      "},
        {{10, 10, 10, 10, 10}, "11223344P", true, "101010101", "10101010 "},
        {{1200, 0, 0, 0, 1}, "111P00000", false, "12001    ", "1200     "},
    };
    for (const auto &c : cases) {
        // Record 3 is the title and record 5 the position, after the three head records and the
        // title's second record.
        QList<GaebLine> lines{gaebLine(GaebLine::Title, {c.largest[0], c.largest[1], c.largest[2], c.largest[3], 0}, "T"),
                              gaebLine(GaebLine::Position, c.largest, "P", 1)};
        CGaebExport gaeb(options(GaebPhase::D81, TextEncoding::Ansi));
        ASSERT_EQ(gaeb.Build(lines), CGaebExport::Status::Ok);
        const QList<QByteArray> all = records(gaeb.Bytes());
        // The nine-place mask in record 0 gives each title level as many 1, 2, 3 or 4 as its
        // largest ordinal has digits, and the position as many P. For example, 12 and 7 give
        // 11P000000, and 2, 15 and 120 give 122PPP000.
        EXPECT_EQ(all[0].mid(62, 9), c.mask);
        // With four two-digit levels, only one place is left for the position, so MaskCut is set
        // and the position OZ keeps nine characters.
        EXPECT_EQ(gaeb.MaskCut(), c.cut) << c.mask.constData();
        // With all title ordinals zero, the title OZ stays blank.
        EXPECT_EQ(all[3].mid(2, 9), c.titleOz) << c.mask.constData();
        EXPECT_EQ(all[5].mid(2, 9), c.positionOz) << c.mask.constData();
    }
}

TEST(GaebExport, NumbersRoundHalfAwayFromZero)
{
    // Every price from 0.005 to 99.995 in steps of a cent: the cents the
    // number shows, the half cent rounded up.
    for (int thousandths = 5; thousandths <= 99995; thousandths += 10) {
        const double price = thousandths / 1000.0;
        // The value is scaled by 10 to the power of the decimals and rounded half away from zero:
        // 0.005 gives (5 + 5) / 10 = 1 cent, even though 0.005 has no exact binary form.
        EXPECT_EQ(CGaebExport::ScaledAmount(price, 2, 10), (thousandths + 5) / 10) << price;
    }
    for (int cents = 0; cents <= 9999; ++cents)
        EXPECT_EQ(CGaebExport::ScaledAmount(cents / 100.0, 2, 10), cents) << cents;
    EXPECT_EQ(CGaebExport::ScaledAmount(19.99, 2, 10), 1999);
    EXPECT_EQ(CGaebExport::ScaledAmount(2.5, 3, 11), 2500);
    EXPECT_EQ(CGaebExport::ScaledAmount(0.0005, 3, 11), 1);
    // 99,999,999.99 scales to ten digits and fits. 99,999,999.995 rounds to 10,000,000,000, which
    // has eleven digits, and is refused like negative, NaN and too-large values.
    EXPECT_EQ(CGaebExport::ScaledAmount(99999999.99, 2, 10), 9999999999);
    EXPECT_EQ(CGaebExport::ScaledAmount(99999999.995, 2, 10), std::nullopt);
    EXPECT_EQ(CGaebExport::ScaledAmount(100000000, 2, 10), std::nullopt);
    EXPECT_EQ(CGaebExport::ScaledAmount(-0.01, 2, 10), std::nullopt);
    EXPECT_EQ(CGaebExport::ScaledAmount(std::nan(""), 2, 10), std::nullopt);
    EXPECT_EQ(CGaebExport::ScaledAmount(1e300, 2, 12), std::nullopt);
}

TEST(GaebExport, ValuesThatDoNotFitAreRefused)
{
    const struct {
        double quantity;
        double unitPrice;
        double total;
        GaebPhase phase;
        double refused;
    } cases[] = {
        {-1, 0, 0, GaebPhase::D81, -1},
        {100000000, 0, 0, GaebPhase::D81, 100000000},
        {1, -2.5, 0, GaebPhase::D82, -2.5},
        {1, 1, 1e10, GaebPhase::D82, 1e10},
    };
    for (const auto &c : cases) {
        CGaebExport gaeb(options(c.phase, TextEncoding::Ansi));
        EXPECT_EQ(gaeb.Build({gaebLine(GaebLine::Position, {0, 0, 0, 0, 3}, "X", c.quantity, "", c.unitPrice, c.total)}),
                  CGaebExport::Status::ValueRefused);
        // The refused input is kept as given, and RefusedOz gives the position's OZ without
        // padding.
        EXPECT_EQ(gaeb.RefusedValue(), c.refused);
        EXPECT_EQ(gaeb.RefusedOz(), "3");
    }
    // D81 has no prices: a negative price is not written, so not refused.
    CGaebExport d81(options(GaebPhase::D81, TextEncoding::Ansi));
    EXPECT_EQ(d81.Build({gaebLine(GaebLine::Position, {0, 0, 0, 0, 3}, "X", 1, "", -2.5, -2.5)}),
              CGaebExport::Status::Ok);
}

TEST(GaebExport, ProjectTexts)
{
    const QString info45 = QString(45, u'i');
    CGaebExport d81({GaebPhase::D81, TextEncoding::Ansi, info45, "17"});
    ASSERT_EQ(d81.Build({}), CGaebExport::Status::Ok);
    const QList<QByteArray> all = records(d81.Bytes());
    // A 45-character project text is cut to 40 in record 1 but fits whole in the 60-character
    // field of record 2.
    EXPECT_EQ(all[1].mid(2, 40), QByteArray(40, 'i'));
    EXPECT_EQ(all[2].mid(2, 60), QByteArray(45, 'i') + QByteArray(15, ' '));
}

// The records of a project's GAEB lines as the print data give them.
TEST_F(ExportTest, GaebFromTheProject)
{
    useForm(billForm());
    build({title("Keller"), freePosition("Dose", 3, "Stk", 4.5), textLine("Hinweis")});
    QList<GaebLine> lines;
    ASSERT_TRUE(pipeline.BuildPrintData(true, &lines, nullptr));
    CGaebExport gaeb(options(GaebPhase::D82, TextEncoding::Ansi));
    ASSERT_EQ(gaeb.Build(lines), CGaebExport::Status::Ok);
    QList<QByteArray> kinds;
    for (const QByteArray &r : records(gaeb.Bytes()))
        kinds.append(r.left(2));
    // Three head records, two for the title, four for the D82 position, then a single 31 record.
    EXPECT_EQ(kinds, (QList<QByteArray>{"00", "01", "02", "11", "12", "21", "22", "25", "26", "31"}));
    // The price record holds the unit price 4.5 as 0000000450, two decimals in ten digits, and the
    // total 3 × 4.5 = 13.50 as 000000001350, in twelve digits.
    EXPECT_EQ(records(gaeb.Bytes())[6].mid(12, 10), "0000000450");
    EXPECT_EQ(records(gaeb.Bytes())[6].mid(24, 12), "000000001350");
}

}  // namespace
