/*
 * Reads the binary products catalog on top of CDataFile, which is constructed with the identifying
 * byte string and format version 1 that Open is given. Load reads a header at byte 24 that holds a
 * directory of offset/count pairs. From it Load builds the programme and range-colour objects,
 * their frame pairs, the offered device list and the device structure; any failed read makes Clear
 * empty everything again. Every other query seeks in the still-open file, so all queries share one
 * file position. Words are little-endian 32-bit values decoded by dword, and display texts are
 * looked up in the catalog by an id's decimal form.
 */
#include "catalog-plugin/productsfile.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/stringformat.h"

#include <algorithm>

namespace {

// These are directory entry indexes. Header::offset(e) and count(e) read words 2e and 2e+1, so
// entry 10 uses the last pair of the 22 words.
constexpr int kProgrammeTable = 10;
constexpr int kDeviceStructureTable = 4;
constexpr int kDeviceTable = 5;
constexpr int kOptionTable = 6;
constexpr int kPairTable = 8;

// Builds the word from the bytes in little-endian order, whatever the host's byte order; bytes 01
// 02 00 00 give 0x201 (513).
std::uint32_t dword(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

// Text keys use the id's signed value, so 0xFFFFFFFF becomes "-1" rather than "4294967295".
QString idKey(std::uint32_t id)
{
    return QString::number(std::int32_t(id));
}

}  // namespace

CProductsFile::CProductsFile(const CCatalog *catalog)
    : CDataFile(QByteArrayLiteral("QZWKVARNEXDBFABR"), 1), m_catalog(catalog)
{
}

CProductsFile::~CProductsFile() = default;

// m_programmes and m_rangeColours point into the two stores, so all of them are cleared together
// and no pointer is left dangling.
void CProductsFile::Clear()
{
    m_loaded = false;
    m_header = Header();
    m_programmes.clear();
    m_rangeColours.clear();
    m_programmeStore.clear();
    m_rangeColourStore.clear();
    m_deviceStructure.clear();
    m_offeredDevices.clear();
}

// openResult is filled before the check, so callers can see Open's answer even on failure. Any
// answer other than 1 counts as failure.
bool CProductsFile::Load(const QString &path, int *openResult)
{
    Clear();
    const int opened = Open(path);
    if (openResult)
        *openResult = opened;
    if (opened != 1) {
        Close();
        return false;
    }
    // A structural failure discards the partly built objects and closes the file, so IsLoaded
    // stays false.
    if (!LoadStructure()) {
        Clear();
        Close();
        return false;
    }
    // The file stays open on success, because the query methods below seek in it.
    m_loaded = true;
    return true;
}

bool CProductsFile::LoadStructure()
{
    std::uint32_t first = 0, third = 0, seconds = 0;
    std::uint16_t second = 0, unused = 0, year = 0;
    std::uint8_t day = 0, month = 0;
    // The header fields run in this order: first version (32-bit), third (32-bit), second
    // (16-bit), a skipped 16-bit word, day, month, 16-bit year, then the seconds of the day. The
    // 22 directory words follow directly after.
    if (!Seek(24) || !ReadDWord(&first) || !ReadDWord(&third) || !ReadWord(&second) || !ReadWord(&unused)
        || !ReadByte(&day) || !ReadByte(&month) || !ReadWord(&year) || !ReadDWord(&seconds))
        return false;
    m_header.versionFirst = std::int32_t(first);
    m_header.versionThird = std::int32_t(third);
    m_header.versionSecond = std::int16_t(second);
    m_header.day = day;
    m_header.month = month;
    m_header.year = std::int16_t(year);
    m_header.seconds = std::int32_t(seconds);
    for (std::uint32_t &word : m_header.directory)
        if (!ReadDWord(&word))
            return false;

    // Programmes, each with its range-colour table.
    struct ProgrammeRecord { std::uint32_t id; bool offered; std::uint32_t rangeColourTable; };
    std::vector<ProgrammeRecord> programmes;
    // A zero offset or a zero count means there is no programme table; Load still succeeds with no
    // programmes.
    const std::uint32_t programmeCount = m_header.count(kProgrammeTable);
    if (m_header.offset(kProgrammeTable) != 0 && programmeCount != 0) {
        // Fits is checked before reserve, so a count that does not fit in the file fails here
        // instead of reserving memory for it.
        if (!Seek(m_header.offset(kProgrammeTable)) || !Fits(programmeCount, 17))
            return false;
        programmes.reserve(programmeCount);
        for (std::uint32_t i = 0; i < programmeCount; ++i) {
            char record[17];
            if (!Read(record, sizeof record))
                return false;
            // The two stored names (bytes 5-12) are not used: texts come from the tables.
            programmes.push_back({dword(record), record[4] != 0, dword(record + 13)});
        }
    }
    std::vector<CatalogRangeColour *> offered;
    for (const ProgrammeRecord &p : programmes) {
        CatalogProgramme *entry = nullptr;
        // A programme that is not offered gets no CatalogProgramme. Its range colours are still
        // read, so FindRangeColour finds them, but their programme pointer stays null.
        if (p.offered) {
            m_programmeStore.push_back(std::make_unique<CatalogProgramme>());
            entry = m_programmeStore.back().get();
            entry->id = p.id;
            m_programmes.push_back(entry);
        }
        if (p.rangeColourTable == 0)
            continue;
        std::uint32_t count = 0;
        // A range-colour table is a 32-bit count followed by 24-byte records: id at byte 0, frame
        // pair offset at 8, device list at 12, offers at 16 and picture at 20. Bytes 4 to 7 are
        // not read.
        if (!Seek(p.rangeColourTable) || !ReadDWord(&count) || !Fits(count, 24))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            char record[24];
            if (!Read(record, sizeof record))
                return false;
            m_rangeColourStore.push_back(std::make_unique<CatalogRangeColour>());
            CatalogRangeColour *rc = m_rangeColourStore.back().get();
            rc->id = dword(record);
            rc->programmeId = p.id;
            rc->programme = entry;
            rc->framePairOffset = dword(record + 8);
            rc->deviceListOffset = dword(record + 12);
            rc->offers = dword(record + 16);
            rc->pictureOffset = dword(record + 20);
            // A later record with the same id replaces the map's value; the
            // store keeps owning the earlier one.
            m_rangeColours[rc->id] = rc;
            if (entry) {
                entry->rangeColours.push_back(rc);
                offered.push_back(rc);
            }
        }
    }
    // Frame pairs are read for every mapped range colour, offered or not. If an id appears twice,
    // only its last record is in the map, so only that record gets its pairs.
    for (const auto &[id, rc] : m_rangeColours) {
        if (rc->framePairOffset == 0)
            continue;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        if (!ReadPairList(rc->framePairOffset, &pairs))
            return false;
        for (const auto &[frame, picture] : pairs)
            rc->framePairs.push_back({frame, picture});
    }
    // Device positions are appended without removing duplicates, so a device listed under several
    // range colours appears once per list. The variant word of each pair is dropped here.
    for (const CatalogRangeColour *rc : offered) {
        if (rc->deviceListOffset == 0)
            continue;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> devices;
        if (!ReadPairList(rc->deviceListOffset, &devices))
            return false;
        for (const auto &[device, variants] : devices)
            m_offeredDevices.push_back(device);
    }

    const std::uint32_t structureCount = m_header.count(kDeviceStructureTable);
    if (m_header.offset(kDeviceStructureTable) != 0 && structureCount != 0) {
        // Fits is given 9 bytes per entry, but each entry ends in a text of varying length. An
        // entry that still cannot be read makes Load fail.
        if (!Seek(m_header.offset(kDeviceStructureTable)) || !Fits(structureCount, 9))
            return false;
        m_deviceStructure.reserve(structureCount);
        for (std::uint32_t i = 0; i < structureCount; ++i) {
            CatalogStructureEntry e;
            std::uint8_t depth = 0;
            if (!ReadDWord(&e.position) || !ReadByte(&depth) || !ReadString(&e.text))
                return false;
            e.depth = depth;
            m_deviceStructure.push_back(e);
        }
    }
    return true;
}

QString CProductsFile::GetVersionText() const
{
    const Header &h = m_header;
    // The text shows first.second.third, then day.month.year, then the seconds split into hours,
    // minutes and seconds; 45296 seconds gives 12:34:56.
    return platform::sformat(u"%d.%d.%d, %.2d.%.2d.%d %.2d:%.2d:%.2d", h.versionFirst, int(h.versionSecond),
                             h.versionThird, int(h.day), int(h.month), int(h.year), h.seconds / 3600,
                             h.seconds / 60 % 60, h.seconds % 60);
}

const CatalogRangeColour *CProductsFile::FindRangeColour(std::uint32_t id) const
{
    const auto it = m_rangeColours.find(id);
    return it == m_rangeColours.end() ? nullptr : it->second;
}

QString CProductsFile::Text(int category, const QString &key) const
{
    // Without a catalog, the key itself is returned as the text.
    return m_catalog ? m_catalog->GetCatalogTextByKey(key, category) : key;
}

bool CProductsFile::GetProgrammeName(std::uint32_t programmeId, QString *out) const
{
    *out = Text(CatalogTextProgrammePrint, idKey(programmeId));
    return true;
}

int CProductsFile::FindProgrammeIndex(std::uint32_t programmeId) const
{
    for (std::size_t i = 0; i < m_programmes.size(); ++i)
        if (m_programmes[i]->id == programmeId)
            return int(i);
    return -1;
}

bool CProductsFile::GetRangeColourTexts(std::uint32_t rangeColourId, QString *programme, QString *colour) const
{
    programme->clear();
    colour->clear();
    const CatalogRangeColour *rc = FindRangeColour(rangeColourId);
    if (!rc)
        return false;
    // The programme id stored in the range colour is used, so this also works for a programme that
    // is not offered.
    GetProgrammeName(rc->programmeId, programme);
    *colour = Text(CatalogTextSelectionColour, idKey(rangeColourId));
    // A colour text of exactly "__" is returned as empty.
    if (*colour == u"__")
        colour->clear();
    return true;
}

bool CProductsFile::ReadPairList(std::uint32_t offset, std::vector<std::pair<std::uint32_t, std::uint32_t>> *out)
{
    out->clear();
    std::uint32_t count = 0;
    // Here a zero offset is a failure, unlike the header tables. The whole block is read in one
    // call once Fits has accepted count*8 bytes.
    if (offset == 0 || !Seek(offset) || !ReadDWord(&count) || !Fits(count, 8))
        return false;
    // The size is computed in qsizetype, so count*8 does not wrap at 32 bits.
    QByteArray block(qsizetype(count) * 8, '\0');
    if (!Read(block.data(), std::uint64_t(block.size())))
        return false;
    out->reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out->emplace_back(dword(block.constData() + 8 * i), dword(block.constData() + 8 * i + 4));
    return true;
}

bool CProductsFile::ReadOfferedDevices(std::uint32_t deviceListOffset, std::uint32_t orientationMask,
                                       std::map<std::uint32_t, std::uint32_t> *out)
{
    out->clear();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> devices;
    if (!ReadPairList(deviceListOffset, &devices))
        return false;
    for (const auto &[device, variants] : devices)
        (*out)[device] = variants;
    // The map is filled completely before this loop because ReadVariantList seeks elsewhere. A
    // device is removed when it has no variant with the mask's orientation, and also when its
    // variant list cannot be read.
    for (auto it = out->begin(); it != out->end();) {
        std::vector<CatalogVariant> variants;
        ReadVariantList(it->second, orientationMask, &variants);
        it = variants.empty() ? out->erase(it) : std::next(it);
    }
    return true;
}

bool CProductsFile::HasDevice(std::uint32_t deviceListOffset, std::uint32_t devicePosition)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> devices;
    if (!ReadPairList(deviceListOffset, &devices))
        return false;
    // The comparison is with record positions, not device ids. The result is false both when the
    // device is absent and when the list cannot be read.
    return std::any_of(devices.begin(), devices.end(), [&](const auto &p) { return p.first == devicePosition; });
}

// out is appended to, not cleared. extras collects the OR of the extras bits of the kept variants;
// with mask kVertical, keys 0x40000001 and 0x40000004 give extras 5.
bool CProductsFile::ReadVariantList(std::uint32_t variantListOffset, std::uint32_t orientationMask,
                                    std::vector<CatalogVariant> *out, std::uint32_t *extras)
{
    if (extras)
        *extras = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> variants;
    if (!ReadPairList(variantListOffset, &variants))
        return false;
    for (const auto &[key, data] : variants) {
        // A mask that holds both orientation bits accepts variants of either orientation.
        if ((key & orientationMask) == 0)
            continue;
        out->push_back({key, data});
        if (extras)
            *extras |= key & kExtrasMask;
    }
    return true;
}

std::uint32_t CProductsFile::ReadDeviceId(std::uint32_t devicePosition)
{
    std::uint32_t id = 0;
    // The first word of a device record is the device id; any failure gives 0.
    if (devicePosition == 0 || !Seek(devicePosition) || !ReadDWord(&id))
        return 0;
    return id;
}

// Scans the table linearly for a record whose first word equals key and returns its absolute
// position; it returns 0 if none matches or a read fails. For example, record 3 of a table of
// 12-byte records at offset 1000 gives 1036.
std::uint32_t CProductsFile::FindInTable(int entry, std::uint32_t recordSize, std::uint32_t key)
{
    const std::uint32_t offset = m_header.offset(entry);
    const std::uint32_t count = m_header.count(entry);
    if (offset == 0 || !Seek(offset) || !Fits(count, recordSize))
        return 0;
    // Read in blocks; the first record with the key wins.
    constexpr std::uint32_t kBlock = 512;
    QByteArray block;
    for (std::uint32_t i = 0; i < count; i += kBlock) {
        const std::uint32_t n = std::min(kBlock, count - i);
        block.resize(qsizetype(n) * recordSize);
        if (!Read(block.data(), std::uint64_t(block.size())))
            return 0;
        for (std::uint32_t j = 0; j < n; ++j)
            if (dword(block.constData() + j * recordSize) == key)
                return offset + (i + j) * recordSize;
    }
    return 0;
}

std::uint32_t CProductsFile::FindDevice(std::uint32_t deviceId)
{
    // Device records are 12 bytes long and id 0 is never searched for. Option records, in
    // FindOption below, are 8 bytes long.
    return deviceId == 0 ? 0 : FindInTable(kDeviceTable, 12, deviceId);
}

std::uint32_t CProductsFile::FindOption(std::uint32_t optionId)
{
    return FindInTable(kOptionTable, 8, optionId);
}

bool CProductsFile::ReadExtras(std::uint32_t devicePosition, std::vector<CatalogExtra> *out)
{
    out->clear();
    std::uint32_t listOffset = 0, count = 0;
    // The extras list offset is at byte 8 of the device record. The list is a count followed by
    // entries, each a mask word and a text key; Fits assumes 8 bytes per entry.
    if (devicePosition == 0 || !Seek(std::uint64_t(devicePosition) + 8) || !ReadDWord(&listOffset)
        || listOffset == 0 || !Seek(listOffset) || !ReadDWord(&count) || !Fits(count, 8))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        CatalogExtra extra;
        QString key;
        if (!ReadDWord(&extra.mask) || !ReadString(&key)) {
            // A partly read list is discarded, so callers get either all the extras or none.
            out->clear();
            return false;
        }
        extra.text = Text(CatalogTextExtra, key);
        out->push_back(extra);
    }
    return true;
}

bool CProductsFile::GetExtraTexts(std::uint32_t deviceId, std::uint32_t extras, QStringList *out)
{
    out->clear();
    std::vector<CatalogExtra> list;
    if (deviceId == 0 || !ReadExtras(FindDevice(deviceId), &list))
        return false;
    // An extra is kept when its mask shares any bit with extras; extras 6 keeps masks 2, 4 and 3.
    for (const CatalogExtra &x : list)
        if (x.mask & extras)
            out->append(x.text);
    return true;
}

bool CProductsFile::ReadPropertyGroupAt(int index, std::uint32_t variantDataOffset,
                                        std::vector<CatalogGroupOption> *out)
{
    out->clear();
    CatalogVariantData data;
    // index counts from 1, so 1 reads the first group; 0 or an index past the group count fails.
    if (index < 1 || !ReadVariantData(variantDataOffset, &data) || std::size_t(index) > data.propertyGroups.size())
        return false;
    return ReadPropertyGroup(data.propertyGroups[std::size_t(index) - 1], out);
}

bool CProductsFile::ReadPropertyGroup(std::uint32_t groupOffset, std::vector<CatalogGroupOption> *out)
{
    out->clear();
    std::uint8_t count = 0;
    if (groupOffset == 0 || !Seek(groupOffset) || !ReadByte(&count) || !Fits(count, 8))
        return false;
    // The count is a single byte, so at most 255 records of 8 bytes are read and this buffer
    // always holds them.
    char block[255 * 8];
    if (!Read(block, std::uint64_t(count) * 8))
        return false;
    for (int i = 0; i < count; ++i)
        out->push_back({dword(block + 8 * i), dword(block + 8 * i + 4)});
    return true;
}

bool CProductsFile::ReadOptionText(std::uint32_t optionPosition, std::uint32_t *id, QString *text)
{
    *text = varnex::GetString(varnex::IDS_OPTION_UNKNOWN);
    std::uint32_t value = 0;
    if (optionPosition == 0 || !Seek(optionPosition) || !ReadDWord(&value))
        return false;
    if (id)
        *id = value;
    *text = Text(CatalogTextOption, idKey(value));
    return true;
}

bool CProductsFile::GetInfoText(std::uint32_t informationPosition, QString *out)
{
    std::uint32_t id = 0;
    // The information record starts with its id word; out is left unchanged on failure.
    if (informationPosition == 0 || !Seek(informationPosition) || !ReadDWord(&id))
        return false;
    *out = Text(CatalogTextInformation, idKey(id));
    return true;
}

std::uint32_t CProductsFile::FindDeviceVariants(std::uint32_t deviceListOffset, std::uint32_t deviceId)
{
    // Device lists hold record positions, so the id is first turned into its position. The result
    // is 0 when the device is unknown, the list cannot be read or the device is not in the list.
    const std::uint32_t position = FindDevice(deviceId);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> devices;
    if (position == 0 || !ReadPairList(deviceListOffset, &devices))
        return 0;
    for (const auto &[device, variants] : devices)
        if (device == position)
            return variants;
    return 0;
}

std::uint32_t CProductsFile::FindVariant(std::uint32_t variantListOffset, std::uint32_t extras,
                                         std::uint32_t orientationMask)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> variants;
    if (!ReadPairList(variantListOffset, &variants))
        return 0;
    for (const auto &[key, data] : variants)
        if ((key & orientationMask) != 0 && (key & kExtrasMask) == extras)
            return data;
    return 0;
}

// Variant data is a count byte followed by entries of 5 bytes: a type byte and a 32-bit value.
// Types 0, 1, 2, 3 and 5 append to lists; types 4, 6, 7 and 8 keep the last value seen. covers
// stays 1 if no type 4 entry appears.
bool CProductsFile::ReadVariantData(std::uint32_t variantDataOffset, CatalogVariantData *out)
{
    *out = CatalogVariantData();
    std::uint8_t count = 0;
    if (variantDataOffset == 0 || !Seek(variantDataOffset) || !ReadByte(&count) || !Fits(count, 5))
        return false;
    char block[255 * 5];
    if (!Read(block, std::uint64_t(count) * 5))
        return false;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t value = dword(block + 5 * i + 1);
        switch (std::uint8_t(block[5 * i])) {
        case 0: out->parts.push_back(value); break;
        case 1: out->propertyGroups.push_back(value); break;
        case 2: out->informations.push_back(value); break;
        case 3: out->automaticOptions.push_back(value); break;
        case 4: out->covers = value; break;
        case 5: out->secondInformations.push_back(value); break;
        case 6: out->frameRequired = value; break;
        case 7: out->frameOffset = value; break;
        case 8: out->picture = value; break;
        default: break;  // unknown types are skipped
        }
    }
    return true;
}

bool CProductsFile::PartsValid(const std::vector<std::uint32_t> &parts)
{
    // Each part's article number must be found in the catalog. An empty list gives true, while any
    // part with a null catalog gives false.
    for (std::uint32_t part : parts) {
        QString number;
        if (!ReadPartArticleNumber(part, &number) || !m_catalog || !m_catalog->FindArticle(number))
            return false;
    }
    return true;
}

bool CProductsFile::ReadPartArticleNumber(std::uint32_t partPosition, QString *out)
{
    out->clear();
    // A part reference record starts with its article number text.
    if (partPosition == 0 || !Seek(partPosition) || !ReadString(out))
        return false;
    return true;
}

bool CProductsFile::GetDeviceText(std::uint32_t deviceId, QString *out)
{
    // Id 0 gives the empty text and true; a device not in the table gives the unknown-device text
    // and false.
    if (deviceId == 0) {
        *out = varnex::GetString(varnex::IDS_EMPTY);
        return true;
    }
    if (FindDevice(deviceId) == 0) {
        *out = varnex::GetString(varnex::IDS_DEVICE_TEXT_UNKNOWN);
        return false;
    }
    *out = Text(CatalogTextDeviceFull, idKey(deviceId));
    return true;
}

bool CProductsFile::ReadCombinationPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>> *out)
{
    out->clear();
    const std::uint32_t count = m_header.count(kPairTable);
    // This returns true with an empty list both when the table is absent and when it cannot be
    // read, so callers cannot tell the two cases apart.
    if (m_header.offset(kPairTable) == 0 || !Seek(m_header.offset(kPairTable)) || !Fits(count, 8))
        return true;
    QByteArray block(qsizetype(count) * 8, '\0');
    if (!Read(block.data(), std::uint64_t(block.size())))
        return true;
    for (std::uint32_t i = 0; i < count; ++i)
        out->emplace_back(dword(block.constData() + 8 * i), dword(block.constData() + 8 * i + 4));
    return true;
}

bool CProductsFile::ReadPicture(std::uint32_t pictureOffset, QByteArray *out)
{
    out->clear();
    std::uint32_t count = 0;
    // A picture blob is a 32-bit byte count followed by that many bytes; Fits is checked at one
    // byte per count before the resize.
    if (pictureOffset == 0 || !Seek(pictureOffset) || !ReadDWord(&count) || !Fits(count, 1))
        return false;
    out->resize(qsizetype(count));
    if (!Read(out->data(), count)) {
        out->clear();
        return false;
    }
    return true;
}
