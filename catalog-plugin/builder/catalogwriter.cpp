/*
 * Turns a CatalogDescription into the bytes of "products.dat" and the catalog's CSV tables, then
 * saves them into a folder. ProductsWriter builds the binary file in fixed stages: it numbers
 * information records and parts, reserves zero-filled fixed tables after a 132-byte header, fills
 * them, and appends variable data (extras lists, programme trees, pictures) at the end. Text
 * fields are recorded as positions and patched last, once the string pool is appended. TableWriter
 * produces semicolon-separated UTF-8 rows. buildProductsFile and buildTables report failures as a
 * bool plus message, and writeCatalog writes files only after both have succeeded.
 */
#include "catalog-plugin/builder/catalogwriter.h"

#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <stdexcept>

namespace catalogbuilder {

namespace {

// Record sizes in bytes; each text field is a 4-byte pool offset. A programme is id 4 + offered
// flag 1 + two texts 8 + range-colour table offset 4 = 17, and a structure entry is value 4 +
// depth 1 + key 4 = 9.
constexpr int kHeaderSize = 132;
constexpr int kProgrammeSize = 17;
constexpr int kDeviceSize = 12;
constexpr int kOptionSize = 8;
constexpr int kInformationSize = 8;
constexpr int kPartSize = 4;
constexpr int kStructureSize = 9;
constexpr int kPairSize = 8;

// Thrown anywhere inside ProductsWriter; buildProductsFile catches it and turns the message back
// into the error text.
class BuildError : public std::runtime_error
{
public:
    explicit BuildError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

class ProductsWriter
{
public:
    explicit ProductsWriter(const CatalogDescription &d) : m_d(d) {}

    // The order matters: collect sizes the information and part tables that layoutFixedTables
    // reserves, the fixed tables must exist before the put helpers write into them, and the string
    // pool must come last because every earlier stage records string references.
    QByteArray build()
    {
        collect();
        layoutFixedTables();
        writeHeader();
        writeFixedRecords();
        writeExtrasLists();
        writeProgrammes();
        writeStringPool();
        return m_bytes;
    }

private:
    // --- byte helpers -------------------------------------------------------
    std::uint32_t end() const { return std::uint32_t(m_bytes.size()); }
    // Values are little-endian, low byte first: append32(0x01020304) appends 04 03 02 01.
    void append8(std::uint8_t v) { m_bytes.append(char(v)); }
    void append16(std::uint16_t v) { append8(v & 0xFF); append8(v >> 8); }
    void append32(std::uint32_t v) { append16(v & 0xFFFF); append16(v >> 16); }
    // The put helpers overwrite bytes already present and never grow the array; they are for
    // fixed-table fields and placeholders appended earlier.
    void put8(std::uint32_t pos, std::uint8_t v) { m_bytes[qsizetype(pos)] = char(v); }
    void put16(std::uint32_t pos, std::uint16_t v) { put8(pos, v & 0xFF); put8(pos + 1, v >> 8); }
    void put32(std::uint32_t pos, std::uint32_t v) { put16(pos, v & 0xFFFF); put16(pos + 2, v >> 16); }
    // A string reference: the pool offset is filled in at the end; an empty text stays 0.
    void putString(std::uint32_t pos, const QString &text)
    {
        // An empty text is not recorded, so its field keeps the zero from layout or from the
        // append32(0) placeholder.
        if (!text.isEmpty())
            m_stringRefs.emplace_back(pos, text);
    }

    // --- ids to positions ---------------------------------------------------
    void collectEntries(const std::vector<Entry> &entries)
    {
        // Raw entries are skipped because their value is written unchanged and refers to no table.
        // Parts and information ids are numbered in the order first met; an information id used
        // here but not declared gets a record with an empty stored name.
        for (const Entry &e : entries) {
            if (e.raw)
                continue;
            if (e.type == Entry::Part && !m_partIndex.contains(e.article)) {
                m_partIndex.insert(e.article, int(m_parts.size()));
                m_parts.push_back(e.article);
            } else if ((e.type == Entry::Information || e.type == Entry::SecondInformation)
                       && !m_infoIndex.contains(e.id)) {
                m_infoIndex.insert(e.id, int(m_infos.size()));
                m_infos.push_back({e.id, QString()});
            } else if (e.type == Entry::PropertyGroup) {
                // Data of every group option is collected, including options marked hasData false.
                for (const Entry::GroupOption &o : e.group)
                    collectEntries(o.data);
            }
        }
    }

    // Declared informations are numbered before referenced ones, so they keep their order and
    // names, and a repeated id keeps its first record. For devices and options, QHash::insert
    // replaces, so a repeated id resolves to the last record with that id.
    void collect()
    {
        for (const Information &i : m_d.informations) {
            if (!m_infoIndex.contains(i.id)) {
                m_infoIndex.insert(i.id, int(m_infos.size()));
                m_infos.push_back(i);
            }
        }
        for (std::size_t i = 0; i < m_d.devices.size(); ++i)
            m_deviceIndex.insert(m_d.devices[i].id, int(i));
        for (std::size_t i = 0; i < m_d.options.size(); ++i)
            m_optionIndex.insert(m_d.options[i].id, int(i));
        for (const Programme &p : m_d.programmes)
            for (const RangeColour &rc : p.rangeColours)
                for (const DeviceOffer &offer : rc.devices)
                    for (const Variant &v : offer.variants)
                        collectEntries(v.entries);
    }

    // A position is the table start plus index times record size: with the device table at 166,
    // index 2 gives 166 + 24 = 190. An id that is not in the description stops the build.
    std::uint32_t devicePosition(int id) const
    {
        const auto it = m_deviceIndex.find(id);
        if (it == m_deviceIndex.end())
            throw BuildError(QStringLiteral("unknown device id %1").arg(id));
        return m_deviceTable + kDeviceSize * std::uint32_t(*it);
    }
    std::uint32_t optionPosition(int id) const
    {
        const auto it = m_optionIndex.find(id);
        if (it == m_optionIndex.end())
            throw BuildError(QStringLiteral("unknown option id %1").arg(id));
        return m_optionTable + kOptionSize * std::uint32_t(*it);
    }
    // Every information id and part reaching these lookups was numbered by collect, which walks
    // the same non-raw entries the writer later emits.
    std::uint32_t informationPosition(int id) const
    {
        return m_infoTable + kInformationSize * std::uint32_t(m_infoIndex.value(id));
    }
    std::uint32_t partPosition(const QString &article) const
    {
        return m_partTable + kPartSize * std::uint32_t(m_partIndex.value(article));
    }

    // --- layout -------------------------------------------------------------
    void layoutFixedTables()
    {
        // Tables are laid out back to back right after the header; reserve returns a table's start
        // and moves past it. With two programmes the programme table starts at 132 and the device
        // table at 132 + 2 * 17 = 166. An empty table gets a start but no bytes.
        std::uint32_t pos = kHeaderSize;
        auto reserve = [&pos](std::size_t count, int size) {
            const std::uint32_t at = pos;
            pos += std::uint32_t(count) * std::uint32_t(size);
            return at;
        };
        m_programmeTable = reserve(m_d.programmes.size(), kProgrammeSize);
        m_deviceTable = reserve(m_d.devices.size(), kDeviceSize);
        m_optionTable = reserve(m_d.options.size(), kOptionSize);
        m_infoTable = reserve(m_infos.size(), kInformationSize);
        m_partTable = reserve(m_parts.size(), kPartSize);
        m_deviceStructureTable = reserve(m_d.deviceStructure.size(), kStructureSize);
        m_componentStructureTable = reserve(m_d.componentStructure.size(), kStructureSize);
        m_pairTable = reserve(m_d.combinationPairs.size(), kPairSize);
        // The whole fixed area is allocated zero-filled here; everything written later is appended
        // after it.
        m_bytes = QByteArray(qsizetype(pos), '\0');
    }

    // The signature fills bytes 0 to 15, and the version fields are not in declaration order:
    // first at 24, third at 28, second at 32.
    void writeHeader()
    {
        if (m_d.signature.size() != 16)
            throw BuildError(QStringLiteral("the signature must have 16 bytes"));
        m_bytes.replace(0, 16, m_d.signature);
        put32(16, std::uint32_t(m_d.formatVersion));
        put32(24, std::uint32_t(m_d.versionFirst));
        put32(28, std::uint32_t(m_d.versionThird));
        put16(32, std::uint16_t(m_d.versionSecond));
        put8(36, m_d.day);
        put8(37, m_d.month);
        put16(38, std::uint16_t(m_d.year));
        put32(40, std::uint32_t(m_d.seconds));
        // Directory entry n holds an offset at 44 + 8n and a count at 48 + 8n; an empty table
        // records offset 0. Entry 10 ends at byte 132, the header size. Entries 0 to 2, 7 and 9
        // stay zero, and the information and part tables get no entry.
        auto directory = [this](int entry, std::uint32_t offset, std::size_t count) {
            put32(44 + 8 * entry, count ? offset : 0);
            put32(48 + 8 * entry, std::uint32_t(count));
        };
        directory(3, m_componentStructureTable, m_d.componentStructure.size());
        directory(4, m_deviceStructureTable, m_d.deviceStructure.size());
        directory(5, m_deviceTable, m_d.devices.size());
        directory(6, m_optionTable, m_d.options.size());
        directory(8, m_pairTable, m_d.combinationPairs.size());
        directory(10, m_programmeTable, m_d.programmes.size());
    }

    // Records follow the description's order, so index i in the id maps matches record i here.
    void writeFixedRecords()
    {
        for (std::size_t i = 0; i < m_d.devices.size(); ++i) {
            const std::uint32_t at = m_deviceTable + kDeviceSize * std::uint32_t(i);
            put32(at, std::uint32_t(m_d.devices[i].id));
            putString(at + 4, m_d.devices[i].storedName);
        }
        for (std::size_t i = 0; i < m_d.options.size(); ++i) {
            const std::uint32_t at = m_optionTable + kOptionSize * std::uint32_t(i);
            put32(at, std::uint32_t(m_d.options[i].id));
            putString(at + 4, m_d.options[i].storedName);
        }
        for (std::size_t i = 0; i < m_infos.size(); ++i) {
            const std::uint32_t at = m_infoTable + kInformationSize * std::uint32_t(i);
            put32(at, std::uint32_t(m_infos[i].id));
            putString(at + 4, m_infos[i].storedName);
        }
        for (std::size_t i = 0; i < m_parts.size(); ++i)
            putString(m_partTable + kPartSize * std::uint32_t(i), m_parts[i]);
        auto structure = [this](std::uint32_t table, const std::vector<StructureEntry> &entries, bool devices) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const std::uint32_t at = table + kStructureSize * std::uint32_t(i);
                const StructureEntry &e = entries[i];
                // In the device structure a nonzero id becomes that device record's position and 0
                // (a heading) stays 0; component structure values are written as they stand.
                put32(at, devices && e.deviceId ? devicePosition(e.deviceId) : std::uint32_t(e.deviceId));
                // Depth keeps only its low 8 bits.
                put8(at + 4, std::uint8_t(e.depth));
                putString(at + 5, e.key);
            }
        };
        structure(m_deviceStructureTable, m_d.deviceStructure, true);
        structure(m_componentStructureTable, m_d.componentStructure, false);
        for (std::size_t i = 0; i < m_d.combinationPairs.size(); ++i) {
            const std::uint32_t at = m_pairTable + kPairSize * std::uint32_t(i);
            put32(at, std::uint32_t(m_d.combinationPairs[i].first));
            put32(at + 4, std::uint32_t(m_d.combinationPairs[i].second));
        }
    }

    // Each list is a count followed by 8 bytes per extra (mask, text reference) and its offset
    // goes into byte 8 of the device record. A device with hasExtrasList and no extras still gets
    // a list with count 0, unlike a device without one, whose field stays 0.
    void writeExtrasLists()
    {
        for (std::size_t i = 0; i < m_d.devices.size(); ++i) {
            const Device &device = m_d.devices[i];
            if (!device.hasExtrasList)
                continue;
            const std::uint32_t at = end();
            append32(std::uint32_t(device.extras.size()));
            for (const Extra &x : device.extras) {
                append32(x.mask);
                append32(0);
                putString(end() - 4, x.key);
            }
            put32(m_deviceTable + kDeviceSize * std::uint32_t(i) + 8, at);
        }
    }

    // A picture is stored as its byte count followed by the JPEG bytes. Identical contents are
    // written once and later uses return the first offset; an empty picture writes nothing and
    // yields 0.
    std::uint32_t writePicture(const QByteArray &jpeg)
    {
        if (jpeg.isEmpty())
            return 0;
        const auto known = m_pictures.find(jpeg);
        if (known != m_pictures.end())
            return *known;
        const std::uint32_t at = end();
        append32(std::uint32_t(jpeg.size()));
        m_bytes.append(jpeg);
        m_pictures.insert(jpeg, at);
        return at;
    }

    // `childOffset`: where the entry's property group or picture was written.
    std::uint32_t entryValue(const Entry &e, std::uint32_t childOffset) const
    {
        // A raw entry writes its value whatever its type; the default branch covers Covers,
        // DemandedFrame and FrameOffset, whose value is used directly.
        if (e.raw)
            return e.value;
        switch (e.type) {
        case Entry::Part: return partPosition(e.article);
        case Entry::PropertyGroup:
        case Entry::Picture: return childOffset;
        case Entry::Information:
        case Entry::SecondInformation: return informationPosition(e.id);
        case Entry::AutomaticOption: return optionPosition(e.id);
        default: return e.value;
        }
    }

    // Children first, so that every offset is known when its parent is written.
    std::uint32_t writeVariantData(const std::vector<Entry> &entries)
    {
        // The entry count is stored in one byte, hence the 255 limit.
        if (entries.size() > 255)
            throw BuildError(QStringLiteral("more than 255 entries in one variant"));
        // Nested groups and pictures are appended before this block, so their offsets are known
        // when the entries are written. The block is one count byte plus 5 bytes per entry (type,
        // value): two entries take 11 bytes.
        std::vector<std::uint32_t> childOffsets(entries.size(), 0);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].raw)
                continue;
            if (entries[i].type == Entry::PropertyGroup)
                childOffsets[i] = writePropertyGroup(entries[i].group);
            else if (entries[i].type == Entry::Picture)
                childOffsets[i] = writePicture(entries[i].picture);
        }
        const std::uint32_t at = end();
        append8(std::uint8_t(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            append8(entries[i].type);
            append32(entryValue(entries[i], childOffsets[i]));
        }
        return at;
    }

    // Layout is a count byte plus 8 bytes per option, the option record's position and its data
    // offset: three options take 25 bytes. An option without data gets offset 0. Option data
    // blocks are written first, before the group itself.
    std::uint32_t writePropertyGroup(const std::vector<Entry::GroupOption> &options)
    {
        if (options.size() > 255)
            throw BuildError(QStringLiteral("more than 255 options in one property group"));
        std::vector<std::uint32_t> dataOffsets;
        for (const Entry::GroupOption &o : options)
            dataOffsets.push_back(o.hasData ? writeVariantData(o.data) : 0);
        const std::uint32_t at = end();
        append8(std::uint8_t(options.size()));
        for (std::size_t i = 0; i < options.size(); ++i) {
            append32(optionPosition(options[i].optionId));
            append32(dataOffsets[i]);
        }
        return at;
    }

    // For each offer the variant data blocks are appended first, then its variant list: a count
    // plus (key, data offset) per variant. The device list comes last, a count plus (device
    // position, variant list offset) per offer, and its offset is returned.
    std::uint32_t writeDeviceList(const std::vector<DeviceOffer> &devices)
    {
        std::vector<std::uint32_t> variantLists;
        for (const DeviceOffer &offer : devices) {
            std::vector<std::uint32_t> data;
            for (const Variant &v : offer.variants)
                data.push_back(writeVariantData(v.entries));
            variantLists.push_back(end());
            append32(std::uint32_t(offer.variants.size()));
            for (std::size_t i = 0; i < offer.variants.size(); ++i) {
                append32(offer.variants[i].key);
                append32(data[i]);
            }
        }
        const std::uint32_t at = end();
        append32(std::uint32_t(devices.size()));
        for (std::size_t i = 0; i < devices.size(); ++i) {
            append32(devicePosition(devices[i].deviceId));
            append32(variantLists[i]);
        }
        return at;
    }

    // For each range colour its frame pair pictures, frame pair list, device list and own picture
    // are appended first. The table follows as a count plus 24 bytes per colour: id, name
    // reference, frame pairs offset, device list offset, offers and picture offset.
    std::uint32_t writeRangeColourTable(const std::vector<RangeColour> &rangeColours)
    {
        struct Offsets { std::uint32_t pairs, devices, picture; };
        std::vector<Offsets> offsets;
        for (const RangeColour &rc : rangeColours) {
            Offsets o{0, 0, 0};
            // Without hasFramePairs or hasDeviceList the offset stays 0, which differs from a list
            // written with count 0.
            if (rc.hasFramePairs) {
                std::vector<std::uint32_t> pictures;
                for (const FramePair &p : rc.framePairs)
                    pictures.push_back(writePicture(p.picture));
                o.pairs = end();
                append32(std::uint32_t(rc.framePairs.size()));
                for (std::size_t i = 0; i < rc.framePairs.size(); ++i) {
                    append32(std::uint32_t(rc.framePairs[i].frameRangeColourId));
                    append32(pictures[i]);
                }
            }
            if (rc.hasDeviceList)
                o.devices = writeDeviceList(rc.devices);
            o.picture = writePicture(rc.picture);
            offsets.push_back(o);
        }
        const std::uint32_t at = end();
        append32(std::uint32_t(rangeColours.size()));
        for (std::size_t i = 0; i < rangeColours.size(); ++i) {
            append32(std::uint32_t(rangeColours[i].id));
            // A zero placeholder is appended so the name reference can be patched at its position
            // by the string pool.
            append32(0);
            putString(end() - 4, rangeColours[i].storedName);
            append32(offsets[i].pairs);
            append32(offsets[i].devices);
            append32(rangeColours[i].offers);
            append32(offsets[i].picture);
        }
        return at;
    }

    // Programme record fields are id at +0, offered flag at +4, the two names at +5 and +9, and
    // the range-colour table offset at +13, which stays 0 without hasRangeColours.
    void writeProgrammes()
    {
        for (std::size_t i = 0; i < m_d.programmes.size(); ++i) {
            const Programme &p = m_d.programmes[i];
            const std::uint32_t at = m_programmeTable + kProgrammeSize * std::uint32_t(i);
            put32(at, std::uint32_t(p.id));
            put8(at + 4, p.offered ? 1 : 0);
            putString(at + 5, p.printName);
            putString(at + 9, p.selectionName);
            if (p.hasRangeColours)
                put32(at + 13, writeRangeColourTable(p.rangeColours));
        }
    }

    // Each distinct text is appended once, as its byte count followed by its Windows-1252 bytes,
    // in the order first referenced; every reference to the same text gets the same offset. A text
    // with a character that cannot be mapped stops the build.
    void writeStringPool()
    {
        QHash<QString, std::uint32_t> pool;
        for (const auto &[pos, text] : m_stringRefs) {
            auto it = pool.find(text);
            if (it == pool.end()) {
                bool allMapped = true;
                const QByteArray bytes = platform::toWindows1252(text, '?', &allMapped, true);
                if (!allMapped)
                    throw BuildError(QStringLiteral("not a Windows-1252 text: %1").arg(text));
                it = pool.insert(text, end());
                append32(std::uint32_t(bytes.size()));
                m_bytes.append(bytes);
            }
            put32(pos, *it);
        }
    }

    const CatalogDescription &m_d;
    QByteArray m_bytes;
    // Position of each 4-byte text field still to be patched, with its text.
    std::vector<std::pair<std::uint32_t, QString>> m_stringRefs;
    // Picture contents already written, mapped to their offsets, so repeats are shared.
    QHash<QByteArray, std::uint32_t> m_pictures;

    QHash<int, int> m_deviceIndex;
    QHash<int, int> m_optionIndex;
    QHash<int, int> m_infoIndex;
    // Information records in index order, as written to the information table.
    std::vector<Information> m_infos;
    QHash<QString, int> m_partIndex;
    std::vector<QString> m_parts;

    // Start positions of the fixed tables, set by layoutFixedTables.
    std::uint32_t m_programmeTable = 0;
    std::uint32_t m_deviceTable = 0;
    std::uint32_t m_optionTable = 0;
    std::uint32_t m_infoTable = 0;
    std::uint32_t m_partTable = 0;
    std::uint32_t m_deviceStructureTable = 0;
    std::uint32_t m_componentStructureTable = 0;
    std::uint32_t m_pairTable = 0;
};

// Collects rows of one CSV table. Fields are joined with ';' without quoting, and each row ends
// with CR LF and is encoded as UTF-8.
class TableWriter
{
public:
    explicit TableWriter(QString *error) : m_error(error) {}

    // A field with ';' or a line break would break the row, so it is rejected: the message goes to
    // m_error and nothing of that row is appended.
    bool row(const QStringList &fields)
    {
        for (const QString &f : fields) {
            if (f.contains(u';') || f.contains(u'\n') || f.contains(u'\r')) {
                *m_error = QStringLiteral("a table field may not hold \";\" or a line break: %1").arg(f);
                return false;
            }
        }
        m_bytes += platform::toUtf8(fields.join(u';'));
        m_bytes += "\r\n";
        return true;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QString *m_error;
    QByteArray m_bytes;
};

}  // namespace

// Only BuildError is caught; on failure *out is left unchanged and the message is stored if error
// is given.
bool buildProductsFile(const CatalogDescription &description, QByteArray *out, QString *error)
{
    try {
        *out = ProductsWriter(description).build();
        return true;
    } catch (const BuildError &e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

// out is cleared first; on failure it may hold the tables finished before the failing row.
bool buildTables(const CatalogDescription &d, std::map<QString, QByteArray> *out, QString *error)
{
    QString ignored;
    QString *err = error ? error : &ignored;
    const QString sign = d.languageSign;
    out->clear();

    TableWriter settings(err);
    // The settings file starts with a single-field comment row followed by one key;value row per
    // setting.
    if (!settings.row({QStringLiteral("# Varnex plug-in settings")}))
        return false;
    for (const auto &[key, value] : d.settings)
        if (!settings.row({key, value}))
            return false;
    (*out)[QStringLiteral("PluginVarnex.csv")] = settings.bytes();

    // Tables of one text category, then the two tables that carry two categories each.
    const struct { const char *file; int category; } single[] = {
        {"devicestructure.csv", TextDeviceStructure}, {"componentsstructure.csv", TextComponentStructure},
        {"informations.csv", TextInformation},        {"options.csv", TextOption},
        {"unitcolours.csv", TextUnitColour},          {"selectioncolours.csv", TextSelectionColour},
        {"extras.csv", TextExtra},
    };
    // Each of these tables has a header such as "$key;$text_de" and its rows in key order, since
    // texts are kept in std::map.
    for (const auto &s : single) {
        TableWriter t(err);
        if (!t.row({QStringLiteral("$key"), QStringLiteral("$text_") + sign}))
            return false;
        for (const auto &[key, text] : d.texts[s.category])
            if (!t.row({key, text}))
                return false;
        (*out)[QStringLiteral("Data/") + QLatin1String(s.file)] = t.bytes();
    }
    const struct { const char *file; int first; int second; const char *firstStem; const char *secondStem; } pairs[] = {
        {"designs.csv", TextProgrammePrint, TextProgrammeSelection, "$text_print_", "$text_selection_"},
        {"devices.csv", TextDeviceFull, TextDeviceTree, "$text_full_", "$text_devicetree_"},
    };
    // The two categories are merged by key into one row, and a key found in only one category gets
    // an empty field in the other column. Print {A} and selection {A, B} give rows "A;p;s" and
    // "B;;s".
    for (const auto &p : pairs) {
        TableWriter t(err);
        if (!t.row({QStringLiteral("$key"), QLatin1String(p.firstStem) + sign, QLatin1String(p.secondStem) + sign}))
            return false;
        std::map<QString, std::pair<QString, QString>> rows;
        for (const auto &[key, text] : d.texts[p.first])
            rows[key].first = text;
        for (const auto &[key, text] : d.texts[p.second])
            rows[key].second = text;
        for (const auto &[key, texts] : rows)
            if (!t.row({key, texts.first, texts.second}))
                return false;
        (*out)[QStringLiteral("Data/") + QLatin1String(p.file)] = t.bytes();
    }

    TableWriter articles(err);
    // The column order differs from the field order of Article; header and rows must be changed
    // together.
    if (!articles.row({QStringLiteral("$artno"), QStringLiteral("$producer"), QStringLiteral("$description"),
                       QStringLiteral("$rangecolor"), QStringLiteral("$listprice"), QStringLiteral("$pricegroup"),
                       QStringLiteral("$ean")}))
        return false;
    for (const Article &a : d.articles)
        if (!articles.row({a.artno, a.producer, a.description, a.rangeColour, a.listPrice, a.priceGroup, a.ean}))
            return false;
    (*out)[QStringLiteral("Data/articles.csv")] = articles.bytes();

    TableWriter structure(err);
    if (!structure.row({QStringLiteral("$artno"), QStringLiteral("$structure_") + sign}))
        return false;
    for (const StructureRow &r : d.structure)
        if (!structure.row({r.artno, r.path}))
            return false;
    (*out)[QStringLiteral("Data/catalogstructure.csv")] = structure.bytes();
    return true;
}

// Everything is built before any file is written, so a faulty description leaves the folder
// untouched. Files are saved in key order, so a failed save leaves the earlier files in place.
bool writeCatalog(const CatalogDescription &description, const QString &folder, QString *error)
{
    QString ignored;
    QString *err = error ? error : &ignored;
    std::map<QString, QByteArray> files;
    QByteArray products;
    if (!buildProductsFile(description, &products, err) || !buildTables(description, &files, err))
        return false;
    files[QStringLiteral("products.dat")] = products;
    for (const auto &[name, bytes] : files) {
        const QString path = QDir(folder).filePath(name);
        // Table names such as "Data/articles.csv" need their subfolder created first.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            *err = QStringLiteral("cannot create the folder of %1").arg(path);
            return false;
        }
        QString reason;
        if (!platform::saveFile(path, bytes, &reason)) {
            *err = QStringLiteral("cannot write %1: %2").arg(path, reason);
            return false;
        }
    }
    return true;
}

}  // namespace catalogbuilder
