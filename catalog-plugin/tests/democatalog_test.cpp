// The demo catalog of the default installation: it loads, its German texts
// reach the positions unchanged, the combinations a contractor configures in
// a flat come out complete and priced in every programme that offers their
// devices, the catalog's limits show as errors, every frame colour has a
// picture of its own, and every frame article one upright and one lying.
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "catalog-plugin/jpegdecoder.h"
#include "catalog-plugin/kombination.h"

#include "plugin-interface/positioncontainer.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace catalogtest;

namespace {

// Orientation shorthands for the tables below.
constexpr std::uint32_t Vert = CKombination::kVertical;
constexpr std::uint32_t Horz = CKombination::kHorizontal;

// Devices, options and range-colours of the demo catalog.
enum : std::uint32_t {
    // Numbers repeat across groups: 101 is both NoSymbol and LineaWhite, and 1 is both Lit and
    // LabelField. Devices, options, range-colours and extras are separate id spaces, and this
    // anonymous enum only gives them names.
    Switch = 1001, TwoWay = 1002, Series = 1003, Intermediate = 1004, Shutter = 1005, Push = 1010,
    Socket = 1020, SocketIP44 = 1021, DoubleSocket = 1022, SocketUsb = 1023, Usb = 1024,
    Phone = 1030, Data = 1031, Antenna = 1040, Dimmer = 1050, SwitchSocketWithFrame = 1060, Regulator = 1070,
    Motion = 1080, Blank = 1090,
    // The devices the typical table uses with kind 2, as complete devices.
    WetSwitch = 50001, WetSocket = 50002, WetDoubleSocket = 50003, OutdoorMotion = 50004,
    NoSymbol = 101, SymbolLight = 102, SymbolDoor = 104, NoPrint = 201, PrintEdv = 202, Cat6 = 301, Cat6A = 302,
    EndOutlet = 401, ThroughOutlet = 402, LedLamps = 501, KnobWithLight = 512, TrailingEdge = 520,
    Height110 = 601, Height220 = 602,
    // Extras values: Lit goes into an insert's extras, LabelField into the frame's extras in
    // segment 0.
    Lit = 1, LabelField = 1,
    LineaWhite = 101, LineaAnthracite = 102, LineaAlu = 103, QuadraWhite = 201, QuadraBlack = 202, QuadraSteel = 203,
};

// Shared by every test. The environment sets it before the first test and deletes it after the
// last.
CCatalog *s_catalog = nullptr;

// Loads the demo catalog once for the whole program with the German language sign. The German text
// expectations below depend on that sign.
class DemoCatalog : public ::testing::Environment
{
public:
    void SetUp() override
    {
        s_catalog = new CCatalog();
        s_catalog->Load(testing_support::binaryPath(QStringLiteral("catalog/demo/")), QStringLiteral("de"));
    }
    void TearDown() override
    {
        delete s_catalog;
        s_catalog = nullptr;
    }
};
// This static initializer registers the environment before the tests run. googletest takes
// ownership of the object and deletes it.
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new DemoCatalog);

// The range-colours of the offered programmes, in catalog order.
std::vector<std::uint32_t> offeredRangeColours()
{
    // Walks the programmes and then their range-colours, so ids come out in catalog order. The
    // withdrawn programme's range-colour 301 can be found by id but is absent from this list.
    std::vector<std::uint32_t> ids;
    for (const CatalogProgramme *p : s_catalog->ProductsFile().Programmes())
        for (const CatalogRangeColour *rc : p->rangeColours)
            ids.push_back(rc->id);
    return ids;
}

// Fixture that pairs a combination with the host-side functions that save and price it.
class DemoCatalogTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order: host, then exe, then k. host's table therefore
    // exists before exe is built, and exe exists before k takes its address. Reordering the fields
    // would hand an unbuilt object to the next one.
    DemoCatalogTest() : exe(s_catalog, host.Table()), k(*s_catalog, &exe) {}

    // Builds and checks a kind 1 combination that uses the same range-colour for inserts and
    // frame. frameExtras goes to segment 0, for instance LabelField for a frame with a label
    // field.
    void combination(std::uint32_t rangeColour, std::uint32_t orientation, const std::vector<Insert> &inserts,
                     std::uint32_t frameExtras = 0)
    {
        k.SetKind(1);
        k.SetOrientation(orientation);
        k.SetInsertCount(std::uint32_t(inserts.size()));
        k.SetInsertRangeColour(rangeColour);
        k.SetFrameRangeColour(rangeColour);
        k.Segment(0).extras = frameExtras;
        for (std::size_t i = 0; i < inserts.size(); ++i) {
            k.Segment(int(i) + 1).deviceId = inserts[i].device;
            k.Segment(int(i) + 1).extras = inserts[i].extras;
            k.Segment(int(i) + 1).options = inserts[i].options;
        }
        k.Check();
    }
    // Kind 2 needs only segment 1's device. No frame range-colour is set.
    void completeDevice(std::uint32_t rangeColour, std::uint32_t orientation, std::uint32_t device)
    {
        k.SetKind(2);
        k.SetOrientation(orientation);
        k.SetInsertRangeColour(rangeColour);
        k.Segment(1).deviceId = device;
        k.Check();
    }
    // The stored position's body; a refresh against the catalog rebuilds the same bytes.
    PositionBody saved()
    {
        // SaveKombination is expected to return 1 and RebuildPosition 0. Comparing the rebuilt
        // bytes with the saved ones shows that a refresh against the same catalog changes nothing.
        CMemStream out;
        EXPECT_EQ(exe.SaveKombination(k, 1.0, false, &out, false, QString()), 1);
        CMemStream refreshed;
        EXPECT_EQ(exe.RebuildPosition(0, out.GetData(), std::uint32_t(out.GetLength()), refreshed), 0);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(refreshed.GetData()), qsizetype(refreshed.GetLength())),
                  QByteArray(reinterpret_cast<const char *>(out.GetData()), qsizetype(out.GetLength())));
        // The body is read from the original save, which the comparison above shows to be
        // identical to the rebuilt one.
        PositionBody body;
        EXPECT_EQ(ReadPositionContainer(out, nullptr, &body, nullptr, nullptr), 1);
        return body;
    }

    FakeHost host;
    varnex::CExeFunctions exe;
    CKombination k;
    // Outputs of BuildTexts; each call overwrites them.
    double price = 0;
    QList<PositionText> texts;
    QList<PositionUnit> parts;
};

}  // namespace

TEST_F(DemoCatalogTest, Loads)
{
    ASSERT_TRUE(s_catalog->IsLoaded());
    const CProductsFile &file = s_catalog->ProductsFile();
    // Two programmes with three colours each, listed Linea first, then Quadra.
    ASSERT_EQ(file.Programmes().size(), 2u);
    EXPECT_EQ(offeredRangeColours(), (std::vector<std::uint32_t>{LineaWhite, LineaAnthracite, LineaAlu, QuadraWhite,
                                                                QuadraBlack, QuadraSteel}));
    EXPECT_NE(file.FindRangeColour(301), nullptr);  // the withdrawn programme
    EXPECT_EQ(s_catalog->FindArticle(QStringLiteral("LX 9999")), nullptr);  // price "-"
    // Article lookup ignores case: the lower-case number is found, and the upper-case number
    // yields its list price.
    ASSERT_NE(s_catalog->FindArticle(QStringLiteral("ln 1101 an")), nullptr);
    EXPECT_DOUBLE_EQ(s_catalog->FindArticle(QStringLiteral("LN 1101 AN"))->listPrice, 4.25);
    // The producer name set here is the one every priced part must carry in the typical
    // combination test.
    EXPECT_EQ(s_catalog->GetSetting(QStringLiteral("%producer")), u"LUMENTRA");
    EXPECT_FALSE(s_catalog->StructureRoot().Children().empty());
    EXPECT_FALSE(file.DeviceStructure().empty());
    // Both modes of the device dialog: every colour offers inserts; all but
    // stainless steel offer complete devices.
    for (std::uint32_t id : offeredRangeColours())
        EXPECT_EQ(file.FindRangeColour(id)->offers, id == QuadraSteel ? 1u : 3u) << id;
    // The producer's discount groups, as the installation's price settings list them.
    EXPECT_EQ(s_catalog->DiscountPairs(),
              QStringList({"LUMENTRA;10", "LUMENTRA;60", "LUMENTRA;50", "LUMENTRA;40", "LUMENTRA;20", "LUMENTRA;30"}));
}

// Heading keys are matched across the two files. A wrong decoding on either side would leave the
// heading text unfound and the position texts garbled.
TEST_F(DemoCatalogTest, UmlautsPassThroughBothEncodings)
{
    // The tables are UTF-8; the catalog file's strings are Windows-1252.
    const QString folder = testing_support::binaryPath(QStringLiteral("catalog/demo/"));
    // readFile returns raw bytes, so the contains checks see each encoding as stored, not as
    // decoded.
    const QByteArray table = testing_support::readFile(folder + QStringLiteral("Data/devicestructure.csv"));
    const QByteArray products = testing_support::readFile(folder + QStringLiteral("products.dat"));
    EXPECT_TRUE(table.contains("KOMPLETTGER\xC3\x84TE;Komplettger\xC3\xA4te Aufputz"));
    EXPECT_TRUE(products.contains("KOMPLETTGER\xC4TE"));
    // (The key alone: picture data may hold any two bytes.)
    EXPECT_FALSE(products.contains("KOMPLETTGER\xC3\x84TE"));

    // A heading key from the catalog file finds its text in the table.
    QStringList headings;
    // Entries with position 0 are headings. The others carry a device position, which the coverage
    // test further down reads.
    for (const CatalogStructureEntry &e : s_catalog->ProductsFile().DeviceStructure())
        if (e.position == 0)
            headings.append(s_catalog->GetCatalogTextByKey(e.text, CatalogTextDeviceStructure));
    EXPECT_TRUE(headings.contains(u"Komplettger\u00E4te Aufputz")) << headings.join(u'|').toStdString();

    // Texts from every table reach the stored position.
    combination(QuadraWhite, Vert, {{Push, 0, {SymbolDoor}}});
    // Mode 0 is expected to return 1. texts and parts hold only what this call built.
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    EXPECT_EQ(texts[0].Texts[3], u"polarwei\u00DF");                 // selection colours
    EXPECT_EQ(texts[2].Texts[0], u"1) Taster (LX 1031, QD 2113 PW)");
    EXPECT_EQ(texts[3].Texts[0], u"   Symbol T\u00FCr");             // options
    // Part descriptions in order: the frame first, then the insert's articles.
    QStringList descriptions;
    for (const PositionUnit &p : parts)
        descriptions.append(p.Description);
    EXPECT_EQ(descriptions, QStringList({QStringLiteral("Rahmen 1-fach Quadra, polarwei\u00DF"),  // articles
                                         QStringLiteral("Taster-Einsatz Schlie\u00DFer 10 A"),
                                         QStringLiteral("Tastwippe Symbol T\u00FCr Quadra, polarwei\u00DF")}));
    // The regulator demands a frame of its own. Its device line and its information line are
    // checked.
    combination(LineaWhite, Vert, {{Regulator}});
    ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
    EXPECT_EQ(texts[1].Texts[0], u"Rahmen 1-fach f\u00FCr Regler senkrecht (LN 1870 WS)");  // devices
    EXPECT_EQ(texts[3].Texts[0], u"   Neutralleiter erforderlich");                      // informations
}

namespace {

// One room's combination, checked in every offered range-colour that takes its devices.
struct Typical
{
    const char *name;
    int kind;
    std::uint32_t orientation;
    std::vector<Insert> inserts;
    std::uint32_t frame;        // the frame device the combination takes (0: complete device)
    std::uint32_t frameExtras;
    std::vector<std::uint32_t> rangeColours;  // where its devices are offered
};

// All six offered colours, in catalog order.
const std::vector<std::uint32_t> kEveryColour = {LineaWhite, LineaAnthracite, LineaAlu,
                                                 QuadraWhite, QuadraBlack, QuadraSteel};
// Every colour except QuadraSteel, whose offers value of 1 lacks complete devices.
const std::vector<std::uint32_t> kCompleteDeviceColours = {LineaWhite, LineaAnthracite, LineaAlu,
                                                           QuadraWhite, QuadraBlack};

// Each row lists its inserts gang by gang. An empty Insert {} stands for a gang with device 0,
// which offers() skips. frame is the device Check is expected to choose for segment 0.
const Typical kTypical[] = {
    {"bathroom two sockets IP44", 1, Vert, {{SocketIP44}, {SocketIP44}}, 10000022, 0, kEveryColour},
    {"bathroom switch lit and socket IP44", 1, Vert, {{Switch, Lit}, {SocketIP44}}, 10000012, 0, kEveryColour},
    {"bathroom socket IP44 alone", 1, Vert, {{SocketIP44}}, 10000011, 0, kEveryColour},
    {"bathroom shaver corner", 1, Horz, {{Switch}, {SocketIP44}, {SocketIP44}}, 10000023, 0, kEveryColour},
    {"terrace four gangs one IP44", 1, Horz, {{Shutter}, {Socket, 0, {NoPrint}}, {Socket, 0, {NoPrint}}, {SocketIP44}},
     10000014, 0, kEveryColour},
    {"terrace five gangs one IP44", 1, Horz,
     {{Switch}, {Shutter}, {Socket, 0, {NoPrint}}, {Socket, 0, {NoPrint}}, {SocketIP44}}, 10000015, 0, kEveryColour},
    {"wet room five gangs all IP44", 1, Horz,
     {{SocketIP44}, {SocketIP44}, {SocketIP44}, {SocketIP44}, {SocketIP44}}, 10000055, 0, kEveryColour},
    {"hall changeover and intermediate", 1, Vert, {{TwoWay, Lit}, {Intermediate, Lit}, {Socket, 0, {NoPrint}}},
     10000003, 0, kEveryColour},
    {"hall intermediate alone", 1, Vert, {{Intermediate}}, 10000001, 0, kEveryColour},
    {"living room five sockets", 1, Horz,
     {{Socket, 0, {NoPrint}}, {Socket, 0, {NoPrint}}, {Socket, 0, {NoPrint}}, {Socket, 0, {NoPrint}}, {Socket, 0, {NoPrint}}},
     10000005, 0, kEveryColour},
    {"living room double socket in five gangs", 1, Horz,
     {{DoubleSocket}, {}, {Socket, 0, {NoPrint}}, {Antenna, 0, {EndOutlet}}, {Data, 0, {Cat6A}}}, 10000005, 0,
     kEveryColour},
    {"living room dimmer and series switch", 1, Vert,
     {{Dimmer, 0, {LedLamps, KnobWithLight, TrailingEdge}}, {Series}}, 10000002, 0, kEveryColour},
    {"living room shutter", 1, Vert, {{Shutter}}, 10000001, 0, kEveryColour},
    {"office data outlets", 1, Horz,
     {{Data, 0, {Cat6}}, {Data, 0, {Cat6A}}, {Socket, 0, {PrintEdv}}, {Socket, 0, {PrintEdv}}}, 10000004, 0,
     kEveryColour},
    {"office phone and data", 1, Horz, {{Phone}, {Data, 0, {Cat6A}}}, 10000002, 0, kEveryColour},
    {"kitchen usb", 1, Horz, {{SocketUsb}, {Socket, 0, {NoPrint}}, {Socket, 0, {NoPrint}}}, 10000003, 0, kEveryColour},
    {"bedroom switch and usb", 1, Vert, {{Switch, 2}, {Usb}}, 10000002, 0, kEveryColour},
    {"staircase motion detector", 1, Vert, {{Motion, 0, {Height110}}}, 10000001, 0, kEveryColour},
    {"entrance motion detector and bell", 1, Vert, {{Motion, 0, {Height220}}, {Push, 0, {NoSymbol}}, {Push, 0, {SymbolLight}}},
     10000003, 0, kEveryColour},
    {"three gangs with a blank cover", 1, Vert, {{Switch}, {Socket, 0, {NoPrint}}, {Blank}}, 10000003, 0, kEveryColour},
    {"frame with label field", 1, Vert, {{Switch}, {Push, 0, {SymbolDoor}}}, 10000002, LabelField, kEveryColour},
    {"label field on five gangs", 1, Horz,
     {{Switch}, {TwoWay}, {Series}, {Socket, 0, {NoPrint}}, {Blank}}, 10000005, LabelField, kEveryColour},
    {"regulator", 1, Vert, {{Regulator}}, 20000003, 0, kEveryColour},
    {"switch and socket with its own frame", 1, Vert, {{SwitchSocketWithFrame}, {}}, 20009999, 0,
     {LineaWhite, LineaAnthracite, LineaAlu}},
    {"cellar switch", 2, Vert, {{WetSwitch}}, 0, 0, kCompleteDeviceColours},
    {"cellar socket", 2, Vert, {{WetSocket}}, 0, 0, kCompleteDeviceColours},
    {"garage double socket", 2, Horz, {{WetDoubleSocket}}, 0, 0, kCompleteDeviceColours},
    {"outdoor motion detector", 2, Vert, {{OutdoorMotion}}, 0, 0, kCompleteDeviceColours},
};

// Adds the rule that decides in which range-colours a row is tested.
class TypicalCombination : public DemoCatalogTest, public ::testing::WithParamInterface<Typical>
{
protected:
    // A row is offered in a range-colour when every non-empty insert has at least one variant in
    // that colour's device list. A complete device also needs bit 2 of offers: for WetSocket in
    // QuadraSteel, offers is 1 and 1 & 2 is 0, so the row is skipped there.
    bool offers(std::uint32_t rangeColour, const Typical &t)
    {
        CProductsFile &file = s_catalog->ProductsFile();
        const std::uint32_t devices = file.FindRangeColour(rangeColour)->deviceListOffset;
        for (const Insert &i : t.inserts)
            if (i.device != 0 && file.FindDeviceVariants(devices, i.device) == 0)
                return false;
        return t.kind == 1 || (file.FindRangeColour(rangeColour)->offers & 2) != 0;
    }
};

}  // namespace

// Tests the row in each colour that offers() accepts, then compares the colours actually used with
// the row's list. A device newly offered or withdrawn in some colour therefore fails the test.
TEST_P(TypicalCombination, IsCompleteAndPricedWhereverItsDevicesAreOffered)
{
    const Typical &t = GetParam();
    std::vector<std::uint32_t> offeredIn;
    for (std::uint32_t rc : offeredRangeColours()) {
        if (!offers(rc, t))
            continue;
        offeredIn.push_back(rc);
        SCOPED_TRACE(rc);
        if (t.kind == 1) {
            combination(rc, t.orientation, t.inserts, t.frameExtras);
            // The frame device Check chose must be the row's.
            EXPECT_EQ(k.Segment(0).deviceId, t.frame);
        } else {
            completeDevice(rc, t.orientation, t.inserts[0].device);
        }
        // No error, no gap and no pending change.
        EXPECT_EQ(k.Flags(), 0u);

        const PositionBody body = saved();
        // State 1 marks a complete, unchanged combination. The limits test below shows 2 for
        // errors and 4 for gaps or pending changes.
        EXPECT_EQ(body.State, 1u);
        // Mode 0 prices with list prices.
        ASSERT_EQ(k.BuildTexts(0, price, texts, parts), 1);
        ASSERT_FALSE(parts.isEmpty());
        double sum = 0;
        for (const PositionUnit &p : parts) {
            // Each part must be a catalog article and carry that article's positive list price,
            // the catalog's producer, and a discount group the catalog lists.
            const CatalogArticle *a = s_catalog->FindArticle(p.RefNr);
            ASSERT_NE(a, nullptr) << p.RefNr.toStdString();
            EXPECT_GT(p.ListPrice, 0.0);
            EXPECT_EQ(p.ListPrice, a->listPrice);
            EXPECT_EQ(p.Producer, u"LUMENTRA");
            EXPECT_TRUE(s_catalog->DiscountPairs().contains(QStringLiteral("LUMENTRA;") + p.PriceGroup)) << p.PriceGroup.toStdString();
            sum += p.ListPrice * p.Quantity;
        }
        // Both the price BuildTexts reports and the price stored in the saved body equal the sum
        // of list price times quantity, within rounding.
        EXPECT_NEAR(price, sum, 1e-9);
        EXPECT_NEAR(body.Price, sum, 1e-9);
        // Mode 1 prices with the host's purchase prices, which here are the list prices times
        // host.factor.
        ASSERT_EQ(k.BuildTexts(1, price, texts, parts), 1);
        EXPECT_NEAR(price, sum * host.factor, 1e-9);  // the host's purchase prices
    }
    EXPECT_EQ(offeredIn, t.rangeColours);
}

// Every device position in the device structure must occur in some row of kTypical, and no row may
// name a device the structure lacks.
TEST_F(DemoCatalogTest, EveryInsertAndCompleteDeviceHasATypicalCombination)
{
    std::set<std::uint32_t> typical;
    for (const Typical &t : kTypical)
        for (const Insert &i : t.inserts)
            if (i.device != 0)
                typical.insert(i.device);
    std::set<std::uint32_t> devices;
    // Only entries with a position are devices; headings have position 0.
    for (const CatalogStructureEntry &e : s_catalog->ProductsFile().DeviceStructure())
        if (e.position != 0)
            devices.insert(s_catalog->ProductsFile().ReadDeviceId(e.position));
    EXPECT_EQ(typical, devices);
}

// Row names become test names, with every character that is not alphanumeric replaced by '_'.
INSTANTIATE_TEST_SUITE_P(Flat, TypicalCombination, ::testing::ValuesIn(kTypical),
                         [](const ::testing::TestParamInfo<Typical> &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Each block sets up one limit and checks how it shows: as flags, segment states, change codes, or
// the state of the saved position.
TEST_F(DemoCatalogTest, TheCatalogsLimitsShowAsErrorsAndGaps)
{
    // A 3-gang frame with an unused gang is incomplete; a blank cover completes it.
    combination(LineaWhite, Vert, {{Switch}, {Socket, 0, {NoPrint}}, {}});
    // KombinationEmpty alone gives saved state 4.
    EXPECT_EQ(k.Flags(), std::uint32_t(KombinationEmpty));
    EXPECT_EQ(saved().State, 4u);

    // The regulator takes a frame of its own, vertically only.
    combination(QuadraBlack, Vert, {{Regulator}, {Switch}});
    EXPECT_EQ(k.Segment(0).state, int(SegmentError));
    EXPECT_EQ(saved().State, 2u);
    // Lying, the regulator has no variant.
    combination(QuadraBlack, Horz, {{Regulator}});
    EXPECT_EQ(k.Segment(1).change, int(ChangeNoVariant));

    // Sealed frames have no label field.
    combination(LineaAlu, Vert, {{SocketIP44}}, LabelField);
    EXPECT_EQ(k.Segment(0).deviceId, 10000011u);
    EXPECT_EQ(k.Segment(0).change, int(ChangeNoVariant));

    // The switch and socket with its own frame belongs to Linea, and fills two gangs exactly.
    combination(QuadraWhite, Vert, {{SwitchSocketWithFrame}, {}});
    EXPECT_EQ(k.Segment(1).change, int(ChangeNotAvailable));
    combination(LineaWhite, Vert, {{SwitchSocketWithFrame}, {}, {Switch}});
    EXPECT_EQ(k.Segment(1).state, int(SegmentError));

    // Stainless steel has no complete devices.
    completeDevice(QuadraSteel, Vert, WetSocket);
    EXPECT_EQ(saved().State, 2u);

    // The dimmer sets its own option until the change is acknowledged.
    combination(LineaAnthracite, Vert, {{Dimmer, 0, {LedLamps}}});
    EXPECT_EQ(k.Flags(), std::uint32_t(KombinationChanged));
    EXPECT_EQ(saved().State, 4u);
    k.AckChanges();
    k.Check();
    EXPECT_EQ(k.Flags(), 0u);
    EXPECT_EQ(saved().State, 1u);
    EXPECT_EQ(k.Segment(1).options, (std::vector<std::uint32_t>{LedLamps, TrailingEdge, 511}));
}

namespace {

// A decoded picture. bitmap holds 40 bytes ahead of the pixel rows, three bytes per pixel, with
// the bottom row first.
struct Picture
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> bitmap;

    // Blue, green and red of a pixel counted from the top left.
    std::array<int, 3> pixel(int x, int y) const
    {
        // Rows are padded to a multiple of four bytes: width 64 gives 192 bytes, and width 5 gives
        // 15 rounded up to 16.
        const std::size_t row = (std::size_t(width) * 3 + 3) / 4 * 4;
        // Rows are stored bottom up, so y counts from the last row: y 24 in a 64-high picture
        // reads stored row 39.
        const std::uint8_t *p = bitmap.data() + 40 + row * std::size_t(height - 1 - y) + std::size_t(x) * 3;
        return {p[0], p[1], p[2]};
    }
};

// Reads the picture stored at offset in the catalog file and decodes it. If the decoder rejects
// the header, it returns an empty Picture with width 0, which the callers' width assertions catch.
Picture decode(std::uint32_t offset)
{
    QByteArray jpeg;
    EXPECT_EQ(s_catalog->ProductsFile().ReadPicture(offset, &jpeg), 1);
    Picture picture;
    CJpegDecoder decoder;
    // header receives the length of the header part, so Decode starts at the image data that
    // follows it.
    std::size_t header = 0;
    const auto *data = reinterpret_cast<const std::uint8_t *>(jpeg.constData());
    if (!decoder.ReadHeader(data, std::size_t(jpeg.size()), picture.width, picture.height, header))
        return {};
    // The buffer size comes from the decoder for these dimensions.
    picture.bitmap.resize(CJpegDecoder::BitmapSize(picture.width, picture.height));
    EXPECT_TRUE(decoder.Decode(data + header, picture.bitmap.data(), picture.bitmap.size()));
    return picture;
}

// True when blue, green and red each differ by at most tolerance. For example, (200,200,200) and
// (206,195,200) are near; (200,200,207) is not.
bool near(const std::array<int, 3> &a, const std::array<int, 3> &b, int tolerance = 6)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

}  // namespace

// For every offered colour, each frame pair must keep the colour's insert and show one consistent
// colour per frame range-colour.
TEST_F(DemoCatalogTest, EveryFrameColourHasItsPicture)
{
    // A point on the frame (left of the insert) and one on the insert.
    const int frameX = 8, insertX = 32, y = 24;
    std::map<std::uint32_t, std::array<int, 3>> frameColour;
    std::map<std::uint32_t, std::array<int, 3>> insertColour;
    for (std::uint32_t id : offeredRangeColours()) {
        SCOPED_TRACE(id);
        const CatalogRangeColour *rc = s_catalog->ProductsFile().FindRangeColour(id);
        // The range-colour's own picture fixes the insert colour that every frame pair of that
        // colour must show.
        const Picture own = decode(rc->pictureOffset);
        ASSERT_EQ(own.width, 64);
        insertColour[id] = own.pixel(insertX, y);
        ASSERT_FALSE(rc->framePairs.empty());
        for (const CatalogFramePair &pair : rc->framePairs) {
            const Picture p = decode(pair.pictureOffset);
            ASSERT_EQ(p.width, 64);
            ASSERT_EQ(p.height, 64);
            EXPECT_TRUE(near(p.pixel(insertX, y), insertColour[id]));
            // emplace keeps the first colour seen for a frame range-colour, so later pictures of
            // the same frame colour are compared with that first one.
            const auto known = frameColour.emplace(pair.frameRangeColourId, p.pixel(frameX, y));
            EXPECT_TRUE(near(p.pixel(frameX, y), known.first->second));
        }
    }
    // Frames of the same colour look alike whatever the insert; different colours differ.
    ASSERT_EQ(frameColour.size(), 6u);
    for (auto a = frameColour.begin(); a != frameColour.end(); ++a)
        for (auto b = std::next(a); b != frameColour.end(); ++b)
            EXPECT_FALSE(near(a->second, b->second)) << a->first << " and " << b->first;
    // Index 1 is green in the blue-green-red order of pixel(). White frames must be bright,
    // anthracite and black dark.
    EXPECT_GT(frameColour[LineaWhite][1], 220);
    EXPECT_LT(frameColour[LineaAnthracite][1], 90);
    EXPECT_LT(frameColour[QuadraBlack][1], 50);
}

// Builds every frame each colour can take: 1 to 5 gangs, both orientations, with and without a
// label field.
TEST_F(DemoCatalogTest, EveryFrameArticleHasItsPictureUprightAndLying)
{
    for (std::uint32_t id : offeredRangeColours()) {
        SCOPED_TRACE(id);
        std::set<std::uint32_t> pictures;
        // 5 gang counts × 2 orientations × 2 label choices give 20 combinations. A 1-gang frame
        // shares one picture upright and lying, both with and without a label field, which leaves
        // 18 distinct offsets.
        for (std::uint32_t gangs = 1; gangs <= 5; ++gangs) {
            for (std::uint32_t orientation : {Vert, Horz}) {
                for (std::uint32_t label : {0u, std::uint32_t(LabelField)}) {
                    // A vector of empty inserts with device 0 is enough, since only the frame
                    // picture is asked for.
                    combination(id, orientation, std::vector<Insert>(gangs), label);
                    const std::uint32_t offset = k.FramePicture();
                    ASSERT_NE(offset, 0u) << gangs << " " << orientation << " " << label;
                    pictures.insert(offset);
                    // 64 pixels across, 16 + 48 per gang long.
                    const Picture p = decode(offset);
                    // For example, 3 gangs give 16 + 144 = 160 pixels: the height when upright,
                    // the width when lying.
                    const int length = 16 + 48 * int(gangs);
                    EXPECT_EQ(p.width, orientation == Vert ? 64 : length);
                    EXPECT_EQ(p.height, orientation == Vert ? length : 64);
                }
            }
        }
        // A one-gang frame looks the same upright and lying.
        EXPECT_EQ(pictures.size(), 18u);
        // The sealed frame of two IP44 sockets has a picture of its own too.
        combination(id, Horz, {{SocketIP44}, {SocketIP44}});
        EXPECT_EQ(pictures.count(k.FramePicture()), 0u);
        EXPECT_NE(k.FramePicture(), 0u);
    }
    // Without a frame of its own a combination has no frame picture.
    combination(LineaWhite, Vert, {{Switch}});
    // Check runs again after SetWithFrame, so the frame choice reflects the change.
    k.SetWithFrame(false);
    k.Check();
    EXPECT_EQ(k.FramePicture(), 0u);
    completeDevice(LineaWhite, Vert, WetSwitch);
    EXPECT_EQ(k.FramePicture(), 0u);
}
