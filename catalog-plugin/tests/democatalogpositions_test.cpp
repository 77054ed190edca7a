// The positions the catalog plug-in writes from the installation's demo
// catalog, as the default-forms tests print them: every article, device,
// option, information and extra of the catalog is in them, and every
// container reads back.
#include "catalog-plugin/testing/democatalogpositions.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/kombination.h"

#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/tokenizer.h"
#include "platform/testing/testfiles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace {

// The catalog beside the plug-in in the installation tree.
QString catalogFolder()
{
    // The trailing slash matters, since keys() appends "Data/" and a table name straight onto this
    // path.
    return testing_support::binaryPath(QStringLiteral("dist/PlugIns/"));
}

// What one container yields once read: the ids, body and units from the container, and for
// combinations also the segments' device ids and the two frame facts. Single parts leave devices
// empty, withoutFrame false and aloneWithoutFrame 0.
struct ReadPosition
{
    PositionIds ids;
    PositionBody body;
    QList<PositionUnit> units;
    std::set<std::uint32_t> devices;  // of the combination's segments
    bool withoutFrame = false;
    std::uint32_t aloneWithoutFrame = 0;  // the only insert of a combination without a frame of its own
};

// Returns false if the container or the combination's private data fails to read. A single part
// returns true right after the container, before any combination data is read. The caller passes
// the same CKombination for every container.
bool read(const CByteBuffer &container, CKombination &kombination, ReadPosition &p)
{
    CMemStream stream;
    stream.SetContent(container.GetData(), container.GetSize());
    CMemStream privateData;
    if (!ReadPositionContainer(stream, &p.ids, &p.body, &privateData, &p.units))
        return false;
    if (p.ids.PlugInPositionID == varnex::PositionSinglePart)
        return true;
    if (!kombination.ReadData(privateData))
        return false;
    p.withoutFrame = kombination.IsCombination() && kombination.IsWithoutFrame();
    std::vector<std::uint32_t> inserts;
    for (int i = 0; i < kombination.SegmentCount(); ++i) {
        const std::uint32_t device = kombination.Segment(i).deviceId;
        p.devices.insert(device);
        // The first segment is left out, as are the id 0 and CCheckGeraet::kIntegratedFrame, so
        // inserts holds only the later device ids. devices, by contrast, takes every segment's id,
        // 0 included.
        if (i > 0 && device != 0 && device != CCheckGeraet::kIntegratedFrame)
            inserts.push_back(device);
    }
    // Only a combination with no frame and exactly one insert sets aloneWithoutFrame. Segments
    // (first, 7, 0) give inserts {7} and so 7; two inserts or a frame leave it 0.
    if (kombination.IsCombination() && !kombination.HasFrame() && inserts.size() == 1)
        p.aloneWithoutFrame = inserts.front();
    return true;
}

class DemoCatalogPositionsTest : public ::testing::Test
{
protected:
    // Loads the catalog once per suite with language "de" and reads every container the demo
    // positions produce. A failing container only clears s_readable and is dropped, so the tests
    // still see the rest. Load's result is left to the first test, which asserts IsLoaded.
    static void SetUpTestSuite()
    {
        s_catalog = new CCatalog();
        s_catalog->Load(catalogFolder(), QStringLiteral("de"));
        s_positions = new std::vector<ReadPosition>();
        s_readable = true;
        CKombination kombination(*s_catalog, nullptr);
        for (const CByteBuffer &container : DemoCatalogPositions(catalogFolder())) {
            ReadPosition p;
            if (read(container, kombination, p))
                s_positions->push_back(std::move(p));
            else
                s_readable = false;
        }
        std::cout << "Positions of the demo catalog: " << s_positions->size() << std::endl;
    }
    // Frees what SetUpTestSuite allocated and nulls the pointers.
    static void TearDownTestSuite()
    {
        delete s_positions;
        s_positions = nullptr;
        delete s_catalog;
        s_catalog = nullptr;
    }

    // The keys of one of the catalog's text tables.
    static QStringList keys(const QString &table)
    {
        // Empty lines are dropped, and a carriage return is removed from each line, so files with
        // CRLF endings split the same way.
        const QStringList lines =
            QString::fromUtf8(testing_support::readFile(catalogFolder() + QStringLiteral("Data/") + table))
                .split(u'\n', Qt::SkipEmptyParts);
        QStringList keys;
        CTokenizer tokens;
        // A header line sets the column of the $key field; every later line that is not a comment
        // adds that column's value.
        int key = -1;
        for (QString line : lines) {
            tokens.Split(line.remove(u'\r'));
            if (tokens.IsHeaderLine())
                key = tokens.FindField(u"$key");
            else if (!tokens.IsCommentLine())
                keys.append(tokens.GetField(key));
        }
        return keys;
    }

    // A device's text heads its segment's line (after the insert's number or
    // the complete device's kind, before the orientation or the parts); an
    // option, information or extra stands as a line of its own.
    static bool inSomeText(const QString &text, bool device)
    {
        // The escaped text must follow the start of the line, ") " or ": ", may take one more
        // word, and must then end the line or be followed by " (". For the text Socket, "1) Socket
        // AB (left)" matches, while "Socket AB CD" does not.
        const QRegularExpression heading(QStringLiteral("(^|\\) |: )%1( \\S+)?( \\(|$)")
                                             .arg(QRegularExpression::escape(text)));
        for (const ReadPosition &p : *s_positions) {
            for (const PositionText &line : p.body.Texts) {
                const QString &description = line.Texts[PositionText::Description];
                const QString own = description.trimmed();
                // Texts that are not device texts match only as the whole trimmed line, or with a
                // leading "- ".
                if (device ? heading.match(description).hasMatch() : own == text || own == QStringLiteral("- ") + text)
                    return true;
            }
        }
        return false;
    }

    // Pointers created in SetUpTestSuite, so the catalog and the positions are built once and
    // shared by all tests of the suite; s_readable stays false until setup runs.
    static CCatalog *s_catalog;
    static std::vector<ReadPosition> *s_positions;
    static bool s_readable;
};

CCatalog *DemoCatalogPositionsTest::s_catalog = nullptr;
std::vector<ReadPosition> *DemoCatalogPositionsTest::s_positions = nullptr;
bool DemoCatalogPositionsTest::s_readable = false;

}  // namespace

TEST_F(DemoCatalogPositionsTest, EveryContainerReadsBackCompleteOrWithoutFrame)
{
    ASSERT_TRUE(s_catalog->IsLoaded());
    EXPECT_TRUE(s_readable);
    ASSERT_FALSE(s_positions->empty());
    for (const ReadPosition &p : *s_positions) {
        EXPECT_EQ(p.ids.PlugInTyp, varnex::kPlugInTyp);
        // Without a frame a combination stays incomplete.
        EXPECT_EQ(p.body.State, p.withoutFrame ? POSSTATE_INCOMPLETE : POSSTATE_COMPLETE);
        EXPECT_FALSE(p.units.isEmpty());
    }
}

TEST_F(DemoCatalogPositionsTest, EveryArticleIsASinglePart)
{
    // The reference numbers of all single parts' units, as a set: each article only has to appear
    // among them, so count is 0 or 1.
    std::set<QString> singleParts;
    for (const ReadPosition &p : *s_positions)
        if (p.ids.PlugInPositionID == varnex::PositionSinglePart)
            for (const PositionUnit &unit : p.units)
                singleParts.insert(unit.RefNr);
    ASSERT_FALSE(s_catalog->Articles().empty());
    for (const auto &article : s_catalog->Articles())
        EXPECT_EQ(singleParts.count(article->articleNumber), 1u) << article->articleNumber.toStdString();
}

TEST_F(DemoCatalogPositionsTest, EveryDeviceOfTheDevicesTableIsInSomeCombinationEachInsertAlsoAlone)
{
    std::set<std::uint32_t> reached;
    std::set<std::uint32_t> alone;
    for (const ReadPosition &p : *s_positions) {
        // alone also collects the 0 of every position that has no lone insert. The devices.csv
        // keys are compared as unsigned numbers.
        reached.insert(p.devices.begin(), p.devices.end());
        alone.insert(p.aloneWithoutFrame);
    }
    const QStringList devices = keys(QStringLiteral("devices.csv"));
    ASSERT_FALSE(devices.isEmpty());
    for (const QString &device : devices)
        EXPECT_EQ(reached.count(device.toUInt()), 1u) << device.toStdString();
    // The device tree's inserts and complete devices among them.
    CProductsFile &file = s_catalog->ProductsFile();
    // Entries with position 0 carry no device to read. The others must be reached, and those for
    // which IsDeviceIdOf(device, 1) holds must also occur alone without a frame.
    for (const CatalogStructureEntry &entry : file.DeviceStructure()) {
        if (entry.position != 0) {
            const std::uint32_t device = file.ReadDeviceId(entry.position);
            EXPECT_EQ(reached.count(device), 1u) << device;
            EXPECT_TRUE(!CKombination::IsDeviceIdOf(device, 1) || alone.count(device)) << device;
        }
    }
}

TEST_F(DemoCatalogPositionsTest, EveryTextOfTheCatalogIsInSomePositionText)
{
    // Each text table, with the category its texts are looked up in and whether they appear as a
    // device heading or as a line of their own.
    const struct { const char *table; int category; bool device; } tables[] = {
        {"devices.csv", CatalogTextDeviceFull, true},
        {"options.csv", CatalogTextOption, false},
        {"informations.csv", CatalogTextInformation, false},
        {"extras.csv", CatalogTextExtra, false},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.table);
        const QStringList tableKeys = keys(QLatin1String(t.table));
        ASSERT_FALSE(tableKeys.isEmpty());
        for (const QString &key : tableKeys) {
            // An empty text fails here rather than being passed on to inSomeText.
            const QString text = s_catalog->GetCatalogTextByKey(key, t.category);
            ASSERT_FALSE(text.isEmpty()) << key.toStdString();
            EXPECT_TRUE(inSomeText(text, t.device)) << text.toStdString();
        }
    }
}
