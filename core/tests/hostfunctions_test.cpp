/*
 * Tests the host commands that plug-ins reach through the function registry, run against a fake
 * host context with a project document. The fixture registers a refresh callback under plug-in
 * kTyp and function id 4, and forwards it to g_refresh so each test can script what a plug-in
 * answers. The tests observe changes through the counts in context.modified and
 * context.viewUpdates, and program faults through prompt texts. Several tests call commands from
 * inside a refresh, which runs during renumbering. While renumbering, commands that would change
 * the list or the price mode answer 1, but reading commands still work.
 */
#include "core/registryrefresher.h"

#include "plugin-interface/articlerequest.h"

#include "core/testing/fakeplugin.h"
#include "core/testing/hostfixture.h"
#include "plugin-interface/testing/streambytes.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QTemporaryDir>

#include <array>
#include <functional>

using namespace Qt::StringLiterals;
using namespace testing_support;

namespace {

// Plug-in type used for every test position and for the refresh callback's owner id.
constexpr std::intptr_t kTyp = 3;

// The refresh callback (4) of plug-in kTyp: whatever the test puts here.
std::function<std::intptr_t(std::intptr_t index, std::intptr_t dataWord, std::intptr_t sizeWord)> g_refresh;

// Adapts the registry's four-word callback to g_refresh and drops the fourth word.
std::intptr_t refreshEntry(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return g_refresh(a, b, c);
}

std::intptr_t address(const void *p)
{
    return std::intptr_t(p);
}

// Copies size bytes from an address the host wrote out, so the test can compare them with expected
// bytes.
QByteArray bytesAt(std::intptr_t data, PlugInSize size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Builds a position container for plug-in kTyp. The title flag sets makeContainer's third argument
// to 1, and typed and typedNumber are passed through; the number test uses 1 and "P10".
CByteBuffer position(const QString &text, std::uint32_t flags = kPriced, std::int32_t typed = 0,
                     const QString &typedNumber = QString())
{
    return makeContainer(std::uint32_t(kTyp), flags, flags & POSFLAG_TITLE ? 1 : 0, typed, typedNumber, text);
}

// Takes the first text of the first text block in each position's body, in project order.
QStringList textsOf(const CProjectDocument &document)
{
    QStringList texts;
    for (const ProjectPosition &p : document.Project().GetPositions())
        texts.append(bodyOf(p.Container).Texts.value(0).Texts[0]);
    return texts;
}

QStringList numbersOf(const CProjectDocument &document)
{
    QStringList numbers;
    for (const ProjectPosition &p : document.Project().GetPositions())
        numbers.append(p.Number);
    return numbers;
}

class HostFunctionsTest : public HostFixture
{
protected:
    HostFunctionsTest()
    {
        CFunctionRegistry::GetHostFunctionTable()->RegisterFunction(kTyp, 1, 4, refreshEntry);
        // The default refresh answers 1 for every position.
        g_refresh = [](std::intptr_t, std::intptr_t, std::intptr_t) { return std::intptr_t(1); };
    }
    ~HostFunctionsTest() override { g_refresh = nullptr; }

    // Positions put straight into the project, numbered.
    void fill(CProjectDocument &document, std::initializer_list<CByteBuffer> positions)
    {
        for (const CByteBuffer &p : positions)
            document.Project().AddPosition(p);
        // Renumbers right away, so each filled project starts with numbers 1, 2, 3 and so on.
        host.RenumberPositions(document, 0);
    }
};

}  // namespace

TEST_F(HostFunctionsTest, AddPositionByModeAndIndex)
{
    struct Case
    {
        std::intptr_t mode;
        std::intptr_t index;
        std::intptr_t result;
        QStringList texts;
    };
    // Mode 0 appends and ignores the index. Mode 1 inserts before the index, and an index equal to
    // the count also appends. Mode 1 with an index past the count or negative, and mode 2, answer
    // 1 and leave the project alone. A successful add marks the project once, updates the views
    // once and renumbers.
    const Case cases[] = {
        {0, 0, 0, {u"A"_s, u"B"_s, u"N"_s}},
        {0, -1, 0, {u"A"_s, u"B"_s, u"N"_s}},  // appending ignores the index
        {1, 0, 0, {u"N"_s, u"A"_s, u"B"_s}},
        {1, 1, 0, {u"A"_s, u"N"_s, u"B"_s}},
        {1, 2, 0, {u"A"_s, u"B"_s, u"N"_s}},  // before the end: appended
        {1, 3, 1, {u"A"_s, u"B"_s}},
        {1, -1, 1, {u"A"_s, u"B"_s}},
        {2, 0, 1, {u"A"_s, u"B"_s}},
    };
    const CByteBuffer added = position(u"N"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " index " << c.index);
        // A fresh project for each case, so cases never see each other's positions or counters.
        CProjectDocument project;
        project.NewProject(0);
        fill(project, {position(u"A"_s), position(u"B"_s)});
        context.active = &project;
        context.modified.clear();
        context.viewUpdates.clear();

        EXPECT_EQ(call(HostCommand::AddPosition, c.mode, c.index, address(added.GetData()), added.GetSize()),
                  c.result);
        EXPECT_EQ(textsOf(project), c.texts);
        const std::size_t changes = c.result == 0 ? 1 : 0;
        EXPECT_EQ(context.modified.size(), changes);
        EXPECT_EQ(context.viewUpdates.size(), changes);
        if (c.result == 0) {
            EXPECT_EQ(numbersOf(project), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        }
    }

    // An empty project: inserting before index 0 appends.
    context.active = &doc;
    EXPECT_EQ(call(HostCommand::AddPosition, 1, 0, address(added.GetData()), added.GetSize()), 0);
    EXPECT_EQ(textsOf(doc), QStringList{u"N"_s});
}

TEST_F(HostFunctionsTest, AddAndReplaceRefuseWhatTheProjectCouldNotRead)
{
    fill(doc, {position(u"A"_s)});
    // Unreadable bytes, a null address and a size of -1 are each refused with 1. Nothing is added
    // or replaced, and the project is never marked.
    const QByteArray garbage = hex("03 00 00 00 03 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 FF 00 00 00");
    const CByteBuffer good = position(u"N"_s);
    EXPECT_EQ(call(HostCommand::AddPosition, 0, 0, address(garbage.data()), garbage.size()), 1);
    EXPECT_EQ(call(HostCommand::AddPosition, 0, 0, 0, 10), 1);
    EXPECT_EQ(call(HostCommand::AddPosition, 0, 0, address(good.GetData()), -1), 1);
    EXPECT_EQ(call(HostCommand::ReplacePosition, 0, address(garbage.data()), garbage.size()), 1);
    EXPECT_EQ(textsOf(doc), QStringList{u"A"_s});
    EXPECT_TRUE(context.modified.empty());
}

TEST_F(HostFunctionsTest, DeferredRenumberingNumbersOnceAtTheEnd)
{
    const CByteBuffer added = position(u"N"_s);
    // While deferred, each add still marks the project but leaves its number empty and does not
    // update the views. Switching off numbers all positions once and updates the views once.
    EXPECT_FALSE(host.SetDeferredRenumbering(true));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(call(HostCommand::AddPosition, 0, 0, address(added.GetData()), added.GetSize()), 0);
    EXPECT_EQ(numbersOf(doc), (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(context.viewUpdates.empty());
    EXPECT_EQ(context.modified.size(), 3u);
    EXPECT_TRUE(host.SetDeferredRenumbering(false));
    EXPECT_EQ(numbersOf(doc), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(context.viewUpdates.size(), 1u);

    // A refresh while deferred renumbers at once, and nothing is left waiting.
    g_refresh = [](std::intptr_t, std::intptr_t, std::intptr_t) { return std::intptr_t(1); };
    host.SetDeferredRenumbering(true);
    ASSERT_EQ(call(HostCommand::AddPosition, 0, 0, address(added.GetData()), added.GetSize()), 0);
    // A refresh while deferred numbers the project at once, so the fourth position reads "4" and
    // switching off afterwards has nothing left to update.
    EXPECT_EQ(call(HostCommand::RefreshPositions, 0), 0);
    EXPECT_EQ(numbersOf(doc).size(), 4);
    EXPECT_EQ(numbersOf(doc).back(), u"4"_s);
    context.viewUpdates.clear();
    host.SetDeferredRenumbering(false);
    EXPECT_TRUE(context.viewUpdates.empty());
}

TEST_F(HostFunctionsTest, ReplacePosition)
{
    fill(doc, {position(u"A"_s), position(u"B"_s, kTextLine), position(u"C"_s)});
    const CByteBuffer priced = position(u"N"_s);
    // The fourth word 0 renumbers and updates the views; 1 keeps the old numbers and skips the
    // view update, but the project is still marked. Out-of-range indexes 3 and -1 answer 1 and
    // change nothing.
    EXPECT_EQ(call(HostCommand::ReplacePosition, 1, address(priced.GetData()), priced.GetSize(), 0), 0);
    EXPECT_EQ(textsOf(doc), (QStringList{u"A"_s, u"N"_s, u"C"_s}));
    EXPECT_EQ(numbersOf(doc), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(context.modified.size(), 1u);
    EXPECT_EQ(context.viewUpdates.size(), 1u);

    // Without renumbering: the numbers stay and the views are left alone.
    const CByteBuffer textLine = position(u"L"_s, kTextLine);
    EXPECT_EQ(call(HostCommand::ReplacePosition, 0, address(textLine.GetData()), textLine.GetSize(), 1), 0);
    EXPECT_EQ(textsOf(doc), (QStringList{u"L"_s, u"N"_s, u"C"_s}));
    EXPECT_EQ(numbersOf(doc), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(context.modified.size(), 2u);
    EXPECT_EQ(context.viewUpdates.size(), 1u);

    for (std::intptr_t index : {std::intptr_t(3), std::intptr_t(-1)})
        EXPECT_EQ(call(HostCommand::ReplacePosition, index, address(priced.GetData()), priced.GetSize(), 0), 1);
    EXPECT_EQ(textsOf(doc), (QStringList{u"L"_s, u"N"_s, u"C"_s}));
    EXPECT_EQ(context.modified.size(), 2u);
}

TEST_F(HostFunctionsTest, MarkedPositions)
{
    std::intptr_t data = 0;
    PlugInSize size = 0;
    // The first word must be 1; with 0, or with a null data or size address, the command answers
    // 1. An empty selection still writes a block, so the plug-in always receives something to
    // read.
    context.marked = {2, 0};
    EXPECT_EQ(call(HostCommand::GetMarkedPositions, 1, address(&data), address(&size)), 0);
    EXPECT_EQ(bytesAt(data, size), hex("02 00 00 00 02 00 00 00 00 00 00 00"));

    context.marked.clear();
    EXPECT_EQ(call(HostCommand::GetMarkedPositions, 1, address(&data), address(&size)), 0);
    EXPECT_EQ(bytesAt(data, size), hex("00 00 00 00"));

    EXPECT_EQ(call(HostCommand::GetMarkedPositions, 0, address(&data), address(&size)), 1);
    EXPECT_EQ(call(HostCommand::GetMarkedPositions, 1, 0, address(&size)), 1);
    EXPECT_EQ(call(HostCommand::GetMarkedPositions, 1, address(&data), 0), 1);
}

TEST_F(HostFunctionsTest, GetPositionHandsOutACopy)
{
    fill(doc, {position(u"A"_s), position(u"B"_s)});
    const QByteArray stored = bytesOf(doc.Project().GetPosition(1).Container);
    std::intptr_t data = 0;
    PlugInSize size = 0;
    // The bytes handed out equal the stored container. They stay unchanged after the position is
    // replaced, so they do not point into the live position.
    EXPECT_EQ(call(HostCommand::GetPosition, 1, address(&data), address(&size)), 0);
    EXPECT_EQ(bytesAt(data, size), stored);

    // It stays readable after the position changed.
    const CByteBuffer replacement = position(u"N"_s);
    EXPECT_EQ(call(HostCommand::ReplacePosition, 1, address(replacement.GetData()), replacement.GetSize(), 0), 0);
    EXPECT_EQ(bytesAt(data, size), stored);

    // An index out of range answers 2, while a null data address answers 1.
    EXPECT_EQ(call(HostCommand::GetPosition, -1, address(&data), address(&size)), 2);
    EXPECT_EQ(call(HostCommand::GetPosition, 2, address(&data), address(&size)), 2);
    EXPECT_EQ(call(HostCommand::GetPosition, 0, 0, address(&size)), 1);
}

TEST_F(HostFunctionsTest, RefreshPositionsHandsEveryPositionToItsPlugIn)
{
    fill(doc, {position(u"A"_s), position(u"B"_s, kTextLine), position(u"C"_s)});
    std::vector<std::intptr_t> refreshed;
    g_refresh = [&](std::intptr_t index, std::intptr_t, std::intptr_t) {
        refreshed.push_back(index);
        return std::intptr_t(1);
    };
    // The first word 1 is refused before any plug-in is asked. With 0, each position is handed to
    // the refresh callback in index order 0, 1, 2, followed by one view update.
    EXPECT_EQ(call(HostCommand::RefreshPositions, 1), 1);
    EXPECT_TRUE(refreshed.empty());
    EXPECT_EQ(call(HostCommand::RefreshPositions, 0), 0);
    EXPECT_EQ(refreshed, (std::vector<std::intptr_t>{0, 1, 2}));
    EXPECT_EQ(context.viewUpdates.size(), 1u);
    EXPECT_EQ(doc.Project().GetPosition(1).Valid, 0);  // refused by its plug-in
}

TEST_F(HostFunctionsTest, LastIndex)
{
    // GetLastIndex is the position count minus one: -1 when the project is empty.
    EXPECT_EQ(call(HostCommand::GetLastIndex), -1);
    fill(doc, {position(u"A"_s), position(u"B"_s), position(u"C"_s)});
    EXPECT_EQ(call(HostCommand::GetLastIndex), 2);
}

TEST_F(HostFunctionsTest, PositionNumberAndSuggestion)
{
    std::intptr_t data = 0;
    PlugInSize size = 0;
    // The fourth word 1 asks for a suggested number. It answers 2 when nothing has been typed,
    // whether the project is empty or filled with untyped positions.
    EXPECT_EQ(call(HostCommand::GetPositionNumber, 0, address(&data), address(&size), 1), 2);  // empty project

    fill(doc, {position(u"T"_s, kTitle), position(u"A"_s), position(u"L"_s, kTextLine)});
    EXPECT_EQ(call(HostCommand::GetPositionNumber, 0, address(&data), address(&size), 1), 2);  // nothing typed
    // With 0, a numbered position answers 0 and writes its number. The text line answers 2, and
    // indexes out of range or a null data address answer 1.
    EXPECT_EQ(call(HostCommand::GetPositionNumber, 1, address(&data), address(&size), 0), 0);
    EXPECT_EQ(bytesAt(data, size), hex("06 00 00 00 31 00 2E 00 31 00"));  // "1.1"
    EXPECT_EQ(call(HostCommand::GetPositionNumber, 2, address(&data), address(&size), 0), 2);
    EXPECT_EQ(call(HostCommand::GetPositionNumber, 3, address(&data), address(&size), 0), 1);
    EXPECT_EQ(call(HostCommand::GetPositionNumber, -1, address(&data), address(&size), 0), 1);
    EXPECT_EQ(call(HostCommand::GetPositionNumber, 1, 0, address(&size), 0), 1);

    fill(doc, {position(u"P"_s, kPriced, 1, u"P10"_s)});
    // Once a position carries the typed number P10, a suggestion is given whatever the index, here
    // 99.
    EXPECT_EQ(call(HostCommand::GetPositionNumber, 99, address(&data), address(&size), 1), 0);
    EXPECT_EQ(bytesAt(data, size), hex("06 00 00 00 50 00 32 00 30 00"));  // "P20"
}

TEST_F(HostFunctionsTest, PriceMode)
{
    doc.PriceMode = 6;
    std::uint32_t mode = 0;
    // Word 1 reads the mode into the pointer, 2 writes it from the pointer, and 3 is refused. A
    // read and a refused kind both mark the project. A null pointer is refused without marking it.
    // Only a write updates the views.
    EXPECT_EQ(call(HostCommand::ProjectPriceMode, 1, address(&mode)), 0);
    EXPECT_EQ(mode, 6u);
    EXPECT_EQ(context.modified.size(), 1u);  // also a read marks the project
    EXPECT_EQ(call(HostCommand::ProjectPriceMode, 3, address(&mode)), 1);
    EXPECT_EQ(context.modified.size(), 2u);
    EXPECT_EQ(call(HostCommand::ProjectPriceMode, 1, 0), 1);
    EXPECT_EQ(context.modified.size(), 2u);
    EXPECT_TRUE(context.viewUpdates.empty());

    mode = 9;
    EXPECT_EQ(call(HostCommand::ProjectPriceMode, 2, address(&mode)), 0);
    EXPECT_EQ(doc.PriceMode, 9u);
    EXPECT_EQ(context.viewUpdates.size(), 1u);
}

TEST_F(HostFunctionsTest, WithoutAProjectWindow)
{
    // With no active project and no project view, each command below gives a fixed answer: 0 for
    // None, -2 for GetLastIndex, 1 for the others. Only the commands that add, replace or read
    // positions, or read the selection, show a program-fault prompt. Nothing is marked and the
    // price stays 0.
    context.active = nullptr;
    context.hasProjectView = false;
    const CByteBuffer container = position(u"A"_s);
    const auto data = address(container.GetData());
    const auto size = std::intptr_t(container.GetSize());
    std::intptr_t outData = 0;
    PlugInSize outSize = 0;
    std::uint32_t mode = 1;
    double price = 0;
    CMemStream request;
    WriteArticleRequest(request, u"", u"", u"ELKO", u"3A", 1, 10.0, 1);
    struct Case
    {
        HostCommand command;
        std::array<std::intptr_t, 4> words;
        std::intptr_t result;
        bool fault;  // reported as a program fault
    };
    const Case cases[] = {
        {HostCommand::AddPosition, {0, 0, data, size}, 1, true},
        {HostCommand::ReplacePosition, {0, data, size, 0}, 1, true},
        {HostCommand::None, {1, 2, 3, 4}, 0, false},
        {HostCommand::GetMarkedPositions, {1, address(&outData), address(&outSize), 0}, 1, true},
        {HostCommand::GetPosition, {0, address(&outData), address(&outSize), 0}, 1, true},
        {HostCommand::RefreshPositions, {0, 0, 0, 0}, 1, false},
        {HostCommand::GetLastIndex, {0, 0, 0, 0}, -2, false},
        {HostCommand::GetPositionNumber, {0, address(&outData), address(&outSize), 1}, 1, false},
        {HostCommand::PriceArticle, {1, address(request.GetData()), request.GetLength(), address(&price)}, 1, false},
        {HostCommand::ProjectPriceMode, {1, address(&mode), 0, 0}, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "host function " << std::intptr_t(c.command));
        prompt.texts.clear();
        EXPECT_EQ(call(c.command, c.words[0], c.words[1], c.words[2], c.words[3]), c.result);
        if (c.fault) {
            ASSERT_EQ(prompt.texts.size(), 1);
            // Only the start of the fault text is compared; what follows "Zeile:" is not checked.
            EXPECT_TRUE(prompt.texts[0].startsWith(u"Programmfehler: Datei:VarnexExe, Zeile:"_s))
                << prompt.texts[0].toStdString();
        } else {
            EXPECT_TRUE(prompt.texts.isEmpty());
        }
    }
    EXPECT_TRUE(context.modified.empty());
    EXPECT_EQ(price, 0.0);
}

TEST_F(HostFunctionsTest, WhileRenumberingTheListCannotChange)
{
    fill(doc, {position(u"A"_s), position(u"B"_s)});
    const CByteBuffer added = position(u"N"_s);
    std::vector<std::intptr_t> answers;
    // The refresh for index 0 runs in the middle of RenumberPositions. At that moment, adding,
    // replacing, refreshing and writing the price mode answer 1, while reading the mode, a
    // position, a number and the last index still answer.
    g_refresh = [&](std::intptr_t index, std::intptr_t, std::intptr_t) {
        if (index != 0)
            return std::intptr_t(1);
        std::intptr_t data = 0;
        PlugInSize size = 0;
        std::uint32_t mode = 4;
        answers = {
            call(HostCommand::AddPosition, 0, 0, address(added.GetData()), added.GetSize()),
            call(HostCommand::ReplacePosition, 1, address(added.GetData()), added.GetSize(), 1),
            call(HostCommand::RefreshPositions, 0),
            call(HostCommand::ProjectPriceMode, 2, address(&mode)),
            // Reading goes on.
            call(HostCommand::ProjectPriceMode, 1, address(&mode)),
            call(HostCommand::GetPosition, 1, address(&data), address(&size)),
            call(HostCommand::GetPositionNumber, 1, address(&data), address(&size)),
            call(HostCommand::GetLastIndex),
        };
        return std::intptr_t(1);
    };
    EXPECT_EQ(host.RenumberPositions(doc, 1), 1);
    // The last answer, 1, is the last index of the two positions. The texts and price mode show
    // that none of the refused changes took effect.
    EXPECT_EQ(answers, (std::vector<std::intptr_t>{1, 1, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(textsOf(doc), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(doc.PriceMode, 0u);

    // Renumbering has ended, so adding is accepted again.
    EXPECT_FALSE(host.IsRenumbering());
    EXPECT_EQ(call(HostCommand::AddPosition, 0, 0, address(added.GetData()), added.GetSize()), 0);
}

TEST_F(HostFunctionsTest, TheDocumentBeingRenumberedWinsOverTheActiveOne)
{
    fill(doc, {position(u"A"_s)});
    CProjectDocument other;
    other.NewProject(0);
    fill(other, {position(u"X"_s), position(u"Y"_s), position(u"Z"_s)});

    std::vector<std::intptr_t> lastIndexes;
    // GetLastIndex asked from inside a refresh answers for the document being renumbered, with
    // three positions, not for the active document with one.
    g_refresh = [&](std::intptr_t, std::intptr_t, std::intptr_t) {
        lastIndexes.push_back(call(HostCommand::GetLastIndex));
        return std::intptr_t(1);
    };
    EXPECT_EQ(host.RenumberPositions(other, 1), 1);
    EXPECT_EQ(lastIndexes, (std::vector<std::intptr_t>{2, 2, 2}));
    EXPECT_EQ(call(HostCommand::GetLastIndex), 0);

    // Opening a project file: its refresh reaches the project being opened.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Projekt.spr"_s);
    ASSERT_TRUE(other.SaveProjectFile(path));
    lastIndexes.clear();
    CProjectDocument opened;
    // The refresher binds the host to the document being opened, so the refreshes that
    // OpenProjectFile runs see that document's three positions.
    CRegistryRefresher refresher(host, opened);
    ASSERT_TRUE(opened.OpenProjectFile(path, 0, refresher));
    EXPECT_EQ(lastIndexes, (std::vector<std::intptr_t>{2, 2, 2}));
    EXPECT_EQ(call(HostCommand::GetLastIndex), 0);
}

TEST_F(HostFunctionsTest, RefreshAnswersAreTakenOnlyWhenReadable)
{
    fill(doc, {position(u"A"_s), position(u"B"_s)});
    const QByteArray garbage = hex("03 00 00 00 03 00 00 00");
    const CByteBuffer rebuilt = position(u"neu"_s);
    // The callback writes a container address and size through the data and size words and answers
    // 0. Index 1 gets a readable container, which replaces the position and leaves it valid. Index
    // 0 gets bytes the project cannot read: its old text stays and it is marked not valid.
    g_refresh = [&](std::intptr_t index, std::intptr_t dataWord, std::intptr_t sizeWord) {
        const bool good = index == 1;
        *reinterpret_cast<std::intptr_t *>(dataWord) = good ? address(rebuilt.GetData()) : address(garbage.data());
        *reinterpret_cast<PlugInSize *>(sizeWord) = PlugInSize(good ? rebuilt.GetSize() : garbage.size());
        return std::intptr_t(0);
    };
    EXPECT_EQ(call(HostCommand::RefreshPositions, 0), 0);
    EXPECT_EQ(textsOf(doc), (QStringList{u"A"_s, u"neu"_s}));
    EXPECT_EQ(doc.Project().GetPosition(0).Valid, 0);
    EXPECT_EQ(doc.Project().GetPosition(1).Valid, 1);
}

TEST_F(HostFunctionsTest, PriceArticle)
{
    // One discount record with purchase factor 0.5, selling factor 1.3 on basis 2, tax 19% and
    // price level 1. The request is written as "elko" and "3a" and still matches "ELKO" and "3A".
    DiscountRecord group = prices.InitRecord;
    group.Producer = u"ELKO"_s;
    group.DiscountGroup = u"3A"_s;
    group.EK = 0.5;
    group.VK1 = 1.3;
    group.VK1Basis = 2;
    prices.DiscountList = {group};
    prices.Tax = 19;
    doc.Project().PriceLevel = 1;

    const auto priceOf = [&](std::intptr_t kind, std::uint32_t requestMode, double &price) {
        CMemStream request;
        WriteArticleRequest(request, u"", u"", u"elko", u"3a", 1, 100.0, requestMode);
        return call(HostCommand::PriceArticle, kind, address(request.GetData()), request.GetLength(),
                    address(&price));
    };
    struct Case
    {
        std::intptr_t kind;
        std::uint32_t requestMode;
        std::uint32_t projectMode;
        double in;
        std::intptr_t result;
        double out;
    };
    // From a list price of 100: purchase is 100 × 0.5 = 50, selling is 50 × 1.3 = 65, and purchase
    // with VAT is 50 × 1.19 = 59.5. Kind 2 takes the mode from the project and answers 2 when the
    // project mode is 0. Kind 3 answers 1, and in both refusals the price is left as it was.
    const Case cases[] = {
        {1, PRICEMODE_LIST, 0, 0, 0, 100.0},
        {1, PRICEMODE_PURCHASE, 0, 0, 0, 50.0},
        {1, PRICEMODE_SELLING, 0, 0, 0, 65.0},
        {1, PRICEMODE_PURCHASE | PRICEMODE_WITH_VAT, 0, 0, 0, 59.5},
        {1, 0, 0, 7.456, 0, 7.46},                    // no price kind: the caller's price, rounded
        {2, PRICEMODE_LIST, PRICEMODE_PURCHASE, 0, 0, 50.0},  // the project's mode
        {2, PRICEMODE_LIST, 0, 3.0, 2, 3.0},          // prices switched off
        {3, PRICEMODE_LIST, PRICEMODE_LIST, 3.0, 1, 3.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " request " << c.requestMode);
        doc.PriceMode = c.projectMode;
        double price = c.in;
        EXPECT_EQ(priceOf(c.kind, c.requestMode, price), c.result);
        EXPECT_EQ(price, c.out);
    }

    double price = 0;
    // A four-byte buffer, a null request and a null price address are each refused with 1, and
    // pricing never marks the project.
    const QByteArray version1 = hex("01 00 00 00");
    EXPECT_EQ(call(HostCommand::PriceArticle, 1, address(version1.data()), version1.size(), address(&price)), 1);
    EXPECT_EQ(call(HostCommand::PriceArticle, 1, 0, 10, address(&price)), 1);
    CMemStream request;
    WriteArticleRequest(request, u"", u"", u"ELKO", u"3A", 1, 100.0, PRICEMODE_LIST);
    EXPECT_EQ(call(HostCommand::PriceArticle, 1, address(request.GetData()), request.GetLength(), 0), 1);
    EXPECT_TRUE(context.modified.empty());
}

// A plug-in's article list asks for a price on every repaint: a project
// whose selling-price level is out of range is told so once, and again only
// when the level changes.
TEST_F(HostFunctionsTest, APriceFaultOfTheProjectIsToldOncePerLevel)
{
    // Every request answers 0, even while the project's level is out of range.
    CMemStream request;
    WriteArticleRequest(request, u"", u"", u"ELKO", u"3A", 1, 100.0, PRICEMODE_SELLING);
    const auto askTimes = [&](int times) {
        for (int i = 0; i < times; ++i) {
            double price = 0;
            EXPECT_EQ(call(HostCommand::PriceArticle, 1, address(request.GetData()), request.GetLength(),
                           address(&price)),
                      0);
        }
    };
    const QString fault = u"Programmfehler: Datei:VarnexExeDoc, Zeile:52"_s;
    // Levels 7 and 9 are out of range and 1 is valid: 40 requests at each bad level show one
    // prompt, and going back to level 1 shows none.
    doc.Project().PriceLevel = 7;
    askTimes(40);
    EXPECT_EQ(prompt.texts, QStringList{fault});
    doc.Project().PriceLevel = 9;
    askTimes(40);
    EXPECT_EQ(prompt.texts, (QStringList{fault, fault}));
    doc.Project().PriceLevel = 1;
    askTimes(3);
    EXPECT_EQ(prompt.texts.size(), 2);
}

TEST_F(HostFunctionsTest, TranslateAndSettings)
{
    QTemporaryDir dir;
    // Translate takes the address of a UTF-16 text and of a section name, and answers the address
    // of a UTF-16 result.
    ASSERT_TRUE(writeFile(dir.filePath(u"settings.csv"_s), "%apptitle;Varnex\n"));
    ASSERT_TRUE(writeFile(dir.filePath(u"translation.csv"_s),
                          "$key1;$key2;$text_en\nString;Speichern?;Save?\nDlgTitle;Titel;Title\n"));
    CTranslation &table = appContext.GetTranslation();
    ASSERT_TRUE(table.LoadSettings(dir.filePath(u"settings.csv"_s)));
    ASSERT_TRUE(table.LoadTranslations(dir.filePath(u"translation.csv"_s), u"en"_s));

    const auto translate = [](const char16_t *text, const char16_t *section) {
        const std::intptr_t answer = call(HostCommand::Translate, address(text), address(section));
        EXPECT_NE(answer, 0);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(answer));
    };
    EXPECT_EQ(translate(u"Speichern?", u"String"), u"Save?"_s);
    EXPECT_EQ(translate(u"Titel", u"DlgTitle"), u"Title"_s);
    // A text without an entry in the given section, or without any entry at all, comes back
    // unchanged.
    EXPECT_EQ(translate(u"Titel", u"String"), u"Titel"_s);  // no translation in that section
    EXPECT_EQ(translate(u"Unbekannt", u"String"), u"Unbekannt"_s);
    // A section of "%%%settings", in any case, looks the text up as a settings key instead; an
    // unknown key gives an empty string.
    for (const char16_t *section : {u"%%%settings", u"%%%SETTINGS", u"%%%Settings"})
        EXPECT_EQ(translate(u"%apptitle", section), u"Varnex"_s);
    EXPECT_EQ(translate(u"%fehlt", u"%%%settings"), QString());
    // A null text gives an empty string, while a null section returns the text unchanged.
    EXPECT_EQ(translate(nullptr, u"String"), QString());
    EXPECT_EQ(translate(u"Speichern?", nullptr), u"Speichern?"_s);
}
