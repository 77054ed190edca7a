#pragma once
// The reader of the product catalog "products.dat".
//
// Load keeps the programme structure, the range-colour map, the device
// structure list and the offered devices in memory; every other query seeks
// in the open file. Positions and offsets are absolute byte positions in the
// file; 0 means "none" and gives the empty answer at once, as does any
// position, offset or count that does not fit in the file. Display texts come
// from the catalog's text tables through the owning `CCatalog` (none: the keys).

#include "catalog-plugin/datafile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CCatalog;

struct CatalogFramePair
{
    std::uint32_t frameRangeColourId = 0;
    std::uint32_t pictureOffset = 0;
};

struct CatalogProgramme;

// One programme in one colour. Owned by the reader.
struct CatalogRangeColour
{
    std::uint32_t id = 0;
    std::uint32_t programmeId = 0;
    std::uint32_t offers = 0;          // bit 0 central plates (ids below 50000), bit 1 complete devices
    std::vector<CatalogFramePair> framePairs;
    CatalogProgramme *programme = nullptr;  // none for a programme that is not offered
    std::uint32_t framePairOffset = 0;
    std::uint32_t deviceListOffset = 0;
    std::uint32_t pictureOffset = 0;
};

// An offered programme with its range-colours in file order. Owned by the reader.
struct CatalogProgramme
{
    std::uint32_t id = 0;
    std::vector<CatalogRangeColour *> rangeColours;
};

struct CatalogStructureEntry
{
    std::uint32_t position = 0;        // device record position; 0 for a heading
    int depth = 0;
    QString text;                      // the heading's text key, untranslated
};

struct CatalogVariant
{
    std::uint32_t key = 0;             // orientation bits 30/31 and extras bits 0-29
    std::uint32_t dataOffset = 0;
};

struct CatalogGroupOption
{
    std::uint32_t optionPosition = 0;  // option entry position
    std::uint32_t dataOffset = 0;      // variant data that choosing the option selects; 0 none
};

struct CatalogExtra
{
    std::uint32_t mask = 0;
    QString text;
};

// What one variant (or one option's data) consists of.
struct CatalogVariantData
{
    std::vector<std::uint32_t> parts;               // part reference positions
    std::vector<std::uint32_t> propertyGroups;      // property group offsets
    std::vector<std::uint32_t> informations;        // information record positions
    std::vector<std::uint32_t> secondInformations;
    std::vector<std::uint32_t> automaticOptions;    // option entry positions
    std::uint32_t covers = 1;
    std::uint32_t frameRequired = 0;
    std::uint32_t frameOffset = 0;
    std::uint32_t picture = 0;                      // offset of the variant's own picture (type 8), 0 none
};

class CProductsFile : public CDataFile
{
public:
    static constexpr std::uint32_t kVertical = 0x40000000u;
    static constexpr std::uint32_t kHorizontal = 0x80000000u;
    static constexpr std::uint32_t kExtrasMask = 0x3FFFFFFFu;

    struct Header
    {
        std::int32_t versionFirst = 0;
        std::int32_t versionThird = 0;
        std::int16_t versionSecond = 0;
        std::uint8_t day = 0;
        std::uint8_t month = 0;
        std::int16_t year = 0;
        std::int32_t seconds = 0;
        std::array<std::uint32_t, 22> directory{};  // offset and count of entries 0 to 10
        std::uint32_t offset(int entry) const { return directory[std::size_t(2 * entry)]; }
        std::uint32_t count(int entry) const { return directory[std::size_t(2 * entry + 1)]; }
    };

    // `catalog` (not owned, may be null) answers texts and articles.
    explicit CProductsFile(const CCatalog *catalog = nullptr);
    ~CProductsFile() override;

    // False when the file cannot be opened, is not a catalog of format
    // version 1, or its structure does not fit in the file (then everything
    // stays empty). `openResult` receives `CDataFile::Open`'s answer.
    bool Load(const QString &path, int *openResult = nullptr);
    bool IsLoaded() const { return m_loaded; }
    const Header &GetHeader() const { return m_header; }
    // "%d.%d.%d, %.2d.%.2d.%d %.2d:%.2d:%.2d": version, date and time (hours not wrapped).
    QString GetVersionText() const;

    const std::vector<CatalogProgramme *> &Programmes() const { return m_programmes; }
    const CatalogRangeColour *FindRangeColour(std::uint32_t id) const;
    const std::vector<CatalogStructureEntry> &DeviceStructure() const { return m_deviceStructure; }
    const std::vector<std::uint32_t> &OfferedDevices() const { return m_offeredDevices; }

    bool GetProgrammeName(std::uint32_t programmeId, QString *out) const;
    int FindProgrammeIndex(std::uint32_t programmeId) const;
    bool GetRangeColourTexts(std::uint32_t rangeColourId, QString *programme, QString *colour) const;

    bool ReadOfferedDevices(std::uint32_t deviceListOffset, std::uint32_t orientationMask,
                            std::map<std::uint32_t, std::uint32_t> *out);
    bool HasDevice(std::uint32_t deviceListOffset, std::uint32_t devicePosition);
    bool ReadVariantList(std::uint32_t variantListOffset, std::uint32_t orientationMask,
                         std::vector<CatalogVariant> *out, std::uint32_t *extras = nullptr);
    std::uint32_t ReadDeviceId(std::uint32_t devicePosition);
    std::uint32_t FindDevice(std::uint32_t deviceId);
    bool ReadExtras(std::uint32_t devicePosition, std::vector<CatalogExtra> *out);
    bool GetExtraTexts(std::uint32_t deviceId, std::uint32_t extras, QStringList *out);
    bool ReadPropertyGroupAt(int index, std::uint32_t variantDataOffset, std::vector<CatalogGroupOption> *out);
    bool ReadPropertyGroup(std::uint32_t groupOffset, std::vector<CatalogGroupOption> *out);
    bool ReadOptionText(std::uint32_t optionPosition, std::uint32_t *id, QString *text);
    bool GetInfoText(std::uint32_t informationPosition, QString *out);
    std::uint32_t FindDeviceVariants(std::uint32_t deviceListOffset, std::uint32_t deviceId);
    std::uint32_t FindVariant(std::uint32_t variantListOffset, std::uint32_t extras, std::uint32_t orientationMask);
    bool ReadVariantData(std::uint32_t variantDataOffset, CatalogVariantData *out);
    bool PartsValid(const std::vector<std::uint32_t> &parts);
    bool ReadPartArticleNumber(std::uint32_t partPosition, QString *out);
    std::uint32_t FindOption(std::uint32_t optionId);
    bool GetDeviceText(std::uint32_t deviceId, QString *out);
    bool ReadCombinationPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>> *out);
    // The JPEG bytes of a picture blob; false (and empty) when it does not fit.
    bool ReadPicture(std::uint32_t pictureOffset, QByteArray *out);

private:
    void Clear();
    bool LoadStructure();
    // Reads `count` pairs of 32-bit words at `offset` behind a 32-bit count.
    bool ReadPairList(std::uint32_t offset, std::vector<std::pair<std::uint32_t, std::uint32_t>> *out);
    std::uint32_t FindInTable(int entry, std::uint32_t recordSize, std::uint32_t key);
    QString Text(int category, const QString &key) const;

    const CCatalog *m_catalog;
    bool m_loaded = false;
    Header m_header;
    std::vector<std::unique_ptr<CatalogProgramme>> m_programmeStore;
    std::vector<std::unique_ptr<CatalogRangeColour>> m_rangeColourStore;
    std::vector<CatalogProgramme *> m_programmes;
    std::unordered_map<std::uint32_t, CatalogRangeColour *> m_rangeColours;
    std::vector<CatalogStructureEntry> m_deviceStructure;
    std::vector<std::uint32_t> m_offeredDevices;
};
