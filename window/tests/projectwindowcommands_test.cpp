// The project window's commands over the host functions and fake plug-ins
// registered in the function registry: new positions appended and inserted,
// edit with a copy, delete through the plug-ins, bulk changes, marks, and
// cut, copy and paste through an in-memory clipboard, damaged ones included.
#include "window/positionclipboard.h"
#include "window/projectwindowcommands.h"

#include "core/testing/fakeplugin.h"
#include "core/testing/hostfixture.h"
#include "plugin-interface/clipboardpositions.h"
#include "plugin-interface/hostcalls.h"
#include "plugin-interface/testing/streambytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace testing_support;
using namespace Qt::StringLiterals;

namespace {

// Every fake plug-in registers under this sub id, and the fixture's lookup returns it for every
// type, so the commands' registry calls reach the fakes.
constexpr std::intptr_t kSubId = 1;

// Keeps the last stream in memory; with `refuse` set, Put fails so that cut's fault path (fault
// 2337, nothing removed) can be reached.
class MemoryClipboard : public PositionClipboard
{
public:
    bool Put(const QByteArray &stream) override
    {
        if (refuse)
            return false;
        data = stream;
        return true;
    }
    std::optional<QByteArray> Get() const override { return data; }
    // Only checks that something is held, not that it decodes, so Paste still reaches the read and
    // its damage report for a malformed block.
    bool HasPositions() const override { return data.has_value(); }

    std::optional<QByteArray> data;
    bool refuse = false;
};

// One call of a fake plug-in, with the marks the project had at that moment.
struct PlugInCall
{
    std::intptr_t typ;
    std::intptr_t callback;
    // For new-position callbacks, a is 1 to append or 2 to insert, and b is the last index when
    // appending (-1 in an empty project) or the first selected index when inserting. For edit, a
    // is the index and b points at the bytes handed in.
    std::intptr_t a, b;
    // Read as a UTF-16 pointer only for callbacks 1, 20 and 21, and only when non-zero; otherwise
    // it stays empty so that expected calls can leave it out.
    QString preset;  // callbacks 1, 20, 21: the typed number handed in
    QList<std::uint32_t> marked;
    // The defaulted comparison lets a test compare the whole recorded call list in one
    // expectation.
    bool operator==(const PlugInCall &) const = default;
};

// Plug-ins 1 to 4 under sub id 1. New-position callbacks add a position named
// after the plug-in and callback through host function 1; edit replaces the
// position through host function 2; the delete query answers `deleteAnswer`.
// `answers` overrides a callback's answer (and skips what it would do).
class FakePlugIns
{
public:
    // The registry takes plain function pointers, so the static trampolines reach this object
    // through `s_instance`; only one FakePlugIns may exist at a time.
    explicit FakePlugIns(CProjectDocument &document) : m_document(document)
    {
        s_instance = this;
        registerTyp<1>();
        registerTyp<2>();
        registerTyp<3>();
        registerTyp<4>();
    }
    ~FakePlugIns() { s_instance = nullptr; }

    std::vector<PlugInCall> calls;
    // Keyed by (type, callback id); an entry is returned as is, without the add, replace or
    // delete-answer behaviour below.
    std::map<std::pair<std::intptr_t, std::intptr_t>, std::intptr_t> answers;
    // Under 3 the command goes on to remove the position; the tests show 0 and 2 as silent
    // refusals and 1 as a reported fault.
    std::intptr_t deleteAnswer = 3;
    // Set when the edit callback's pointer equals the project's own container bytes, which would
    // mean the plug-in did not get a copy.
    bool editGotProjectBytes = false;
    CByteBuffer editedBytes;

private:
    // The template arguments bake the type and callback id into a separate plain function for each
    // pair, since the registered signature carries neither.
    template <int Typ, int Callback>
    static std::intptr_t callback(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
    {
        return s_instance->call(Typ, Callback, a, b, c, d);
    }
    template <int Typ>
    static void registerTyp()
    {
        const HostFunctionTable *table = CFunctionRegistry::GetHostFunctionTable();
        const std::pair<int, PlugInFunction> callbacks[] = {
            {1, callback<Typ, 1>},   {2, callback<Typ, 2>},   {3, callback<Typ, 3>},
            {20, callback<Typ, 20>}, {21, callback<Typ, 21>}, {22, callback<Typ, 22>},
            {23, callback<Typ, 23>}, {24, callback<Typ, 24>}};
        for (const auto &[id, function] : callbacks)
            table->RegisterFunction(Typ, kSubId, id, function);
    }

    // The marks are captured at call time, so tests can check that a command marked the selection
    // before it called the plug-in.
    std::intptr_t call(int typ, int id, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
    {
        const bool isNew = id == 1 || id == 20 || id == 21;
        QList<std::uint32_t> marked;
        const CProjectData &project = m_document.Project();
        for (qsizetype i = 0; i < project.GetPositionCount(); ++i)
            if (project.GetPosition(i).Marked)
                marked.append(std::uint32_t(i));
        calls.push_back({typ, id, a, b,
                         isNew && c ? QString::fromUtf16(reinterpret_cast<const char16_t *>(c)) : QString(), marked});
        // An override skips the host calls, so the command, not the plug-in, must do the
        // renumbering and refilling in that case.
        if (const auto it = answers.find({typ, id}); it != answers.end())
            return it->second;
        const HostFunctionTable *host = CFunctionRegistry::GetHostFunctionTable();
        if (isNew) {
            // The new position carries the plug-in's own type, so later edits and deletes are
            // routed back to that plug-in; its text names the type and callback, e.g. "Neu 2/20".
            const CByteBuffer container =
                makeContainer(std::uint32_t(typ), kPriced, 0, 0, QString(),
                              QStringLiteral("Neu %1/%2").arg(typ).arg(id));
            // The append flag 1 becomes host argument 0 and insert becomes 1, and b passes
            // through; inserting before index 2 sends (1, 2, data, size). The host function shows
            // the new position itself.
            return host->CallFunction(0, 0, std::intptr_t(HostCommand::AddPosition), a == 1 ? 0 : 1, b,
                                      std::intptr_t(container.GetData()), std::intptr_t(container.GetSize()));
        }
        if (id == 2) {
            editGotProjectBytes = std::intptr_t(project.GetPosition(a).Container.GetData()) == b;
            // The copy has to be taken before ReplacePosition, because replacing frees the bytes
            // that b may point at.
            editedBytes.Set(reinterpret_cast<const void *>(b), std::uint32_t(c));
            // Replacing frees the project's bytes: the plug-in must hold a copy.
            const CByteBuffer replacement = makeContainer(std::uint32_t(typ), kPriced, 0, 0, QString(), u"Bearbeitet"_s);
            host->CallFunction(0, 0, std::intptr_t(HostCommand::ReplacePosition), a,
                               std::intptr_t(replacement.GetData()), std::intptr_t(replacement.GetSize()), 0);
            // 0 when the full size was copied; 1 otherwise, which the commands treat as a fault.
            return std::intptr_t(editedBytes.GetSize() == c ? 0 : 1);
        }
        if (id == 3)
            return deleteAnswer;
        // Callbacks 22 to 24 (the bulk changes) just answer 0.
        return 0;
    }

    static inline FakePlugIns *s_instance = nullptr;
    CProjectDocument &m_document;
};

// The first text of the first text block, or empty for a position without texts; the tests
// identify positions by it.
QString textOf(const CByteBuffer &container)
{
    const PositionBody body = bodyOf(container);
    return body.Texts.isEmpty() ? QString() : body.Texts.front().Texts[0];
}

// The exact text a command reports for a program fault at `line`.
QString fault(int line)
{
    return QStringLiteral("Programmfehler: Datei:VarnexExeView, Zeile:%1").arg(line);
}

// The prompt texts the commands are expected to show, compared literally.
const QString kSelectFirst = u"Erst Position auswaehlen vor der eingefuegt werden soll!"_s;
const QString kConfirmDelete = u"Achtung: Alle markierten Positionen werden geloescht!\nWirklich loeschen?"_s;
const QString kNothingSelected = u"Keine Positionen markiert!"_s;
const QString kPasteAppend = u"Keine Position markiert, vor der eingefuegt werden soll !\n\nAm Ende hinzufuegen?"_s;
const QString kPasteInsert = u"Vor markierter Position einfuegen? (Nein = am Ende hinzufuegen)"_s;
const QString kDamaged = u"Die Zwischenablage enthaelt fehlerhafte Positionen. Es wurde nichts eingefuegt."_s;

// Members are built in declaration order: the fakes need the base's document, and the commands are
// built last, over the clipboard and the registered fakes.
class ProjectWindowCommands : public HostFixture
{
protected:
    // Positions "P0" to "P<n-1>" of the free-position plug-in, numbered.
    void fill(int n)
    {
        // Type 3 is the plug-in behind PlugInTyp::FreePosition in these tests (the calls record
        // typ 3).
        for (int i = 0; i < n; ++i)
            doc.Project().AddPosition(makeContainer(3, kPriced, 0, 0, QString(), QStringLiteral("P%1").arg(i)));
        // Renumbering gives the filled positions the numbers "1" to "n", which the number checks
        // below rely on.
        host.RenumberPositions(doc, 0);
    }
    QStringList texts() const
    {
        QStringList result;
        for (const ProjectPosition &p : doc.Project().GetPositions())
            result << textOf(p.Container);
        return result;
    }
    QList<std::uint32_t> marks() const
    {
        QList<std::uint32_t> result;
        for (qsizetype i = 0; i < doc.Project().GetPositionCount(); ++i)
            if (doc.Project().GetPosition(i).Marked)
                result.append(std::uint32_t(i));
        return result;
    }
    // The host context records each time the document is marked modified; any entry counts.
    bool modified() const { return !context.modified.empty(); }

    MemoryClipboard clipboard;
    FakePlugIns plugIns{doc};
    CProjectWindowCommands commands{doc, host, context, [](PlugInTyp) { return kSubId; }, clipboard};
};

// An empty project gives count - 1 = -1 as the append index, and after the add the only position
// is numbered "1".
TEST_F(ProjectWindowCommands, AppendIntoAnEmptyProjectPassesIndexMinusOneAndNoNumber)
{
    commands.AddPosition(PlugInTyp::FreePosition, PlugInCallbackId::NewPosition, 1479, {});
    EXPECT_EQ(plugIns.calls, (std::vector<PlugInCall>{{3, 1, 1, -1, QString(), {}}}));
    EXPECT_EQ(texts(), QStringList{"Neu 3/1"});
    EXPECT_EQ(doc.Project().GetPosition(0).Number, "1");
    EXPECT_EQ(prompt.texts, QStringList());
}

// After the typed number "1.2.030" on the third position, appending hands the plug-in "1.2.040" as
// the preset. Selection {0} is ignored in append mode, so b is still count - 1 = 2.
TEST_F(ProjectWindowCommands, AppendAfterATypedNumberPresetsTheSuggestedNumber)
{
    fill(2);
    doc.Project().AddPosition(makeContainer(3, kPriced, 0, 1, u"1.2.030"_s, u"Getippt"_s));
    host.RenumberPositions(doc, 0);
    commands.AddPosition(PlugInTyp::TextLine, PlugInCallbackId::NewPosition, 1505, {0});
    EXPECT_EQ(plugIns.calls, (std::vector<PlugInCall>{{4, 1, 1, 2, u"1.2.040"_s, {0}}}));
}

// With {2, 5} selected, the plug-in gets (2, 2) while both stay marked; the new position takes
// index 2, and renumbering moves P3, now at index 3, to number "4".
TEST_F(ProjectWindowCommands, InsertGoesBeforeTheFirstSelectedPositionWithTheSelectionMarked)
{
    fill(8);
    commands.SetAddMode(CProjectWindowCommands::InsertMode);
    commands.AddPosition(PlugInTyp::Title, PlugInCallbackId::NewFirstKind, 1487, {2, 5});
    EXPECT_EQ(plugIns.calls, (std::vector<PlugInCall>{{2, 20, 2, 2, QString(), {2, 5}}}));
    EXPECT_EQ(texts(), (QStringList{"P0", "P1", "Neu 2/20", "P2", "P3", "P4", "P5", "P6", "P7"}));
    EXPECT_EQ(doc.Project().GetPosition(3).Number, "4");
}

// Without a selection, inserting asks for one and stops before any plug-in call.
TEST_F(ProjectWindowCommands, InsertWithNothingSelectedAsksForASelectionAndCallsNoPlugIn)
{
    fill(3);
    commands.SetAddMode(CProjectWindowCommands::InsertMode);
    commands.AddPosition(PlugInTyp::Catalog, PlugInCallbackId::NewFirstKind, 1461, {});
    EXPECT_EQ(prompt.texts, QStringList{kSelectFirst});
    EXPECT_TRUE(plugIns.calls.empty());
    EXPECT_EQ(texts().size(), 3);
}

// Positions pile up across the loop, so the expected append index is recomputed from the count
// before each call; inserting always sends (2, 1) for selection {1}.
TEST_F(ProjectWindowCommands, TheAddModeDecidesBetweenAppendAndInsertForEveryPlugIn)
{
    struct Case
    {
        PlugInTyp typ;
        PlugInCallbackId callback;
    };
    const Case cases[] = {{PlugInTyp::Catalog, PlugInCallbackId::NewFirstKind},
                          {PlugInTyp::Catalog, PlugInCallbackId::NewSecondKind},
                          {PlugInTyp::FreePosition, PlugInCallbackId::NewPosition},
                          {PlugInTyp::Title, PlugInCallbackId::NewFirstKind},
                          {PlugInTyp::Title, PlugInCallbackId::NewSecondKind},
                          {PlugInTyp::TextLine, PlugInCallbackId::NewPosition}};
    fill(2);
    for (const Case &c : cases) {
        for (CProjectWindowCommands::AddMode mode : {CProjectWindowCommands::AppendMode, CProjectWindowCommands::InsertMode}) {
            plugIns.calls.clear();
            commands.SetAddMode(mode);
            const qsizetype count = doc.Project().GetPositionCount();
            commands.AddPosition(c.typ, c.callback, 1, {1});
            const bool append = mode == CProjectWindowCommands::AppendMode;
            EXPECT_EQ(plugIns.calls, (std::vector<PlugInCall>{{std::intptr_t(c.typ), std::intptr_t(c.callback),
                                                               append ? 1 : 2, append ? count - 1 : 1, QString(),
                                                               {1}}}));
        }
    }
    EXPECT_EQ(prompt.texts, QStringList());
}

// Answers 0 and 2 stay silent and 1 is reported with the command's own fault line. Clearing the
// registry removes the fakes, so re-registering the host functions keeps the host side working;
// this case runs last because the fakes are not registered again.
TEST_F(ProjectWindowCommands, ANewPositionThatFailsIsAProgramFaultAndAMissingPlugInSaysNothing)
{
    struct Case
    {
        std::intptr_t answer;  // 99: the callback is not registered
        QStringList messages;
    };
    const Case cases[] = {{0, {}}, {2, {}}, {1, {fault(1496)}}, {99, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        plugIns.answers[{2, 21}] = c.answer;
        // With the callback missing, nothing is added and nothing is said, yet the project is
        // still refilled once.
        if (c.answer == 99)
            CFunctionRegistry::Instance().Clear(), host.RegisterHostFunctions();
        prompt.texts.clear();
        context.viewUpdates.clear();
        commands.AddPosition(PlugInTyp::Title, PlugInCallbackId::NewSecondKind, 1496, {});
        EXPECT_EQ(prompt.texts, c.messages);
        // The project is renumbered and shown again whatever the plug-in did.
        EXPECT_EQ(context.viewUpdates.size(), 1u);
    }
}

// The list is rebuilt as a whole on every refill: a change shows once. A new
// position is shown by the host function that adds it, not again by the command.
TEST_F(ProjectWindowCommands, EveryChangeRefillsTheViewsOnce)
{
    // The cases run in order on one project, each seeing what the one before left behind; paste
    // uses the two positions that cut just put on the clipboard.
    fill(6);
    struct Case
    {
        const char *change;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"append", [&] { commands.AddPosition(PlugInTyp::FreePosition, PlugInCallbackId::NewPosition, 1479, {0, 1}); }},
        {"insert",
         [&] {
             commands.SetAddMode(CProjectWindowCommands::InsertMode);
             commands.AddPosition(PlugInTyp::Title, PlugInCallbackId::NewFirstKind, 1487, {2, 3});
         }},
        {"edit", [&] { commands.EditPosition(1, {0, 1, 2}); }},
        {"delete",
         [&] {
             prompt.script({platform::AnswerYes});
             commands.DeleteSelected({0, 1, 2});
         }},
        {"cut", [&] { commands.Cut({0, 1}); }},
        {"paste",
         [&] {
             prompt.script({platform::AnswerYes});
             commands.Paste({0, 1});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        const QStringList before = texts();
        context.viewUpdates.clear();
        c.run();
        EXPECT_NE(texts(), before);
        EXPECT_EQ(context.viewUpdates.size(), 1u);
    }
    // Only delete's confirmation and paste's insert question prompt; the other four changes show
    // nothing.
    EXPECT_EQ(prompt.texts.size(), 2);
}

TEST_F(ProjectWindowCommands, EditHandsThePlugInACopyOfThePosition)
{
    fill(3);
    const CByteBuffer before = doc.Project().GetPosition(1).Container;
    commands.EditPosition(1, {0, 1});
    ASSERT_EQ(plugIns.calls.size(), 1u);
    // The recorded pointer is copied into the expected call because its value is only known after
    // the call.
    EXPECT_EQ(plugIns.calls[0], (PlugInCall{3, 2, 1, plugIns.calls[0].b, QString(), {0, 1}}));
    EXPECT_FALSE(plugIns.editGotProjectBytes);
    EXPECT_EQ(bytesOf(plugIns.editedBytes), bytesOf(before));
    EXPECT_EQ(texts(), (QStringList{"P0", "Bearbeitet", "P2"}));
    EXPECT_EQ(prompt.texts, QStringList());

    // Rows without a position, and positions past the end, do nothing.
    plugIns.calls.clear();
    // Both -1 and the position count are out of range, so no plug-in is called.
    commands.EditPosition(-1, {});
    commands.EditPosition(3, {});
    EXPECT_TRUE(plugIns.calls.empty());
}

TEST_F(ProjectWindowCommands, EditFaults)
{
    fill(1);
    // No plug-in of type 7 is registered, so editing this position reports 2186.
    doc.Project().AddPosition(makeContainer(7, kPriced));  // no plug-in 7
    CByteBuffer broken;
    broken.Set("\x09\x00\x00\x00", 4);
    doc.Project().AddPosition(broken);
    commands.EditPosition(1, {});
    commands.EditPosition(2, {});
    EXPECT_EQ(prompt.texts, (QStringList{fault(2186), fault(2171)}));
}

TEST_F(ProjectWindowCommands, DeletingPositionsTwoAndFiveOfEightAsksTheirPlugInsHigherFirst)
{
    fill(8);
    prompt.script({platform::AnswerYes});
    // Deleting 5 before 2 keeps index 2 pointing at the same position; in the other order, index 5
    // would hit P6.
    commands.DeleteSelected({2, 5});
    EXPECT_EQ(prompt.texts, QStringList{kConfirmDelete});
    ASSERT_EQ(plugIns.calls.size(), 2u);
    EXPECT_EQ(plugIns.calls[0].a, 5);
    EXPECT_EQ(plugIns.calls[1].a, 2);
    EXPECT_EQ(plugIns.calls[0].callback, 3);
    EXPECT_EQ(texts(), (QStringList{"P0", "P1", "P3", "P4", "P6", "P7"}));
    // After the two removals, renumbering numbers P6, now at index 5, as "6".
    EXPECT_EQ(doc.Project().GetPosition(5).Number, "6");
    EXPECT_TRUE(modified());
    EXPECT_FALSE(context.viewUpdates.empty());
}

TEST_F(ProjectWindowCommands, DeleteThatIsDeclinedOrRefusedKeepsThePositions)
{
    fill(3);
    // The user says No.
    prompt.script({platform::AnswerNo});
    commands.DeleteSelected({1});
    EXPECT_TRUE(plugIns.calls.empty());

    struct Case
    {
        std::intptr_t answer;  // 99: no plug-in answers
        QStringList messages;
    };
    // Cases 0 and 2 decline silently, 1 is a plug-in fault (2232), and 99 runs with the registry
    // cleared, so no plug-in answers (2227); it is the last case.
    for (const Case &c : {Case{0, {}}, Case{2, {}}, Case{1, {fault(2232)}}, Case{99, {fault(2227)}}}) {
        SCOPED_TRACE(c.answer);
        if (c.answer == 99)
            CFunctionRegistry::Instance().Clear(), host.RegisterHostFunctions();
        plugIns.deleteAnswer = c.answer;
        prompt.texts.clear();
        prompt.script({platform::AnswerYes});
        commands.DeleteSelected({1});
        EXPECT_EQ(prompt.texts, QStringList{kConfirmDelete} + c.messages);
        EXPECT_EQ(texts(), (QStringList{"P0", "P1", "P2"}));
    }
    EXPECT_FALSE(modified());

    prompt.texts.clear();
    // An empty selection is reported before the confirmation question.
    commands.DeleteSelected({});
    EXPECT_EQ(prompt.texts, QStringList{kNothingSelected});
}

TEST_F(ProjectWindowCommands, BulkChangesMarkTheSelectionForTheCatalogPlugIn)
{
    fill(4);
    struct Case
    {
        PlugInCallbackId callback;
        int faultLine;
    };
    const Case cases[] = {{PlugInCallbackId::ChangeRangeColor, 1842},
                          {PlugInCallbackId::ChangeDevices, 1853},
                          {PlugInCallbackId::AckChanges, 2481}};
    for (const Case &c : cases) {
        plugIns.calls.clear();
        commands.BulkChange(c.callback, {1, 3});
        // The catalog plug-in (type 1) is called with a = b = 0 and finds the selection marked.
        EXPECT_EQ(plugIns.calls, (std::vector<PlugInCall>{{1, std::intptr_t(c.callback), 0, 0, QString(), {1, 3}}}));
    }
    EXPECT_EQ(prompt.texts, QStringList());

    CFunctionRegistry::Instance().Clear();
    host.RegisterHostFunctions();
    for (const Case &c : cases)
        commands.BulkChange(c.callback, {0});
    EXPECT_EQ(prompt.texts, (QStringList{fault(1842), fault(1853), fault(2481)}));
    // The marks stay from the last call, so the selection is marked even when the plug-in is
    // missing and the call faults.
    EXPECT_EQ(marks(), QList<std::uint32_t>{0});
}

TEST_F(ProjectWindowCommands, CutThenPasteKeepsTheOrder)
{
    fill(8);
    // Cut asks no plug-in: it copies, removes directly, renumbers and marks the document modified.
    commands.Cut({2, 5});
    EXPECT_EQ(texts(), (QStringList{"P0", "P1", "P3", "P4", "P6", "P7"}));
    EXPECT_TRUE(plugIns.calls.empty());  // cut asks no plug-in
    EXPECT_TRUE(modified());
    EXPECT_EQ(doc.Project().GetPosition(5).Number, "6");

    // The clipboard holds the cut positions in project order, P2 then P5.
    const std::optional<QList<CByteBuffer>> held = CProjectWindowCommands::ReadPastedPositions(*clipboard.data);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->size(), 2);
    EXPECT_EQ(textOf((*held)[0]), "P2");
    EXPECT_EQ(textOf((*held)[1]), "P5");

    // Before the position now third, the two in copied order.
    prompt.script({platform::AnswerYes});
    // Answering Yes inserts both before index 2, which now holds P3, keeping the copied order.
    commands.Paste({2, 3});
    EXPECT_EQ(prompt.texts, QStringList{kPasteInsert});
    EXPECT_EQ(texts(), (QStringList{"P0", "P1", "P2", "P5", "P3", "P4", "P6", "P7"}));
    EXPECT_EQ(doc.Project().GetPosition(7).Number, "8");

    // No appends; with nothing selected the question is whether to append.
    prompt.texts.clear();
    // No to the insert question appends; with nothing selected, Yes to the append question appends
    // too, giving twelve positions, the last four being two copies of the pair.
    prompt.script({platform::AnswerNo, platform::AnswerYes});
    commands.Paste({0});
    commands.Paste({});
    EXPECT_EQ(prompt.texts, (QStringList{kPasteInsert, kPasteAppend}));
    EXPECT_EQ(texts().mid(8), (QStringList{"P2", "P5", "P2", "P5"}));
}

TEST_F(ProjectWindowCommands, CopyPutsTheSelectionOnTheClipboardInProjectOrder)
{
    fill(4);
    commands.Copy({1, 3});
    ASSERT_TRUE(clipboard.data);
    QList<CByteBuffer> expected{doc.Project().GetPosition(1).Container, doc.Project().GetPosition(3).Container};
    CMemStream stream;
    WriteClipboardPositions(stream, expected);
    // The clipboard bytes must match WriteClipboardPositions over the same two containers exactly.
    EXPECT_EQ(*clipboard.data, contentOf(stream));
    EXPECT_FALSE(modified());
    EXPECT_TRUE(commands.CanPaste());

    commands.Copy({});
    commands.Cut({});
    EXPECT_EQ(prompt.texts, (QStringList{kNothingSelected, kNothingSelected}));

    // A clipboard that does not take the copy: cut removes nothing.
    prompt.texts.clear();
    clipboard.refuse = true;
    // The refused Put is reported (2337), and the positions stay because removal only follows a
    // successful copy.
    commands.Cut({0});
    EXPECT_EQ(prompt.texts, QStringList{fault(2337)});
    EXPECT_EQ(texts().size(), 4);
}

TEST_F(ProjectWindowCommands, PasteThatIsCancelledOrFindsNothingChangesNothing)
{
    fill(3);
    EXPECT_FALSE(commands.CanPaste());
    prompt.script({platform::AnswerYes});
    // An empty clipboard still asks the append question, then reports fault 2408 when there is
    // nothing to read.
    commands.Paste({});
    EXPECT_EQ(prompt.texts, (QStringList{kPasteAppend, fault(2408)}));

    commands.Copy({0});
    prompt.texts.clear();
    // Cancel on the insert question, or No on the append question, stops the paste with nothing
    // changed.
    prompt.script({platform::AnswerCancel, platform::AnswerNo});
    commands.Paste({1});
    commands.Paste({});
    EXPECT_EQ(prompt.texts, (QStringList{kPasteInsert, kPasteAppend}));
    EXPECT_EQ(texts(), (QStringList{"P0", "P1", "P2"}));
    EXPECT_FALSE(modified());
}

TEST_F(ProjectWindowCommands, ADamagedClipboardPastesNothingAndSaysSo)
{
    fill(2);
    const QByteArray good = bytesOf(doc.Project().GetPosition(0).Container);
    // Four bytes of the value in the machine's byte order, the same way the streams in the cases
    // are laid out.
    const auto dword = [](std::uint32_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    QByteArray badBody = good;
    badBody[24] = 2;  // body version 2
    struct Case
    {
        const char *name;
        QByteArray block;
    };
    // Each block is a stream version word, a container count, then a size word and the bytes for
    // each container; every case breaks one of these, and the last one pushes past
    // kMaxClipboardBytes.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"count beyond the data", dword(2) + dword(3) + dword(good.size()) + good},
        {"size beyond the data", dword(2) + dword(1) + dword(good.size() + 1) + good},
        {"newer stream version", dword(3) + dword(1) + dword(good.size()) + good},
        {"second container does not decode", dword(2) + dword(2) + dword(good.size()) + good + dword(badBody.size()) +
                                                  badBody},
        {"container cut short", dword(2) + dword(1) + dword(20) + good.left(20)},
        {"too large", dword(2) + dword(1) + dword(good.size()) + good +
                          QByteArray(CProjectWindowCommands::kMaxClipboardBytes, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clipboard.data = c.block;
        prompt.texts.clear();
        prompt.script({platform::AnswerYes});
        commands.Paste({});
        // Every damaged block gets the append question answered Yes, then the damage report, and
        // pastes nothing.
        EXPECT_EQ(prompt.texts, (QStringList{kPasteAppend, kDamaged}));
        EXPECT_EQ(texts(), (QStringList{"P0", "P1"}));
    }
    EXPECT_FALSE(modified());
    // No view is refilled, because a failed read leaves the project untouched.
    EXPECT_TRUE(context.viewUpdates.empty());
}

}  // namespace
