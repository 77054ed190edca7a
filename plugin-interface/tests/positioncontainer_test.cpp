/*
 * Tests the position container. Its header holds a version, three ids, a private data size and a
 * body size, followed by the private bytes and then the body. ReadPositionContainer fills only the
 * outputs it is given: ids, body, a private data stream and units. CPositionRecord::WriteContainer
 * produces the same layout. One hand-written golden byte string is checked in both directions and
 * in a full round trip. Body bytes built with the Bytes helper cover older versions, the optional
 * typed-number tail, stored unit words and states, and damaged or truncated input, all of which
 * must fail.
 */
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include "plugin-interface/testing/bytes.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include "plugin-interface/testing/streambytes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing_support::hex;

namespace {

struct Parsed
{
    // Starts at -1, so a result of 0 (failure) is not confused with a reader that never ran.
    int result = -1;
    PositionIds ids;
    PositionBody body;
    QByteArray privateData;
    QList<PositionUnit> units;
};

// Reads every part of the container from a fresh stream and copies out the private bytes, so tests
// can compare them as a QByteArray.
Parsed parse(const QByteArray &bytes)
{
    CMemStream s;
    s.SetContent(bytes.constData(), std::uint32_t(bytes.size()));
    CMemStream priv;
    Parsed p;
    // All outputs are requested, so the whole body, including the units, has to decode.
    p.result = ReadPositionContainer(s, &p.ids, &p.body, &priv, &p.units);
    p.privateData = contentOf(priv);
    return p;
}

// Builds one text entry from its four strings, in the order the reader and the writer use.
PositionText text(const QString &a, const QString &b, const QString &c, const QString &d)
{
    PositionText t;
    t.Texts = {a, b, c, d};
    return t;
}

// The fixed fields of a body up to the unit word.
Bytes bodyHead(std::uint32_t flags, std::uint32_t state = 0)
{
    // Writes body version 1, flags, state, a zero word, price 0 with 0 decimals, quantity 1 with 0
    // decimals, and a zero word, which comes to 40 bytes. Callers then append the unit word, the
    // text count and anything after it.
    return Bytes().u32(1).u32(flags).u32(state).u32(0).f64(0).u32(0).f64(1).u32(0);
}

// A catalog-like position with private data, a unit text, one text entry and
// one single part, written by hand from the container and body tables.
const char *const kGoldenCatalogPosition =
    "03 00 00 00  01 00 00 00  01 00 00 00  01 00 00 00"  // version 3, ids 1, 1, 1
    "03 00 00 00  97 00 00 00"                            // D = 3, B = 151
    "AA BB CC"                                            // private data
    "01 00 00 00  91 00 00 00  01 00 00 00  01 00 00 00"  // body 1, flags 0x91, state 1, range first 1
    "00 00 00 00 00 00 29 40  02 00 00 00"                // price 12.5, 2 decimals
    "00 00 00 00 00 00 08 40  00 00 00 00"                // quantity 3, 0 decimals
    "02 00 00 00 6D 00"                                   // unit text "m"
    "01 00 00 00"                                         // one text entry
    "02 00 00 00 41 00  02 00 00 00 42 00  02 00 00 00 43 00  02 00 00 00 44 00"
    "01 00 00 00"                                         // one unit
    "00 00 00 00  00 00 00 00 00 00 00 40  00 00 00 00"   // unit flags 0, quantity 2, 0 decimals
    "02 00 00 00 50 00  02 00 00 00 52 00"                // producer "P", article "R"
    "02 00 00 00 45 00  02 00 00 00 44 00"                // EAN "E", then description "D"
    "01 00 00 00  00 00 00 00 00 00 E0 3F"                // count word 1, list price 0.5
    "02 00 00 00 47 00  01 00 00 00"                      // price group "G", unit code 1
    "01  06 00 00 00 6D 00 34 00 30 00";                  // typed number "m40"

// Builds the record that is expected to write exactly the golden bytes when it is given the
// private data AA BB CC.
CPositionRecord goldenRecord()
{
    PositionUnit unit;
    unit.Quantity = 2;
    unit.Producer = u"P"_s;
    unit.RefNr = u"R"_s;
    unit.EAN = u"E"_s;
    unit.Description = u"D"_s;
    unit.Count = 1;
    unit.ListPrice = 0.5;
    unit.PriceGroup = u"G"_s;
    unit.UnitCode = 1;
    CPositionRecord r;
    r.SetIds(1, 1, 1);
    // These flags are written as 0x91. Because the unit-text flag is set, the unit word slot holds
    // the string "m" instead of a number.
    r.SetBody(POSFLAG_PRICED | POSFLAG_UNIT_TEXT | POSFLAG_HAS_UNITS, POSSTATE_COMPLETE, 1, 12.5, 2, 3, 0, 0,
              u"m"_s, {text(u"A"_s, u"B"_s, u"C"_s, u"D"_s)}, {unit}, 1, u"m40"_s);
    return r;
}

}  // namespace

TEST(PositionContainer, WriterMatchesTheHandWrittenBytes)
{
    CMemStream priv;
    priv.Write("\xAA\xBB\xCC", 3);
    CMemStream out;
    out.WriteDWord(0xDEADBEEF);  // the writer empties its target
    // The writer returns 1, and its output must match the golden bytes exactly, including both
    // size fields.
    EXPECT_EQ(goldenRecord().WriteContainer(out, &priv), 1);
    EXPECT_EQ(contentOf(out), hex(kGoldenCatalogPosition));
}

TEST(PositionContainer, ReaderDecodesTheHandWrittenBytes)
{
    const Parsed p = parse(hex(kGoldenCatalogPosition));
    ASSERT_EQ(p.result, 1);
    EXPECT_EQ(p.ids, (PositionIds{1, 1, 1}));
    EXPECT_EQ(p.privateData, hex("AA BB CC"));
    EXPECT_EQ(p.body.Flags, 0x91u);
    EXPECT_EQ(p.body.State, 1u);
    EXPECT_EQ(p.body.Price, 12.5);
    EXPECT_EQ(p.body.Quantity, 3.0);
    EXPECT_EQ(p.body.UnitText, u"m"_s);
    // With the unit-text flag set, the unit slot is read as text, so UnitCode stays 0.
    EXPECT_EQ(p.body.UnitCode, 0u);
    ASSERT_EQ(p.body.Texts.size(), 1);
    EXPECT_EQ(p.body.Texts[0], text(u"A"_s, u"B"_s, u"C"_s, u"D"_s));
    ASSERT_EQ(p.units.size(), 1);
    EXPECT_EQ(p.units[0].EAN, u"E"_s);
    EXPECT_EQ(p.units[0].Description, u"D"_s);
    EXPECT_EQ(p.units[0].ListPrice, 0.5);
    EXPECT_EQ(p.units[0].UnitCode, 1u);
    // The golden body ends with the 5+ byte tail: flag byte 1 and then the string "m40".
    EXPECT_EQ(p.body.ManualNumberFlag, 1);
    EXPECT_EQ(p.body.ManualNumber, u"m40"_s);
}

TEST(PositionContainer, WithoutPrivateDataTheBodyStartsAt24)
{
    CPositionRecord r;
    r.SetIds(4, 1, 1);
    r.SetBody(POSFLAG_NO_NUMBER, 0, 0, 0, 0, 0, 0, 0, QString(), {text(u"Hi"_s, u"Hi"_s, {}, {})}, {}, 0, {});
    CMemStream out;
    r.WriteContainer(out, nullptr);
    const QByteArray bytes = contentOf(out);
    // Header: version 3, ids 4, 1 and 1, private size 0 and body size 0x4D (77). With no private
    // data, the body starts directly at byte 24.
    EXPECT_EQ(bytes.left(24), hex("03 00 00 00 04 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 4D 00 00 00"));
    // Body version 1, then flags 0x400, which is what POSFLAG_NO_NUMBER becomes in the stream.
    EXPECT_EQ(bytes.mid(24, 8), hex("01 00 00 00 00 04 00 00"));
    EXPECT_EQ(bytes.size(), 24 + 0x4D);
}

TEST(PositionContainer, Version3RoundTripsByteForByte)
{
    const QByteArray original = hex(kGoldenCatalogPosition);
    // Decoding and then writing again must reproduce every byte, so every field the reader keeps
    // must be one the writer can write.
    const Parsed p = parse(original);
    ASSERT_EQ(p.result, 1);
    CPositionRecord r;
    r.SetIds(p.ids.PlugInTyp, p.ids.SubId, p.ids.PlugInPositionID);
    r.SetBody(p.body, p.units);
    CMemStream priv;
    priv.Write(p.privateData.constData(), std::uint32_t(p.privateData.size()));
    CMemStream out;
    r.WriteContainer(out, &priv);
    EXPECT_EQ(contentOf(out), original);
}

// Versions 1 to 3 (and 0), with a body that ends after its texts and units
// and with a body that has exactly the 5 bytes of an empty typed number left.
TEST(PositionContainer, OlderVersionsAndTheOptionalTail)
{
    for (std::uint32_t version : {0u, 1u, 2u, 3u}) {
        for (bool tail : {false, true}) {
            // Only version 1 stores strings as single bytes. Version 0 and later versions use
            // UTF-16, and "Stück" and "€ 1" test the single-byte conversion.
            const bool ansi = version == 1;
            Bytes body = bodyHead(POSFLAG_UNIT_TEXT | POSFLAG_HAS_UNITS);
            auto str = [&](const QString &s, const QByteArray &inAnsi) -> Bytes & {
                return ansi ? body.a(inAnsi) : body.w(s);
            };
            str(u"Stück"_s, "St\xFC" "ck");
            body.u32(1);
            str(u"€ 1"_s, "\x80 1");
            // Only version 3 stores a second string in each text entry. For older versions the
            // reader repeats the first string, giving ("€ 1", "€ 1", "Prog", "Farbe").
            if (version >= 3)
                str(u"ohne"_s, "ohne");
            str(u"Prog"_s, "Prog");
            str(u"Farbe"_s, "Farbe");
            // This is a unit count of 1, then unit flags 0, quantity 2 and 0 decimals. Producer,
            // article, EAN, description, count, list price, price group and unit code 3 follow.
            body.u32(1).u32(0).f64(2).u32(0);
            for (const char *s : {"P", "R", "E", "D"})
                str(QString::fromLatin1(s), s);
            body.u32(1).f64(0.5);
            str(u"G"_s, "G");
            body.u32(3);
            if (tail)
                body.byte(1).u32(0);

            const Parsed p = parse(containerBytes(version, 1, 1, {}, body.data));
            ASSERT_EQ(p.result, 1) << version << tail;
            EXPECT_EQ(p.body.UnitText, u"Stück"_s);
            ASSERT_EQ(p.body.Texts.size(), 1);
            const QString second = version >= 3 ? u"ohne"_s : u"€ 1"_s;
            EXPECT_EQ(p.body.Texts[0], text(u"€ 1"_s, second, u"Prog"_s, u"Farbe"_s)) << version;
            ASSERT_EQ(p.units.size(), 1);
            EXPECT_EQ(p.units[0].EAN, u"E"_s);
            EXPECT_EQ(p.units[0].Description, u"D"_s);
            EXPECT_EQ(p.units[0].UnitCode, 3u);
            EXPECT_EQ(p.body.ManualNumberFlag, tail ? 1 : 0);
            EXPECT_TRUE(p.body.ManualNumber.isEmpty());
        }
    }
}

TEST(PositionContainer, TailNeedsFiveBytesAndOnlyFlagOneSetsTheFlag)
{
    struct Case {
        QByteArray tail;
        int flag;
        QString number;
    };
    const Case cases[] = {
        {hex("00 00 00 00"), 0, {}},                       // 4 bytes left: no tail
        {Bytes().byte(2).w(u"A.17"_s).data, 0, u"A.17"_s},  // read whatever the byte was
        {Bytes().byte(1).w(u"A.17"_s).data, 1, u"A.17"_s},
    };
    for (const Case &c : cases) {
        // Unit word 0 and text count 0, with no units flag set, so the bytes given in the case are
        // all that is left after the texts.
        const QByteArray body = bodyHead(0).u32(0).u32(0).raw(c.tail).data;
        const Parsed p = parse(containerBytes(3, 3, 1, {}, body));
        ASSERT_EQ(p.result, 1);
        EXPECT_EQ(p.body.ManualNumberFlag, c.flag);
        EXPECT_EQ(p.body.ManualNumber, c.number);
    }
}

TEST(PositionContainer, UnitWordAndStateAsStored)
{
    // Without the unit-text flag, the unit word is a number: here UnitCode becomes 5 and UnitText
    // stays empty.
    const Parsed coded = parse(containerBytes(3, 3, 1, {}, bodyHead(0).u32(5).u32(0).data));
    ASSERT_EQ(coded.result, 1);
    EXPECT_EQ(coded.body.UnitCode, 5u);
    EXPECT_TRUE(coded.body.UnitText.isEmpty());

    // Each pair is a stored state and the state read back. For example, 3 reads as 2, 5 as 4, 7 as
    // 2 and 9 as 1.
    const std::pair<std::uint32_t, std::uint32_t> states[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4},
                                                              {5, 4}, {7, 2}, {8, 0}, {9, 1}};
    for (auto [stored, read] : states) {
        const Parsed p = parse(containerBytes(3, 1, 1, {}, bodyHead(0, stored).u32(0).u32(0).data));
        ASSERT_EQ(p.result, 1);
        EXPECT_EQ(p.body.State, read) << stored;
    }
}

TEST(PositionContainer, DamagedContainersFail)
{
    const QByteArray oneText = Bytes().u32(1).w(u"a"_s).w(u"b"_s).w(u"c"_s).w(u"d"_s).data;
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Each case breaks one rule: a version above 3, a body version other than 1, a count larger
    // than the remaining bytes allow, a size field beyond the data, or no bytes at all.
    const Case cases[] = {
        {"container version 4", containerBytes(4, 1, 1, {}, bodyHead(0).u32(0).u32(0).data)},
        {"body version 2", containerBytes(3, 1, 1, {}, Bytes().u32(2).raw(bodyHead(0).data.mid(4)).u32(0).u32(0).data)},
        {"text count 0x7FFFFFFF", containerBytes(3, 1, 1, {}, bodyHead(0).u32(0).u32(0x7FFFFFFF).data)},
        {"text count one too many", containerBytes(3, 1, 1, {}, bodyHead(0).u32(0).u32(2).raw(oneText.mid(4)).data)},
        {"unit count 0x7FFFFFFF",
         containerBytes(3, 1, 1, {}, bodyHead(POSFLAG_HAS_UNITS).u32(0).u32(0).u32(0x7FFFFFFF).data)},
        {"string count beyond the end", containerBytes(3, 1, 1, {}, bodyHead(POSFLAG_UNIT_TEXT).u32(0x7FFFFFFE).data)},
        {"private size beyond the end", Bytes().u32(3).u32(1).u32(1).u32(1).u32(0xFFFFFFFF).u32(0).data},
        {"body size beyond the end", Bytes().u32(3).u32(1).u32(1).u32(1).u32(0).u32(1000).raw(bodyHead(0).data).data},
        {"empty", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse(c.bytes).result, 0) << c.what;

    // Every cut through a container fails cleanly.
    const QByteArray whole = hex(kGoldenCatalogPosition);
    // Every prefix shorter than the whole golden container, down to zero bytes, must return 0.
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_EQ(parse(whole.left(n)).result, 0) << n;
}

TEST(PositionContainer, OnlyTheIdsAskedFor)
{
    // A damaged body does not matter when only ids and private data are wanted.
    const QByteArray bytes = containerBytes(3, 2, 7, hex("01 02"), hex("FF FF"));
    CMemStream s;
    s.SetContent(bytes.constData(), std::uint32_t(bytes.size()));
    PositionIds ids;
    CMemStream priv;
    // With no body or units requested, the reader succeeds after the ids and private data, even
    // though the body bytes FF FF are not valid.
    EXPECT_EQ(ReadPositionContainer(s, &ids, nullptr, &priv, nullptr), 1);
    // The ids come back as {2, 1, 7} from containerBytes(3, 2, 7, ...).
    EXPECT_EQ(ids, (PositionIds{2, 1, 7}));
    EXPECT_EQ(contentOf(priv), hex("01 02"));
    // The private data stream is rewound, so it can be read from its start.
    EXPECT_EQ(priv.GetPosition(), 0u);
    PositionBody body;
    // The same stream, asked this time for a body, returns 0.
    EXPECT_EQ(ReadPositionContainer(s, nullptr, &body, nullptr, nullptr), 0);
}
