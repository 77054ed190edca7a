#pragma once
// What the catalog builder writes: the structure of "products.dat" and the
// content of the catalog's CSV tables, in the builder's own terms.
//
// Records refer to each other by id (devices, options, information ids) or
// by article number (parts); the writer lays them out and turns the ids into
// the file's positions and offsets. The description is filled either from
// the readable JSON form (descriptionreader.h) or directly by tests.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace catalogbuilder {

constexpr std::uint32_t kVertical = 0x40000000u;
constexpr std::uint32_t kHorizontal = 0x80000000u;

// One typed entry of a variant's data (and of a property option's data).
struct Entry
{
    enum Type : std::uint8_t {
        Part = 0,
        PropertyGroup = 1,
        Information = 2,
        AutomaticOption = 3,
        Covers = 4,
        SecondInformation = 5,
        DemandedFrame = 6,
        FrameOffset = 7,
        Picture = 8,                  // the variant's own picture (a frame article's)
    };
    struct GroupOption
    {
        int optionId = 0;
        bool hasData = true;          // false: the option selects no data (offset 0)
        std::vector<Entry> data;
    };

    Type type = Part;
    QString article;                  // Part: the article number
    int id = 0;                       // Information / SecondInformation: information id; AutomaticOption: option id
    std::uint32_t value = 0;          // Covers, DemandedFrame, FrameOffset; any type with `raw`
    std::vector<GroupOption> group;   // PropertyGroup
    QByteArray picture;               // Picture: JPEG bytes
    bool raw = false;                 // write `value` as it stands (tests of damaged data)

    static Entry part(const QString &article) { Entry e; e.type = Part; e.article = article; return e; }
    static Entry info(int id) { Entry e; e.type = Information; e.id = id; return e; }
    static Entry secondInfo(int id) { Entry e; e.type = SecondInformation; e.id = id; return e; }
    static Entry automaticOption(int optionId) { Entry e; e.type = AutomaticOption; e.id = optionId; return e; }
    static Entry covers(std::uint32_t n) { Entry e; e.type = Covers; e.value = n; return e; }
    static Entry demandedFrame(std::uint32_t id) { Entry e; e.type = DemandedFrame; e.value = id; return e; }
    static Entry frameOffset(std::uint32_t n) { Entry e; e.type = FrameOffset; e.value = n; return e; }
    static Entry framePicture(const QByteArray &jpeg) { Entry e; e.type = Picture; e.picture = jpeg; return e; }
    static Entry propertyGroup(std::vector<GroupOption> options)
    {
        Entry e;
        e.type = PropertyGroup;
        e.group = std::move(options);
        return e;
    }
};

struct Variant
{
    std::uint32_t key = kVertical;    // orientation bits 30/31 plus extras bits 0-29
    std::vector<Entry> entries;
};

struct DeviceOffer
{
    int deviceId = 0;
    std::vector<Variant> variants;
};

struct FramePair
{
    int frameRangeColourId = 0;
    QByteArray picture;               // JPEG bytes; empty: offset 0
};

struct RangeColour
{
    int id = 0;
    QString storedName;
    std::uint32_t offers = 3;         // bit 0 central plates, bit 1 complete devices
    bool hasFramePairs = true;
    std::vector<FramePair> framePairs;
    bool hasDeviceList = true;
    std::vector<DeviceOffer> devices;
    QByteArray picture;
};

struct Programme
{
    int id = 0;
    bool offered = true;
    QString printName;                // stored in the file, read and dropped by the plug-in
    QString selectionName;
    bool hasRangeColours = true;
    std::vector<RangeColour> rangeColours;
};

struct Extra
{
    std::uint32_t mask = 0;
    QString key;                      // key of the extra's text (category 10)
};

struct Device
{
    int id = 0;
    QString storedName;
    bool hasExtrasList = false;
    std::vector<Extra> extras;
};

struct Option
{
    int id = 0;
    QString storedName;
};

struct Information
{
    int id = 0;
    QString storedName;
};

struct StructureEntry
{
    int deviceId = 0;                 // device structure: 0 for a heading; component structure: the value
    int depth = 0;
    QString key;
};

struct Article
{
    QString artno;
    QString description;
    QString ean;
    QString listPrice;                // as written in the table, e.g. "12,50"
    QString priceGroup;
    QString producer;
    QString rangeColour;
};

struct StructureRow
{
    QString artno;
    QString path;                     // "A|B|=" as written
};

// The eleven text categories of the catalog's tables, key -> text.
enum TextCategory {
    TextDeviceStructure = 0,
    TextComponentStructure = 1,
    TextInformation = 2,
    TextOption = 3,
    TextUnitColour = 4,
    TextSelectionColour = 5,
    TextProgrammePrint = 6,
    TextProgrammeSelection = 7,
    TextDeviceFull = 8,
    TextDeviceTree = 9,
    TextExtra = 10,
    TextCategoryCount = 11,
};

struct CatalogDescription
{
    // Header.
    QByteArray signature = QByteArrayLiteral("QZWKVARNEXDBFABR");
    std::int32_t formatVersion = 1;
    std::int32_t versionFirst = 1;
    std::int16_t versionSecond = 0;
    std::int32_t versionThird = 0;
    std::uint8_t day = 1;
    std::uint8_t month = 1;
    std::int16_t year = 2024;
    std::int32_t seconds = 0;

    std::vector<Programme> programmes;
    std::vector<Device> devices;
    std::vector<Option> options;
    std::vector<Information> informations;   // referenced ones are added automatically
    std::vector<StructureEntry> deviceStructure;
    std::vector<StructureEntry> componentStructure;
    std::vector<std::pair<int, int>> combinationPairs;

    // The CSV side.
    QString languageSign = QStringLiteral("de");
    std::vector<std::pair<QString, QString>> settings;  // "%producer" -> "..."
    std::array<std::map<QString, QString>, TextCategoryCount> texts;
    std::vector<Article> articles;
    std::vector<StructureRow> structure;
};

}  // namespace catalogbuilder
