// The Raumplaner import without windows: the file loader, the room list, the
// settings file, the three position writers (container bytes written by hand
// from the formats of the title, catalog and free-position plug-ins), the
// simple import and the merge into combinations.
#include "exchange/importelektroplussettings.h"
#include "exchange/raumplanerimport.h"
#include "exchange/raumplanerroomlist.h"
#include "exchange/testing/recordinghost.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"
#include "plugin-interface/testing/bytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing_support::sourcePath;

namespace {

// Resolves a fixture under exchange/tests/data in the source tree.
QString fixture(const char *name)
{
    return sourcePath(u"exchange/tests/data/"_s + QLatin1String(name));
}

QString defaultSettingsPath()
{
    // The settings file kept in the source tree, read by the writer and merge tests.
    return sourcePath(u"data/Progdata/ImportElektroplus.xml"_s);
}

struct Room
{
    QString name;
    QStringList items;  // "name:quantity"
};

QList<Room> roomsOf(const CRaumplanerRoomList &list)
{
    QList<Room> rooms;
    for (const RaumplanerRoom &room : list.Rooms()) {
        Room r{room.Name, {}};
        for (const RaumplanerItem &item : room.Items)
            r.items.append(item.Name + u':' + QString::number(item.Quantity) + u':' + QString::number(item.Type));
        rooms.append(r);
    }
    return rooms;
}

// Equality and PrintTo let gtest compare room lists and print them readably on failure.
bool operator==(const Room &a, const Room &b)
{
    return a.name == b.name && a.items == b.items;
}

void PrintTo(const Room &room, std::ostream *os)
{
    *os << room.name.toStdString() << " [" << room.items.join(u", ").toStdString() << "]";
}

QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    // A failed open is recorded as a test failure, but the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray raumplanerFile(const QByteArray &header, const QByteArray &rooms = QByteArray())
{
    // The lowercase root content is the one the parser accepts; the malformed-file cases show
    // other spellings refused.
    return "<content>" + header + rooms + "</content>";
}

// The body every writer writes: the 15 values in the order of the container.
QByteArray body(std::uint32_t flags, std::uint32_t state, std::uint32_t rangeFirst, double price,
                std::uint32_t priceDecimals, double quantity, std::uint32_t quantityDecimals, std::uint32_t unit,
                const QString &text)
{
    Bytes b;
    // Integers go in as u32, price and quantity as f64, and strings through w(); the leading 1 and
    // the 1 after the unit are the same in every expected body.
    b.u32(1).u32(flags).u32(state).u32(rangeFirst).f64(price).u32(priceDecimals).f64(quantity).u32(quantityDecimals);
    b.u32(unit).u32(1).w(text).w(QString()).w(QString()).w(QString());
    if (flags & 0x80)
        b.u32(0);  // the empty part list
    // A zero byte and an empty string close every body.
    b.byte(0).w(QString());
    return b.data;
}

QByteArray container(std::uint32_t typ, const QByteArray &privateData, const QByteArray &bodyBytes)
{
    // Only the type differs between the writers: titles use 2, devices 1 and free positions 3, as
    // the expected lists show.
    return containerBytes(3, typ, 1, privateData, bodyBytes);
}

// KombinationData of a vertical combination in the default settings' colours.
QByteArray combination(const std::vector<std::uint32_t> &devices)
{
    Bytes b;
    // The device count goes into a byte and into the u32 after it.
    b.u32(1).byte(1).byte(0).u32(101).u32(101).byte(std::uint8_t(devices.size()));
    b.u32(10000000 + std::uint32_t(devices.size())).u32(0).byte(0);
    for (std::uint32_t device : devices)
        b.u32(device).u32(0).byte(0);
    return b.data;
}

class RaumplanerImport : public ::testing::Test
{
protected:
    // Captures every message in texts and answers questions from a script.
    platform::ScriptedPrompt prompt;
    // Records the containers appended to its table, refuses the appends whose indices are listed
    // in refused, and counts refreshes.
    RecordingHost host;
};

TEST_F(RaumplanerImport, BothEncodingsGiveTheSameRooms)
{
    // The empty room Flur is kept without items.
    const QList<Room> expected = {
        {u"Wohnzimmer"_s, {u"Schalter:3:1"_s, u"Steckdosen:6:2"_s, u"Antennensteckdosen:1:3"_s, u"Leuchten:2:5"_s}},
        {u"Küche & Essen"_s,
         {u"Schalter:4:1"_s, u"Steckdosen:6:2"_s, u"Telefonsteckdosen:1:4"_s, u"Leuchten:1:5"_s}},
        {u"Flur"_s, {}},
    };
    for (const char *name : {"raumplaner_utf16.xml", "raumplaner_ansi.xml"}) {
        SCOPED_TRACE(name);
        QString text;
        // The loader turns both encodings into text, so ParseXml sees the same content.
        ASSERT_TRUE(CImportElektroplusSettings::LoadFileText(fixture(name), text));
        CRaumplanerRoomList list;
        ASSERT_TRUE(list.ParseXml(text));
        EXPECT_EQ(roomsOf(list), expected);
    }
    EXPECT_EQ(prompt.texts, QStringList());
}

TEST_F(RaumplanerImport, AnotherVersionIsImportedOnlyAfterYes)
{
    const QByteArray file = raumplanerFile(
        R"(<header company="ELEKTRO+" program="Raumplaner" version="1.0.16f"/>)",
        R"(<room id="7" name="Bad"><item value="-2" name="Schalter"/><item value="1" name="Dimmer"/></room>)");
    CRaumplanerRoomList list;
    // A room already in the list shows that a refused parse leaves the list untouched.
    list.Rooms().push_back({1, u"alt"_s, {}});
    prompt.script({platform::AnswerNo});
    // The header's version differs from the one expected, and answering No refuses the whole file.
    EXPECT_FALSE(list.ParseXml(QString::fromLatin1(file)));
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0],
              u"Die Datei entspricht nicht den Vorgaben!\n\nDer Import ist ausgelegt für:\n"
              u"Hersteller:ELEKTRO+ Programm:Raumplaner Version:1.0.16e\n\n"
              u"In der zu importierenden Datei stehen folgende Informationen:\n"
              u"Hersteller:ELEKTRO+ Programm:Raumplaner Version:1.0.16f\n\nTrotzdem importieren?"_s);
    EXPECT_EQ(roomsOf(list), (QList<Room>{{u"alt"_s, {}}}));

    prompt.script({platform::AnswerYes});
    // After Yes, the parsed rooms replace the old list.
    EXPECT_TRUE(list.ParseXml(QString::fromLatin1(file)));
    // A negative quantity is kept; an unknown kind is told and kept as type 0.
    EXPECT_EQ(roomsOf(list), (QList<Room>{{u"Bad"_s, {u"Schalter:-2:1"_s, u"Dimmer:1:0"_s}}}));
    EXPECT_EQ(prompt.texts.last(), u"Unbekannter Gerätetyp:\nDimmer"_s);
}

TEST_F(RaumplanerImport, UnknownDeviceKindsAreToldInOneMessagePerFile)
{
    const QByteArray header = R"(<header company="ELEKTRO+" program="Raumplaner" version="1.0.16e"/>)";
    // Room i holds the kind "Art i" and again "Art 0", so there are as many distinct unknown names
    // as rooms, and Art 0 repeats.
    const auto roomsWith = [](int kinds) {
        QByteArray rooms;
        for (int i = 0; i < kinds; ++i)
            rooms += "<room id=\"" + QByteArray::number(i) + "\" name=\"R\"><item value=\"1\" name=\"Art "
                + QByteArray::number(i) + "\"/><item value=\"1\" name=\"Art 0\"/></room>";
        return rooms;
    };
    struct Case
    {
        int kinds;
        QString message;
    };
    // Each name is listed once: one kind gives the singular heading even though Art 0 appears
    // twice. Past five names, the rest is counted: 5000 − 5 = 4995.
    const Case cases[] = {
        {1, u"Unbekannter Gerätetyp:\nArt 0"_s},
        {3, u"Unbekannte Gerätetypen:\nArt 0\nArt 1\nArt 2"_s},
        {5000, u"Unbekannte Gerätetypen:\nArt 0\nArt 1\nArt 2\nArt 3\nArt 4\nund 4995 weitere"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kinds);
        prompt.texts.clear();
        CRaumplanerRoomList list;
        ASSERT_TRUE(list.ParseXml(QString::fromLatin1(raumplanerFile(header, roomsWith(c.kinds)))));
        EXPECT_EQ(prompt.texts, QStringList{c.message});
        // Every line is kept, as a type-0 line.
        ASSERT_EQ(list.Rooms().size(), std::size_t(c.kinds));
        // Every room keeps both of its lines.
        EXPECT_EQ(list.Rooms().back().Items.size(), 2u);
        EXPECT_EQ(list.Rooms().back().Items.front().Type, RaumplanerNone);
    }
}

TEST_F(RaumplanerImport, MalformedFilesAreRefusedWithAMessage)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
    };
    const QByteArray header = R"(<header company="ELEKTRO+" program="Raumplaner" version="1.0.16e"/>)";
    // The root must be the lowercase content and a header must exist; an unclosed or mismatched
    // root is reported as a missing content section. Each refusal leaves the old room in place.
    const Case cases[] = {
        {"root.xml", "<Content>" + header + "</Content>", u"Kein Abschnitt 'Content' in XML-Datei"_s},
        {"noheader.xml", "<content><room id=\"1\" name=\"A\"/></content>", u"Kein Abschnitt 'Header' in XML-Datei"_s},
        {"unclosed.xml", "<content>" + header + "<room id=\"1\" name=\"A\">", u"Kein Abschnitt 'Content' in XML-Datei"_s},
        {"mismatch.xml", "<content>" + header + "</contents>", u"Kein Abschnitt 'Content' in XML-Datei"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        QString text;
        ASSERT_TRUE(CImportElektroplusSettings::LoadFileText(writeFile(dir, c.name, c.bytes), text));
        CRaumplanerRoomList list;
        list.Rooms().push_back({1, u"alt"_s, {}});
        EXPECT_FALSE(list.ParseXml(text));
        EXPECT_EQ(prompt.texts, QStringList{c.message});
        EXPECT_EQ(list.Rooms().size(), 1u);
    }

    struct LoadCase
    {
        QString path;
        QString message;
    };
    QByteArray binary(200, 'x');
    // A NUL byte makes the content unreadable as text.
    binary[10] = '\0';
    QFile big(dir.filePath(u"big.xml"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the size limit; resize makes the file that large without writing its bytes.
    ASSERT_TRUE(big.resize(CImportElektroplusSettings::kMaxFileSize + 1));
    big.close();
    const LoadCase loads[] = {
        {QString(), u"Keine Datei angegeben!"_s},
        {dir.filePath(u"missing.xml"_s), u"Datei kann nicht geöffnet werden!"_s},
        {writeFile(dir, "binary.xml", binary),
         u"Fehler beim Konvertieren des Dateiinhalts zu einem String (enthält eventuell binäre Daten)."_s},
        {big.fileName(), u"Die Datei ist zu groß für den Import (höchstens 16 MB)."_s},
    };
    for (const LoadCase &c : loads) {
        SCOPED_TRACE(c.path.toStdString());
        prompt.texts.clear();
        QString text = u"alt"_s;
        EXPECT_FALSE(CImportElektroplusSettings::LoadFileText(c.path, text));
        // Each failure clears the text and gives exactly one message.
        EXPECT_EQ(text, QString());
        EXPECT_EQ(prompt.texts, QStringList{c.message});
    }
}

TEST_F(RaumplanerImport, SettingsChildrenAreFoundByName)
{
    QTemporaryDir dir;
    // Children in another order, the antenna missing, in UTF-16.
    const QString text = uR"(<content><header program="Varnex" fvmajor="1" fvminor="0"/>
<settings><device_lamp name="Lampe" p="12.5x"/><colourframe value="7"/><device_switch name="S" k="11" e="2"/>
<device_telefone name="T" k="44" e="0"/><colourinsert value="-3"/><device_poweroutlet name="P" k="22" e="1"/>
</settings></content>)"_s;
    // The FF FE byte order mark marks the bytes as UTF-16 little-endian.
    const CImportElektroplusSettings settings(writeFile(dir, "settings.xml", "\xff\xfe" + platform::toUtf16LE(text)));
    EXPECT_EQ(prompt.texts, QStringList());
    EXPECT_EQ(settings.ColourInsert, -3);
    EXPECT_EQ(settings.ColourFrame, 7);
    // "12.5x" still gives 12.5.
    EXPECT_EQ(settings.LampPrice, 12.5);
    const QStringList names = {settings.GetDeviceName(0), settings.GetDeviceName(1), settings.GetDeviceName(2),
                               settings.GetDeviceName(3), settings.GetDeviceName(4), settings.GetDeviceName(5),
                               settings.GetDeviceName(6)};
    // Types 1 to 5 map to switch, socket, antenna, telephone and lamp, whatever the order of the
    // children. The missing antenna gives an empty name, and 0 and 6 give the error text.
    EXPECT_EQ(names, (QStringList{u"### Fehler ###"_s, u"S"_s, u"P"_s, QString(), u"T"_s, u"Lampe"_s,
                                  u"### Fehler ###"_s}));
    // Codes exist for types 1 to 4; the missing antenna gives 0 and 0.
    const std::pair<std::int32_t, std::int32_t> codes[] = {{11, 2}, {22, 1}, {0, 0}, {44, 0}};
    for (std::int32_t type = 1; type <= 4; ++type) {
        ASSERT_TRUE(settings.GetDeviceCodes(type));
        EXPECT_EQ(settings.GetDeviceCodes(type)->K, codes[type - 1].first) << type;
        EXPECT_EQ(settings.GetDeviceCodes(type)->E, codes[type - 1].second) << type;
    }
    // The lamp, type 5, has no codes.
    EXPECT_FALSE(settings.GetDeviceCodes(5));
}

TEST_F(RaumplanerImport, SettingsThatCannotBeReadLeaveZeros)
{
    QTemporaryDir dir;
    const QString other = writeFile(dir, "other.xml",
                                    R"(<content><header program="Varnex" fvmajor="1" fvminor="1"/>
<settings><colourinsert value="5"/><device_lamp name="L" p="3"/></settings></content>)");
    // The settings version differs; after No nothing is read, and every value stays zero.
    prompt.script({platform::AnswerNo});
    const CImportElektroplusSettings refused(other);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], u"Die Datei mit den Einstellungen entspricht nicht den Vorgaben!\n\nSoll:\n"
                               u"Programm:Varnex Version:1.0\n\nIn der zu lesenden Datei stehen folgende Informationen:\n"
                               u"Programm:Varnex Version:1.1\n\nEs können Fehler auftreten!Trotzdem importieren?"_s);
    EXPECT_EQ(refused.ColourInsert, 0);
    EXPECT_EQ(refused.LampPrice, 0.0);
    EXPECT_EQ(refused.GetDeviceName(5), QString());

    prompt.script({platform::AnswerYes});
    // After Yes, the same file is read in full.
    const CImportElektroplusSettings accepted(other);
    EXPECT_EQ(accepted.ColourInsert, 5);
    EXPECT_EQ(accepted.LampPrice, 3.0);

    prompt.texts.clear();
    const CImportElektroplusSettings missing(dir.filePath(u"none.xml"_s));
    // A missing file first gives the loader's message, then the settings' own message with its
    // fixed relative path.
    EXPECT_EQ(prompt.texts, (QStringList{u"Datei kann nicht geöffnet werden!"_s,
                                         u"Datei ..\\Progdata\\ImportElektroplus.xml konnte nicht geöffnet werden!"_s}));
    EXPECT_EQ(missing.ColourFrame, 0);
    // Codes still exist for type 1, holding zeros.
    EXPECT_EQ(missing.GetDeviceCodes(1)->K, 0);
}

TEST_F(RaumplanerImport, WritersContainers)
{
    const CImportElektroplusSettings settings(defaultSettingsPath());
    ASSERT_EQ(prompt.texts, QStringList());
    RaumplanerRoom room{4, u"Küche"_s, {}};
    RaumplanerItem sockets{u"Steckdosen"_s, 6, RaumplanerPowerOutlet, {}};
    // An item without a name or type but with three slot types becomes a combination of those
    // three devices.
    RaumplanerItem created{QString(), 3, RaumplanerNone, {RaumplanerSwitch, RaumplanerTelephone, RaumplanerAntenna}};
    RaumplanerItem lamps{u"Leuchten"_s, 2, RaumplanerLamp, {}};
    using Result = CImportElektroplusSettings::WriteResult;
    EXPECT_EQ(settings.AddTitel(room, host.Table()), Result::Written);
    EXPECT_EQ(settings.AddDevice(sockets, host.Table()), Result::Written);
    EXPECT_EQ(settings.AddDevice(created, host.Table()), Result::Written);
    EXPECT_EQ(settings.AddFreePosition(lamps, host.Table()), Result::Written);

    const QByteArray title = Bytes().u32(3).w(u"Küche"_s).u32(1).data;
    // The lamp line is written as Leuchtenanschluss at 25.0 instead of under the item's name.
    const QByteArray lamp = Bytes().u32(2).w(QString()).w(QString()).w(u"Leuchtenanschluss"_s).f64(25.0).u32(1).byte(0).data;
    const QList<QByteArray> expected = {
        container(2, title, body(0x100, 0, 0, 0.0, 0, 0.0, 0, 1, u"Küche"_s)),
        container(1, combination({1020}), body(0x81, 2, 1, 0.0, 2, 6.0, 0, 1, u"Steckdosen"_s)),
        container(1, combination({1001, 1030, 1040}), body(0x81, 2, 1, 0.0, 2, 3.0, 0, 1, QString())),
        container(3, lamp, body(0x01, 0, 1, 25.0, 2, 2.0, 2, 0, u"Leuchtenanschluss"_s)),
    };
    ASSERT_EQ(host.added.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(host.added[i].toHex(' '), expected[i].toHex(' ')) << i;

    // A slot of no combination device and more than five slots are refused without a message.
    for (const RaumplanerItem &item : {RaumplanerItem{u"Dimmer"_s, 1, RaumplanerNone, {}},
                                       RaumplanerItem{QString(), 1, RaumplanerNone, {1, 1, 1, 1, 1, 1}},
                                       RaumplanerItem{QString(), 1, RaumplanerNone, {1, 5}}})
        EXPECT_EQ(settings.AddDevice(item, host.Table()), Result::Refused);
    // Refused items append nothing.
    EXPECT_EQ(host.added.size(), expected.size());
    EXPECT_EQ(prompt.texts, QStringList());
}

TEST_F(RaumplanerImport, SimpleImportOfSwitchesAndLamps)
{
    const CImportElektroplusSettings settings(defaultSettingsPath());
    const std::vector<RaumplanerRoom> rooms = {
        {1, u"Bad"_s, {{u"Schalter"_s, 3, RaumplanerSwitch, {}}, {u"Leuchten"_s, 2, RaumplanerLamp, {}}}},
        {2, u"Keller"_s, {{u"Steckdosen"_s, -1, RaumplanerPowerOutlet, {}}}},
    };
    // false selects the simple import.
    EXPECT_TRUE(CRaumplanerImport::WriteRooms(rooms, settings, host.Table(), false));
    const QList<QByteArray> expected = {
        container(2, Bytes().u32(3).w(u"Bad"_s).u32(1).data, body(0x100, 0, 0, 0.0, 0, 0.0, 0, 1, u"Bad"_s)),
        container(1, combination({1001}), body(0x81, 2, 1, 0.0, 2, 3.0, 0, 1, u"Schalter"_s)),
        container(3, Bytes().u32(2).w(QString()).w(QString()).w(u"Leuchtenanschluss"_s).f64(25.0).u32(1).byte(0).data,
                  body(0x01, 0, 1, 25.0, 2, 2.0, 2, 0, u"Leuchtenanschluss"_s)),
        container(2, Bytes().u32(3).w(u"Keller"_s).u32(1).data, body(0x100, 0, 0, 0.0, 0, 0.0, 0, 1, u"Keller"_s)),
        // The simple import writes a line whatever its quantity.
        container(1, combination({1020}), body(0x81, 2, 1, 0.0, 2, -1.0, 0, 1, u"Steckdosen"_s)),
    };
    ASSERT_EQ(host.added.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(host.added[i].toHex(' '), expected[i].toHex(' ')) << i;
    // The host is refreshed once for the whole run.
    EXPECT_EQ(host.refreshes, 1);

    // The definable import leaves out lines of 0 or less.
    host.added.clear();
    EXPECT_TRUE(CRaumplanerImport::WriteRooms(rooms, settings, host.Table(), true));
    // The -1 sockets line is the one left out, leaving two titles and two lines.
    EXPECT_EQ(host.added.size(), 4);
}

TEST_F(RaumplanerImport, AHostRefusalCostsOnlyItsRoomOrLine)
{
    const CImportElektroplusSettings settings(defaultSettingsPath());
    const RaumplanerItem switches{u"Schalter"_s, 1, RaumplanerSwitch, {}};
    const RaumplanerItem lamps{u"Leuchten"_s, 2, RaumplanerLamp, {}};
    const std::vector<RaumplanerRoom> rooms = {
        {1, u"Flur"_s, {switches}}, {2, u"Bad"_s, {switches, lamps}}, {3, u"Küche"_s, {lamps, switches}}};
    // The host refuses the title "Bad" (its lines would land under "Flur")
    // and the lamps of "Küche" (the third and fifth appends).
    host.refused = {2, 4};
    // The run reports failure but goes on after each refusal.
    EXPECT_FALSE(CRaumplanerImport::WriteRooms(rooms, settings, host.Table(), false));
    const auto title = [](const QString &name) {
        return container(2, Bytes().u32(3).w(name).u32(1).data, body(0x100, 0, 0, 0.0, 0, 0.0, 0, 1, name));
    };
    const QByteArray oneSwitch = container(1, combination({1001}), body(0x81, 2, 1, 0.0, 2, 1.0, 0, 1, u"Schalter"_s));
    // The lines of Bad are not written at all, and Küche keeps its switch after the lamps fail.
    const QList<QByteArray> expected = {title(u"Flur"_s), oneSwitch, title(u"Küche"_s), oneSwitch};
    ASSERT_EQ(host.added.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(host.added[i].toHex(' '), expected[i].toHex(' ')) << i;
    // Each refusal gives one message naming what failed.
    EXPECT_EQ(prompt.texts, (QStringList{u"Titel hinzufügen fehlgeschlagen"_s, u"Freie Position hinzufügen fehlgeschlagen"_s}));
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(RaumplanerImport, LampPriceWithCommaOrPoint)
{
    const QString notANumber =
        u"Keine gueltige Zahl: '%1'\nBitte den Leuchtenpreis als Zahl ab 0 eingeben (z.B. 12,50)!"_s;
    struct Case
    {
        QString typed;
        std::optional<double> price;
        QString message;  // empty: none
    };
    // Comma or point, but not both, serves as the decimal sign, and spaces are trimmed. A
    // separator with digits on one side only is accepted: "12," gives 12 and ",5" gives 0.5. Signs
    // (even in -0,00), exponents, inf, nan, hex, inner spaces and a second comma are refused, and
    // blank input shows as '' in the message.
    const Case cases[] = {
        {u"12,50"_s, 12.5, {}},
        {u"7.25"_s, 7.25, {}},
        {u" 0 "_s, 0.0, {}},
        {u"1.234,50"_s, std::nullopt, u"Fehler: Leuchtenpreis darf nicht Komma und Punkt gleichzeitig enthalten"_s},
        {u"abc"_s, std::nullopt, notANumber.arg(u"abc"_s)},
        {u""_s, std::nullopt, notANumber.arg(QString())},
        {u"  "_s, std::nullopt, notANumber.arg(QString())},
        {u"25 EUR"_s, std::nullopt, notANumber.arg(u"25 EUR"_s)},
        {u"12,5,0"_s, std::nullopt, notANumber.arg(u"12,5,0"_s)},
        {u"-5"_s, std::nullopt, notANumber.arg(u"-5"_s)},
        {u"-0,00"_s, std::nullopt, notANumber.arg(u"-0,00"_s)},
        {u"1e3"_s, std::nullopt, notANumber.arg(u"1e3"_s)},
        {u"1e300"_s, std::nullopt, notANumber.arg(u"1e300"_s)},
        {u"1,5E2"_s, std::nullopt, notANumber.arg(u"1,5E2"_s)},
        {u"inf"_s, std::nullopt, notANumber.arg(u"inf"_s)},
        {u"nan"_s, std::nullopt, notANumber.arg(u"nan"_s)},
        {u"0x10"_s, std::nullopt, notANumber.arg(u"0x10"_s)},
        {u"+5"_s, std::nullopt, notANumber.arg(u"+5"_s)},
        {u"1 000"_s, std::nullopt, notANumber.arg(u"1 000"_s)},
        {u"12,"_s, 12.0, {}},
        {u",5"_s, 0.5, {}},
        {u","_s, std::nullopt, notANumber.arg(u","_s)},
    };
    for (const Case &c : cases) {
        prompt.texts.clear();
        // Each rejected input gives exactly one message and no value.
        EXPECT_EQ(CRaumplanerImport::ParseLampPrice(c.typed), c.price) << c.typed.toStdString();
        EXPECT_EQ(prompt.texts, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.typed.toStdString();
    }
}

class Merging : public RaumplanerImport
{
protected:
    QStringList rows() const
    {
        QStringList out;
        // Each row flattens to room/item, quantity and description.
        for (const ImportRow &row : CRaumplanerImport::BuildRows(rooms, settings))
            out.append(QString::number(row.Ref.Room) + u'/' + QString::number(row.Ref.Item) + u' ' + row.Quantity
                       + u'|' + row.Description);
        return out;
    }

    CImportElektroplusSettings settings{defaultSettingsPath()};
    // Room 0 holds switches 4, sockets 6 and lamps 2; room 1 holds a switch and an unknown Dimmer.
    std::vector<RaumplanerRoom> rooms = {
        {1, u"Wohnen"_s, {{u"Schalter"_s, 4, RaumplanerSwitch, {}}, {u"Steckdosen"_s, 6, RaumplanerPowerOutlet, {}},
                          {u"Leuchten"_s, 2, RaumplanerLamp, {}}}},
        {2, u"Bad"_s, {{u"Schalter"_s, 1, RaumplanerSwitch, {}}, {u"Dimmer"_s, 1, RaumplanerNone, {}}}},
    };
};

TEST_F(Merging, SwitchesAndSocketsIntoATwoGangCombination)
{
    // Both selected rows are devices of room 0, so both are kept.
    const QList<ImportRowRef> sources = CRaumplanerImport::MergeableRows(rooms, {{0, 0}, {0, 1}});
    ASSERT_EQ(sources, (QList<ImportRowRef>{{0, 0}, {0, 1}}));
    // Quantity 3 takes three from each source: switches 4 → 1 and sockets 6 → 3. The new
    // combination goes in front of them, shifting their indices to 1 and 2.
    ASSERT_TRUE(CRaumplanerImport::Merge(rooms, sources, {RaumplanerSwitch, RaumplanerPowerOutlet}, 3));
    // Titles, combination lines and lamp lines carry the item refs -1, -2 and -3 instead of an
    // index, and -1/-1 with no text separates the rooms.
    EXPECT_EQ(rows(), (QStringList{u"0/-1 |Wohnen"_s, u"0/-2 3|Kombination"_s, u"0/-2 |1) Ausschalter"_s,
                                   u"0/-2 |2) SCHUKO-Steckdose"_s, u"0/1 1|Schalter"_s, u"0/2 3|Steckdosen"_s,
                                   u"0/-3 2|Leuchten"_s, u"-1/-1 |"_s, u"1/-1 |Bad"_s, u"1/0 1|Schalter"_s,
                                   u"1/1 1|Dimmer"_s}));

    // Two switch slots of quantity 2 take 4 switches: the line drops below 0.
    ASSERT_TRUE(CRaumplanerImport::Merge(rooms, {{0, 1}}, {RaumplanerSwitch, RaumplanerSwitch}, 2));
    // Source {0, 1} is the switch line, which had 1: 1 − 2 × 2 = -3. The new combination at index
    // 1 moves that line to index 2.
    EXPECT_EQ(rooms[0].Items[2].Quantity, -3);
    EXPECT_EQ(rooms[0].Items[1].Types, (QList<std::int32_t>{1, 1}));
    EXPECT_EQ(prompt.texts, QStringList());

    // Lines of 0 or less are left out of the definable import, the created combinations written.
    EXPECT_TRUE(CRaumplanerImport::WriteRooms(rooms, settings, host.Table(), true));
    // Wohnen: title, both combinations, sockets, lamps; Bad: title, switch (the unknown kind is refused).
    ASSERT_EQ(host.added.size(), 7);
    // The second combination is the third append, after the title and the first combination, with
    // quantity 2 and two switch codes.
    EXPECT_EQ(host.added[2].toHex(' '),
              container(1, combination({1001, 1001}), body(0x81, 2, 1, 0.0, 2, 2.0, 0, 1, QString())).toHex(' '));
}

TEST_F(Merging, EachSlotTakesItsDevicesOnce)
{
    // The items become switches 4, switches 5, sockets 6 and lamps 2.
    rooms[0].Items.insert(rooms[0].Items.begin() + 1, RaumplanerItem{u"Schalter"_s, 5, RaumplanerSwitch, {}});
    // Two switch lines, one switch slot: only the first line gives.
    ASSERT_TRUE(CRaumplanerImport::Merge(rooms, {{0, 0}, {0, 1}}, {RaumplanerSwitch}, 2));
    // A new combination at index 0 shifts the lines: the first switch line gives 2 (4 → 2), and
    // the second keeps 5.
    EXPECT_EQ(rooms[0].Items[1].Quantity, 2);
    EXPECT_EQ(rooms[0].Items[2].Quantity, 5);
    // Two switch lines, three switch slots: one each, the last one the rest.
    ASSERT_TRUE(CRaumplanerImport::Merge(rooms, {{0, 1}, {0, 2}}, {1, 1, 1}, 1));
    // Three switches come from lines holding 2 and 5: the first gives one (2 → 1), and the last
    // gives the other two (5 → 3).
    EXPECT_EQ(rooms[0].Items[2].Quantity, 1);
    EXPECT_EQ(rooms[0].Items[3].Quantity, 3);
}

TEST_F(Merging, RefusedMerges)
{
    const std::vector<RaumplanerRoom> before = rooms;
    auto unchanged = [&] {
        // An ASSERT inside the lambda returns from the lambda only; the test goes on.
        ASSERT_EQ(rooms.size(), before.size());
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            ASSERT_EQ(rooms[r].Items.size(), before[r].Items.size());
            for (std::size_t i = 0; i < rooms[r].Items.size(); ++i)
                EXPECT_EQ(rooms[r].Items[i].Quantity, before[r].Items[i].Quantity);
        }
    };
    // Rooms mixed: nothing to merge.
    EXPECT_EQ(CRaumplanerImport::MergeableRows(rooms, {{0, 0}, {1, 0}}), QList<ImportRowRef>());
    EXPECT_EQ(prompt.texts.last(), u"Es können nur Geräte aus dem gleichen Raum zusammengefasst werden!"_s);
    // A lamp among them: told, the devices still merge.
    EXPECT_EQ(CRaumplanerImport::MergeableRows(rooms, {{0, -1}, {0, 0}, {0, -3}}), (QList<ImportRowRef>{{0, 0}}));
    EXPECT_EQ(prompt.texts.last(),
              u"Leuchten und bereits erstellte Kombinationen können nicht zusammengefasst werden!"_s);
    // An unknown kind is refused before anything changes.
    EXPECT_EQ(CRaumplanerImport::MergeableRows(rooms, {{1, 0}, {1, 1}}), QList<ImportRowRef>());
    EXPECT_EQ(prompt.texts.last(), u"Unbekannter Gerätetyp:\nDimmer"_s);
    // Merge also refuses these rows when called directly.
    EXPECT_FALSE(CRaumplanerImport::Merge(rooms, {{1, 0}, {1, 1}}, {1, 0}, 1));
    // A slot whose type no source has, a quantity below 1, six slots, rows out of range.
    EXPECT_FALSE(CRaumplanerImport::Merge(rooms, {{0, 0}}, {RaumplanerPowerOutlet}, 1));
    EXPECT_FALSE(CRaumplanerImport::Merge(rooms, {{0, 0}}, {RaumplanerSwitch}, 0));
    EXPECT_FALSE(CRaumplanerImport::Merge(rooms, {{0, 0}}, {1, 1, 1, 1, 1, 1}, 1));
    EXPECT_FALSE(CRaumplanerImport::Merge(rooms, {{0, 9}}, {1}, 1));
    EXPECT_FALSE(CRaumplanerImport::Merge(rooms, {{5, 0}}, {1}, 1));
    // None of the refused calls changed an item count or a quantity.
    unchanged();
}

}  // namespace
