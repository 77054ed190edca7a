/*
 * Loads the test plug-in libraries from the test program folder through the plug-in manager and
 * checks the records, callbacks, failure reports and unloading. The fixture's prompt collects
 * every message shown. Load failures must leave no library resident, which is checked with a
 * no-load dlopen. The discount-group tests combine the groups the plug-ins report with a discounts
 * file in a temporary program folder and a scripted price dialog. The last test lets the
 * free-position plug-in edit the fixture's project through host functions and checks texts,
 * numbers and change notices.
 */
#include "core/pluginmanager.h"
#include "core/pricesettingsdialog.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "core/testing/programfolder.h"

#include "core/testing/fakeplugin.h"
#include "core/testing/hostfixture.h"

#include "platform/stringformat.h"
#include "platform/testing/outsideprogram.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include "plugin-interface/stringdata.h"

#include <dlfcn.h>

using namespace Qt::StringLiterals;
using namespace testing_support;

namespace {

// Joined to the plug-in folder without a separator, so the configured directory is expected to end
// with one.
const QString kProgramFolder = QStringLiteral(TEST_PROGRAM_DIR);
const QString kPlugInFolder = u"PlugIns"_s;

QString plugInPath(const QString &file)
{
    return kProgramFolder + kPlugInFolder + u'/' + file;
}

// The exact message Load is expected to show for a library at the given path.
QString notLoaded(const QString &path)
{
    return platform::sformat(BuiltinString(varnexexe::IDS_ERR_PLUGIN_NOT_LOADED), path);
}

// Whether the process holds the library (dlopen without loading it).
bool isLoaded(const QString &path)
{
    // With RTLD_NOLOAD, dlopen returns a handle only when the library is already resident. That
    // handle raises its reference count, so it is closed again to leave the count unchanged.
    void *handle = dlopen(path.toLocal8Bit().constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Fields in the order Catalog, Title, TextLine, FreePosition, as the tests read them back.
const PlugInFiles kAllGood = {u"testplugin_catalog.so"_s, u"testplugin_title.so"_s, u"testplugin_textline.so"_s,
                              u"testplugin_free.so"_s};

class PlugInManagerTest : public HostFixture
{
protected:
    // Unloading in the destructor keeps one test's libraries and registered functions from
    // reaching the next test's isLoaded and registry-count checks.
    ~PlugInManagerTest() override { manager.UnloadAll(); }

    CPlugInManager manager;
};

}  // namespace

TEST_F(PlugInManagerTest, LoadsTheFourLibrariesInTheFixedOrder)
{
    // A full load returns 1 and shows nothing.
    EXPECT_EQ(manager.LoadAll(kProgramFolder, kPlugInFolder, kAllGood), 1);
    EXPECT_TRUE(prompt.texts.isEmpty());

    QStringList paths;
    std::vector<std::intptr_t> typs;
    for (const PlugInRecord &record : manager.GetPlugIns()) {
        paths.append(record.Path);
        typs.push_back(record.Typ);
        EXPECT_EQ(record.Banner, u"Test-PlugIn V1.0"_s);
        EXPECT_EQ(record.SubId, 1);
    }
    EXPECT_EQ(paths, (QStringList{plugInPath(kAllGood.Catalog), plugInPath(kAllGood.Title),
                                  plugInPath(kAllGood.TextLine), plugInPath(kAllGood.FreePosition)}));
    // Records follow the file order, but the type numbers do not: text line is 4 and free position
    // 3.
    EXPECT_EQ(typs, (std::vector<std::intptr_t>{1, 2, 4, 3}));
    EXPECT_EQ(manager.GetPlugIns()[1].Flags, 0);
    EXPECT_EQ(manager.GetPlugIns()[3].Flags, PLUGININFO_DISCOUNT_GROUPS);
    // The free-position library has no "UnLoadPlugIn" and loads all the same.
    EXPECT_NE(manager.GetPlugIns()[0].UnloadEntry, nullptr);
    EXPECT_EQ(manager.GetPlugIns()[3].UnloadEntry, nullptr);

    // Each test library answers QueryDelete with 3. The call is addressed by type, independent of
    // record order.
    for (PlugInTyp typ : {PlugInTyp::Catalog, PlugInTyp::Title, PlugInTyp::FreePosition, PlugInTyp::TextLine}) {
        EXPECT_EQ(manager.GetSubId(typ), 1);
        EXPECT_EQ(manager.CallPlugIn(typ, PlugInCallbackId::QueryDelete, 0), 3);
    }
    // No exception crosses a callback.
    EXPECT_EQ(manager.CallPlugIn(PlugInTyp::Title, PlugInCallbackId(98)), 1);
}

TEST_F(PlugInManagerTest, EveryLoadFailureIsReportedAndTheLibraryFreed)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(u"Textdatei.so"_s);
    ASSERT_TRUE(writeFile(notALibrary, "kein ELF"));
    const QString broken[] = {
        plugInPath(u"fehlt.so"_s),
        notALibrary,
        plugInPath(u"testplugin_noinfo.so"_s),
        plugInPath(u"testplugin_version2.so"_s),
        plugInPath(u"testplugin_noload.so"_s),
    };
    for (const QString &path : broken) {
        SCOPED_TRACE(path.toStdString());
        prompt.texts.clear();
        // The out slot is preset so that a failed load can be seen to leave it untouched.
        std::intptr_t slot = 77;
        EXPECT_EQ(manager.Load(path, slot), 0);
        EXPECT_EQ(prompt.texts, QStringList{notLoaded(path)});
        EXPECT_EQ(slot, 77);
        // Each failure path must release any library it opened, or it would still be resident
        // here.
        EXPECT_FALSE(isLoaded(path));
    }
    // No record is kept for a failed library.
    EXPECT_TRUE(manager.GetPlugIns().empty());
    EXPECT_EQ(CFunctionRegistry::Instance().GetCount(), 11);  // the host's own
}

TEST_F(PlugInManagerTest, AFailedLibraryLeavesTheOthersLoaded)
{
    // The version-2 library sits in the catalog slot and a missing file in the text-line slot, and
    // the two messages come in slot order.
    const PlugInFiles files = {u"testplugin_version2.so"_s, u"testplugin_title.so"_s, u"fehlt.so"_s,
                               u"testplugin_free.so"_s};
    manager.LoadAll(kProgramFolder, kPlugInFolder, files);
    EXPECT_EQ(prompt.texts, (QStringList{notLoaded(plugInPath(files.Catalog)), notLoaded(plugInPath(files.TextLine))}));
    ASSERT_EQ(manager.GetPlugIns().size(), 2u);
    EXPECT_EQ(manager.GetPlugIns()[0].Path, plugInPath(files.Title));
    EXPECT_EQ(manager.GetPlugIns()[1].Path, plugInPath(files.FreePosition));
    // A type whose library failed reports sub-id 0.
    EXPECT_EQ(manager.GetSubId(PlugInTyp::Catalog), 0);
    EXPECT_EQ(manager.GetSubId(PlugInTyp::TextLine), 0);
    EXPECT_EQ(manager.GetSubId(PlugInTyp::Title), 1);
    EXPECT_EQ(manager.GetSubId(PlugInTyp::FreePosition), 1);
    // Calls to a missing plug-in find nobody.
    EXPECT_EQ(manager.CallPlugIn(PlugInTyp::TextLine, PlugInCallbackId::NewPosition, 1), -1);
    EXPECT_EQ(manager.CallPlugIn(PlugInTyp::FreePosition, PlugInCallbackId::QueryDelete), 3);
}

TEST_F(PlugInManagerTest, UnloadingEmptiesTheRegistryFirstAndNeverCallsUnLoadPlugIn)
{
    manager.LoadAll(kProgramFolder, kPlugInFolder, kAllGood);
    std::intptr_t catalogReport = 0;
    std::intptr_t freeReport = 0;
    // Callback 99 hands each library the address of a local, and the library writes its report
    // there while it is being unloaded. These locals must therefore still exist when UnloadAll
    // runs.
    manager.CallPlugIn(PlugInTyp::Catalog, PlugInCallbackId(99), std::intptr_t(&catalogReport));
    manager.CallPlugIn(PlugInTyp::FreePosition, PlugInCallbackId(99), std::intptr_t(&freeReport));

    manager.UnloadAll();
    // Each library, as it went, found no host function 3 (-1) and had not
    // been asked to unload (+1000).
    EXPECT_EQ(catalogReport, -1);
    EXPECT_EQ(freeReport, -1);
    // After failed loads the host's own 11 functions remain, but a full unload leaves the registry
    // empty.
    EXPECT_EQ(CFunctionRegistry::Instance().GetCount(), 0);
    EXPECT_TRUE(manager.GetPlugIns().empty());
    for (const QString &file : {kAllGood.Catalog, kAllGood.Title, kAllGood.TextLine, kAllGood.FreePosition})
        EXPECT_FALSE(isLoaded(plugInPath(file)));
}

TEST_F(PlugInManagerTest, APlugInExportsOnlyTheThreeNames)
{
    const std::pair<QString, QStringList> libraries[] = {
        {u"testplugin_catalog.so"_s, {u"LoadPlugIn"_s, u"PlugInInfo"_s, u"UnLoadPlugIn"_s}},
        {u"testplugin_free.so"_s, {u"LoadPlugIn"_s, u"PlugInInfo"_s}},
    };
    for (const auto &[file, exports] : libraries) {
        testing_support::OutsideProgram nm;
        // nm -D --defined-only lists the dynamic symbols the library defines, one per line as
        // address, type and name.
        nm.start(u"nm"_s, {u"-D"_s, u"--defined-only"_s, plugInPath(file)});
        ASSERT_TRUE(nm.waitForFinished());
        ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
        QStringList names;
        // Only lines with exactly three fields carry a symbol name, so blank lines drop out here.
        for (const QByteArray &line : nm.readAllStandardOutput().split('\n'))
            if (const QList<QByteArray> fields = line.simplified().split(' '); fields.size() == 3)
                names.append(QString::fromLatin1(fields[2]));
        // QStringList sorts case-sensitively, which puts the names in the order the expected lists
        // give.
        names.sort();
        EXPECT_EQ(names, exports) << file.toStdString();
    }
}

TEST_F(PlugInManagerTest, DiscountGroupsOfThePlugInsThatSupplyThem)
{
    manager.LoadAll(kProgramFolder, kPlugInFolder, kAllGood);
    // Groups come in plug-in order and are not merged across plug-ins, so 3A/ELKO and 3a/Elko both
    // appear.
    EXPECT_EQ(manager.CollectDiscountGroups(), (DiscountGroupList{{u"3A"_s, u"ELKO"_s},
                                                                   {u"7B"_s, u"ELKO"_s},
                                                                   {u"3a"_s, u"Elko"_s},
                                                                   {u"K1"_s, u"Kabelwerk"_s}}));
}

namespace {

// Answers the price dialog as the script says; OK changes one factor and saves.
class ScriptedPriceDialog : public PriceSettingsDialog
{
public:
    // Every call is recorded. With answer 1 the changed factor is the last record's EK, 0.75, so a
    // reload can tell the saved file from the original.
    int RunPriceSettingsDialog(CPriceSettings &settings) override
    {
        shown.append(settings.DiscountList);
        if (answer != 1)
            return answer;
        settings.DiscountList.last().EK = 0.75;
        settings.Save();
        return 1;
    }

    // 2 is the default, so a dialog left unscripted cancels.
    int answer = 2;
    QList<QList<DiscountRecord>> shown;
};

// A discounts file holding one record, 7b/Elko, under the tag and version the settings accept.
const QString kDiscounts = u"[FILE_FORMAT_UTF16_LE_WITH_BOM]\r\n[GENERAL]\r\nID=Discounts280404\r\nVersion=1\r\n"
                           "Tax=19.000000\r\nNrOfDiscounts=1\r\n[DISCOUNT0]\r\nProducer=Elko\r\nDiscountGroup=7b\r\n"
                           "EK=0.500000\r\nVK1=1.300000\r\nVK2=1.400000\r\nVK3=1.500000\r\n"
                           "EKBasis=1\r\nVK1Basis=2\r\nVK2Basis=2\r\nVK3Basis=2\r\n"_s;

// The record the manager is expected to add for a new group: the init record with producer and
// group filled in.
DiscountRecord newGroup(const CPriceSettings &settings, const QString &producer, const QString &group)
{
    DiscountRecord record = settings.InitRecord;
    record.Producer = producer;
    record.DiscountGroup = group;
    return record;
}

}  // namespace

// The catalog reports 3A/ELKO and 7B/ELKO, the free-position plug-in 3a/Elko
// and K1/Kabelwerk; the settings know 7b/Elko.
TEST_F(PlugInManagerTest, NewDiscountGroupsCancelled)
{
    manager.LoadAll(kProgramFolder, kPlugInFolder, kAllGood);
    ProgramFolder folder;
    folder.writeIni(u"discounts.ini"_s, kDiscounts);
    // The stored bytes are kept to prove that a cancelled dialog writes nothing.
    const QByteArray stored = folder.readData(u"discounts.ini"_s);

    CPriceSettings settings(folder.context);
    ASSERT_EQ(settings.Load(), 1);
    const DiscountRecord known = settings.DiscountList.first();
    ScriptedPriceDialog dialog;
    // Only 3A/ELKO and K1/Kabelwerk count as new. 7B/ELKO matches the known 7b/Elko regardless of
    // case, and 3a/Elko matches 3A/ELKO once that has been added. One prompt and one dialog
    // therefore show the known record followed by the two new ones.
    EXPECT_EQ(manager.CheckNewDiscountGroups(settings, dialog), 1);
    EXPECT_EQ(prompt.texts, QStringList{BuiltinString(varnexexe::IDS_NEW_DISCOUNT_GROUPS)});
    const QList<DiscountRecord> expected = {known, newGroup(settings, u"ELKO"_s, u"3A"_s),
                                            newGroup(settings, u"Kabelwerk"_s, u"K1"_s)};
    EXPECT_EQ(dialog.shown, QList<QList<DiscountRecord>>{expected});
    EXPECT_EQ(settings.DiscountList, expected);  // kept for this run
    // The file on disk is unchanged because answer 2 returns before Save.
    EXPECT_EQ(folder.readData(u"discounts.ini"_s), stored);

    // The next start finds them new again.
    CPriceSettings nextStart(folder.context);
    ASSERT_EQ(nextStart.Load(), 1);
    // Reloaded from the untouched file, the same two groups are new again, which adds a second
    // prompt and a second dialog.
    EXPECT_EQ(manager.CheckNewDiscountGroups(nextStart, dialog), 1);
    EXPECT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(dialog.shown.size(), 2);
}

TEST_F(PlugInManagerTest, NewDiscountGroupsConfirmed)
{
    manager.LoadAll(kProgramFolder, kPlugInFolder, kAllGood);
    ProgramFolder folder;
    folder.writeIni(u"discounts.ini"_s, kDiscounts);
    CPriceSettings settings(folder.context);
    ASSERT_EQ(settings.Load(), 1);
    ScriptedPriceDialog dialog;
    dialog.answer = 1;
    // Answer 1 makes the dialog save the three-record list.
    manager.CheckNewDiscountGroups(settings, dialog);
    EXPECT_EQ(prompt.texts.size(), 1);

    // Written by the dialog: nothing is new at the next start.
    CPriceSettings nextStart(folder.context);
    ASSERT_EQ(nextStart.Load(), 1);
    // The saved file now holds the two added records, the last one with the dialog's 0.75.
    ASSERT_EQ(nextStart.DiscountList.size(), 3);
    EXPECT_EQ(nextStart.DiscountList[2].Producer, u"Kabelwerk"_s);
    EXPECT_EQ(nextStart.DiscountList[2].EK, 0.75);
    // With every group known, the check shows neither prompt nor dialog, so both counts stay at 1.
    EXPECT_EQ(manager.CheckNewDiscountGroups(nextStart, dialog), 1);
    EXPECT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(dialog.shown.size(), 1);
}

// A plug-in loaded from its library changes the project through host
// functions 1, 2, 4, 5, 6 and 9, and rebuilds its positions when asked.
TEST_F(PlugInManagerTest, APlugInChangesTheProjectThroughTheHostFunctions)
{
    manager.LoadAll(kProgramFolder, kPlugInFolder, kAllGood);
    const PlugInTyp free = PlugInTyp::FreePosition;
    // Mode and index pass straight through. A typed number travels as the address of a UTF-16
    // literal cast to intptr_t, and nullptr means none.
    const auto newPosition = [&](std::intptr_t mode, std::intptr_t index, const char16_t *typed = nullptr) {
        return manager.CallPlugIn(free, PlugInCallbackId::NewPosition, mode, index, std::intptr_t(typed));
    };
    // Collects the first text line of the first text block of each position, in project order.
    const auto shown = [&] {
        QStringList texts;
        for (const ProjectPosition &p : doc.Project().GetPositions())
            texts.append(bodyOf(p.Container).Texts.value(0).Texts[0]);
        return texts;
    };

    // Appended; each new number reaches the plug-in's refresh, which asks for it (9).
    EXPECT_EQ(newPosition(1, 0), 0);
    EXPECT_EQ(newPosition(1, 0, u"P10"), 0);
    EXPECT_EQ(shown(), (QStringList{u"Posten 1"_s, u"Posten P10"_s}));
    // With the typed number the host suggests (9 with d = 1).
    EXPECT_EQ(manager.CallPlugIn(free, PlugInCallbackId::NewFirstKind), 0);
    EXPECT_EQ(shown(), (QStringList{u"Posten 1"_s, u"Posten P10"_s, u"Posten P20"_s}));

    // Inserted first: every number after it changes and is rebuilt.
    EXPECT_EQ(newPosition(2, 0), 0);
    EXPECT_EQ(shown(), (QStringList{u"Posten 1"_s, u"Posten 2"_s, u"Posten P10"_s, u"Posten P20"_s}));
    // Inserted before the end: appended; beyond the end: refused.
    EXPECT_EQ(newPosition(2, 4), 0);
    EXPECT_EQ(newPosition(2, 6), 1);
    EXPECT_EQ(shown(),
              (QStringList{u"Posten 1"_s, u"Posten 2"_s, u"Posten P10"_s, u"Posten P20"_s, u"Posten 3"_s}));

    // Edited: read back (5) and replaced (2).
    EXPECT_EQ(manager.CallPlugIn(free, PlugInCallbackId::EditPosition, 1), 0);
    // The marked positions (4) replaced without renumbering (2), then all rebuilt (6).
    context.marked = {0, 2};
    EXPECT_EQ(manager.CallPlugIn(free, PlugInCallbackId::ChangeRangeColor), 0);
    EXPECT_EQ(shown(), (QStringList{u"POSTEN 1"_s, u"Posten geändert 2"_s, u"POSTEN P10"_s, u"Posten P20"_s,
                                    u"Posten 3"_s}));

    QStringList numbers;
    QStringList typed;
    for (qsizetype i = 0; i < doc.Project().GetPositionCount(); ++i) {
        const ProjectPosition &p = doc.Project().GetPosition(i);
        const PositionBody body = bodyOf(p.Container);
        numbers.append(p.Number);
        typed.append(body.ManualNumber);
        EXPECT_EQ(body.RangeFirst, std::uint32_t(i));  // from the last refresh
        EXPECT_EQ(body.Flags, POSFLAG_PRICED | POSFLAG_REFRESH_ON_RENUMBER);
        EXPECT_EQ(p.Valid, 1);
    }
    // The numbered positions count 1, 2, 3 around the typed P10 and P20, and only those two keep a
    // typed number.
    EXPECT_EQ(numbers, (QStringList{u"1"_s, u"2"_s, u"P10"_s, u"P20"_s, u"3"_s}));
    EXPECT_EQ(typed, (QStringList{QString(), QString(), u"P10"_s, u"P20"_s, QString()}));
    EXPECT_EQ(context.modified.size(), 8u);     // five added, three replaced
    EXPECT_EQ(context.viewUpdates.size(), 7u);  // not after the two replaced without renumbering
    EXPECT_TRUE(prompt.texts.isEmpty());
}
