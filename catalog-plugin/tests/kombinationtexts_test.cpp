// Position texts, part lists and prices of combinations (CKombination::BuildTexts).
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "catalog-plugin/kombination.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace catalogtest;

namespace {

using Lines = std::vector<std::array<QString, 4>>;

// Flattens each text to its four columns, keeping the list order, so a whole text list compares in
// one EXPECT_EQ with readable output.
Lines lines(const QList<PositionText> &texts)
{
    Lines out;
    for (const PositionText &t : texts)
        out.push_back(t.Texts);
    return out;
}

// Fixture: a catalog loaded by the test support, a fake host whose function table backs exe, and a
// combination bound to both. The price starts at -1 so that a BuildTexts that never sets it would
// show.
class KombinationTextsTest : public ::testing::Test
{
protected:
    // Members are built in declaration order (loaded, host, exe, k), so exe and k only receive
    // objects that already exist.
    KombinationTextsTest() : exe(&loaded.catalog(), host.Table()), k(loaded.catalog(), &exe) {}

    // Builds a kind-1 combination of n inserts in the test range-colours. It fills segments 1
    // onwards in list order and leaves segment 0, the frame, untouched. The orientation is not set
    // here, so a value set earlier by a test survives.
    void combination(std::uint32_t n, std::initializer_list<Insert> inserts)
    {
        k.SetKind(1);
        k.SetInsertCount(n);
        k.SetInsertRangeColour(RcInserts);
        k.SetFrameRangeColour(RcFrames);
        // Counting starts at 1 because segment 0 is the frame's.
        int i = 1;
        for (const Insert &insert : inserts) {
            k.Segment(i).deviceId = insert.device;
            k.Segment(i).extras = insert.extras;
            k.Segment(i).options = insert.options;
            ++i;
        }
        // Check runs after every segment is set: its verdicts (errors, options set or refused) are
        // what BuildTexts reports below.
        k.Check();
    }
    LoadedCatalog loaded;
    FakeHost host;
    varnex::CExeFunctions exe;
    CKombination k;
    double price = -1;
    QList<PositionText> texts;
    QList<PositionUnit> parts;
};

}  // namespace

TEST_F(KombinationTextsTest, StoredCombination)
{
    combination(2, {{DevSwitch, 5}, {DevGroupBC, 0, {OptA, OptB}}});
    // Mode 0 is the stored-position layout: a header line with range and colour, the frame line,
    // then each insert with its details. The second column repeats the insert's heading on every
    // detail line.
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    // Option A is shown as not settable and, as the price below shows, adds nothing to it.
    const Lines expected = {
        {"Kombination 2-fach senkrecht", "Kombination 2-fach senkrecht", "Linea", "weiss"},
        {"Rahmen 2-fach senkrecht (R-2)", "Rahmen 2-fach senkrecht", "Linea", ""},
        {"1) Schalter (S-100, S-105)", "1) Schalter", "", ""},
        {"   - beleuchtet", "1) Schalter", "", ""},
        {"   - mit Fenster", "1) Schalter", "", ""},
        {"   Hinweis zwei", "1) Schalter", "", ""},
        {"2) Taster (S-108, P-B)", "2) Taster", "", ""},
        {"   Option A: NICHT SETZBAR", "2) Taster", "", ""},
        {"   Option B", "2) Taster", "", ""},
    };
    EXPECT_EQ(lines(texts), expected);
    // Five parts are priced at list price: frame R-2 at 2.0, S-100 at 10.0, S-105 and S-108 at 2.5
    // and 9.0, and option part P-B at 1.1.
    EXPECT_DOUBLE_EQ(price, 2.0 + 10.0 + 2.5 + 9.0 + 1.1);
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].RefNr, u"R-2");
    EXPECT_EQ(parts[0].Description, u"Teil R-2, weiss");
    EXPECT_EQ(parts[0].Producer, u"PRODUCER");
    EXPECT_EQ(parts[0].PriceGroup, u"G1");
    EXPECT_EQ(parts[0].ListPrice, 2.0);
    EXPECT_EQ(parts[0].Quantity, 1.0);
    EXPECT_EQ(parts[0].UnitCode, 1u);
    EXPECT_EQ(parts[4].RefNr, u"P-B");
    EXPECT_TRUE(host.priceRequests.empty());  // stored positions carry list prices
}

TEST_F(KombinationTextsTest, PageTextsArePricedByTheHost)
{
    combination(2, {{DevSwitch, 5}, {DevGroupBC, 0, {OptB}}});
    // Mode 1 is the page layout: no header line, a blank line after each insert, the frame last,
    // and the range and colour columns empty.
    ASSERT_EQ(k.BuildTexts(1, price, texts, parts), 1);
    const Lines expected = {
        {"1) Schalter (S-100, S-105)", "1) Schalter", "", ""},
        {"   - beleuchtet", "1) Schalter", "", ""},
        {"   - mit Fenster", "1) Schalter", "", ""},
        {"   Hinweis zwei", "1) Schalter", "", ""},
        {"", "", "", ""},
        {"2) Taster (S-108, P-B)", "2) Taster", "", ""},
        {"   Option B", "2) Taster", "", ""},
        {"", "", "", ""},
        {"Rahmen 2-fach senkrecht (R-2)", "Rahmen 2-fach senkrecht", "", ""},
    };
    EXPECT_EQ(lines(texts), expected);
    // The fake host answers half the list price, so S-100 comes back as 5.0 and the total is half
    // of 24.6, which is 12.3.
    EXPECT_DOUBLE_EQ(price, (10.0 + 2.5 + 9.0 + 1.1 + 2.0) * 0.5);
    // One price request per part, in text order, so the first request is S-100's at list price
    // 10.0.
    ASSERT_EQ(host.priceRequests.size(), 5u);
    EXPECT_EQ(host.priceRequests[0].kind, 2);  // in the project's price mode
    EXPECT_EQ(host.priceRequests[0].producer, u"PRODUCER");
    EXPECT_EQ(host.priceRequests[0].group, u"G1");
    EXPECT_EQ(host.priceRequests[0].listPrice, 10.0);
    EXPECT_EQ(parts[0].ListPrice, 5.0);
}

TEST_F(KombinationTextsTest, ErrorsCoveredSegmentsAndIntegratedFrame)
{
    // The first insert takes two boxes. Segment 2 is therefore shown as covered, and its device 0
    // raises no empty-insert error; the integrated frame replaces the frame line.
    combination(3, {{DevIntegratedFrame}, {0}, {DevSwitch}});
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    // Error lines end in a blank in column 0 but not in column 1.
    const Lines expected = {
        {"Kombination 3-fach senkrecht", "Kombination 3-fach senkrecht", "Linea", "weiss"},
        {"Geraet mit integriertem Rahmen", "Geraet mit integriertem Rahmen", "", ""},
        {"1) Fehler: Geraet 'Kombination mit Rahmen' ", "1) Fehler: Geraet 'Kombination mit Rahmen'", "", ""},
        {"Belegt 2 Dosen!", "1) Fehler: Geraet 'Kombination mit Rahmen'", "", ""},
        {"2) belegt ", "2) belegt", "", ""},
        {"3) Schalter (S-100)", "3) Schalter", "", ""},
        {"   Hinweis eins", "3) Schalter", "", ""},
    };
    EXPECT_EQ(lines(texts), expected);
    // 10.0 is S-100 alone, so neither the faulty device nor any frame is priced.
    EXPECT_DOUBLE_EQ(price, 10.0);  // parts of faulty segments are not listed
}

TEST_F(KombinationTextsTest, StatusTextsOfFailedChecks)
{
    // This is set before combination(), which does not reset the orientation. Horizontal is what
    // makes the vertical-only device fail.
    k.SetOrientation(CKombination::kHorizontal);
    combination(3, {{DevVerticalExtras1, 1}, {DevNotListed}, {DevGroupBC}});
    ASSERT_EQ(k.BuildTexts(1, price, texts, parts), 1);
    // In the page layout each insert is followed by a blank line, so inserts start at texts 0, 2
    // and 4, and the frame comes after option B and its blank line, at 7.
    EXPECT_EQ(texts[0].Texts[0], u"1) Fehler: Geraet 'Senkrecht-Schalter' wegen Ausrichtung oder Extras nicht moeglich ");
    EXPECT_EQ(texts[2].Texts[0], u"2) Fehler: Geraet 'Nicht gelistet' in diesem Schalterprogramm nicht moeglich ");
    EXPECT_EQ(texts[4].Texts[0], u"3) Taster (S-108, P-B)");
    // No option was given for this device, so Check set option B itself and the text marks it as
    // newly set.
    EXPECT_EQ(texts[5].Texts[0], u"   Option B: NEU GESETZT");
    EXPECT_EQ(texts[7].Texts[0], u"Rahmen 3-fach waagerecht (R-3)");
}

TEST_F(KombinationTextsTest, WithoutFrameAndCompleteDevice)
{
    // This is set before combination(), which keeps it. The frame line becomes "Ohne Rahmen!",
    // giving header, that line, the switch and its hint.
    k.SetWithFrame(false);
    combination(1, {{DevSwitch}});
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[1].Texts, (std::array<QString, 4>{"Ohne Rahmen!", "Ohne Rahmen!", "", ""}));
    EXPECT_EQ(k.Flags(), std::uint32_t(KombinationEmpty));

    // The same object is switched to a complete device. Check runs again so that BuildTexts sees
    // the new kind.
    k.SetKind(2);
    k.SetOrientation(CKombination::kHorizontal);
    k.SetInsertRangeColour(RcInserts);
    k.Segment(1).deviceId = DevComplete;
    k.Check();
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    // A complete device is one line that names its orientation and part, with range and colour in
    // the last columns.
    const Lines expected = {{"Komplettgeraet waagerecht: Aufputzschalter (S-50001)",
                             "Komplettgeraet waagerecht: Aufputzschalter", "Linea", "weiss"}};
    EXPECT_EQ(lines(texts), expected);
    // The device's own price. With no frame there is nothing else to add.
    EXPECT_DOUBLE_EQ(price, 20.0);
}

TEST_F(KombinationTextsTest, EqualPartsAreMerged)
{
    // Three equal switches give three S-100 parts, which are merged into one with quantity 3.
    combination(3, {{DevSwitch}, {DevSwitch}, {DevSwitch}});
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].RefNr, u"R-3");
    EXPECT_EQ(parts[1].RefNr, u"S-100");
    EXPECT_EQ(parts[1].Quantity, 3.0);
    // Three S-100 at 10.0 plus the three-fold frame R-3 at 3.0.
    EXPECT_DOUBLE_EQ(price, 33.0);
}
