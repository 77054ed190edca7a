/*
 * Builds the scenario catalog that the plug-in tests use, writes and loads it through
 * LoadedCatalog, and fakes the host in FakeHost::Call. Call answers from fields a test sets
 * beforehand, such as factor, priceMode, project, marked and the answer codes. It records what it
 * was handed in deliveries, calls and priceRequests for the test to inspect afterwards. An
 * accepted replacement is written into project, so a later GetPosition returns the new container.
 */
#include "catalog-plugin/testing/catalogtestsupport.h"

#include "catalog-plugin/builder/catalogwriter.h"
#include "platform/testing/testfiles.h"
#include "plugin-interface/articlerequest.h"

#include <gtest/gtest.h>

namespace catalogtest {

using cb::Entry;

cb::CatalogDescription scenarioDescription()
{
    cb::CatalogDescription d;
    d.settings = {{QStringLiteral("%producer"), QStringLiteral("PRODUCER")}};
    // Each device goes into the device table and gets its full text keyed by its id. Later tweaks
    // go through d.devices.back(), so they must directly follow the device call they change.
    auto device = [&d](int id, const QString &text) {
        d.devices.push_back({id, text, false, {}});
        d.texts[cb::TextDeviceFull][QString::number(id)] = text;
    };
    device(DevSwitch, QStringLiteral("Schalter"));
    d.devices.back().hasExtrasList = true;
    d.devices.back().extras = {{1, QStringLiteral("X1")}, {4, QStringLiteral("X4")}};
    d.texts[cb::TextExtra][QStringLiteral("X1")] = QStringLiteral("beleuchtet");
    d.texts[cb::TextExtra][QStringLiteral("X4")] = QStringLiteral("mit Fenster");
    device(DevVerticalExtras1, QStringLiteral("Senkrecht-Schalter"));
    device(DevMissingPart, QStringLiteral("Teil fehlt"));
    device(DevCovers2, QStringLiteral("Doppelsteckdose"));
    device(DevCovers3, QStringLiteral("Dreifachgeraet"));
    device(DevIntegratedFrame, QStringLiteral("Kombination mit Rahmen"));
    device(DevDemandsFrame, QStringLiteral("Regler"));
    device(DevFrameOffset20, QStringLiteral("Breitgeraet"));
    device(DevGroupBC, QStringLiteral("Taster"));
    device(DevSetsOptionA, QStringLiteral("Dimmer"));
    device(DevGroupNoData, QStringLiteral("Steckdose"));
    device(DevNested, QStringLiteral("Drehdimmer"));
    device(DevTwoGroups, QStringLiteral("Datendose"));
    device(DevNotListed, QStringLiteral("Nicht gelistet"));
    device(DevComplete, QStringLiteral("Aufputzschalter"));
    // The frames for 1 to 5 gangs get ids 10000001 to 10000005.
    for (std::uint32_t gangs = 1; gangs <= 5; ++gangs)
        device(int(10000000 + gangs), QStringLiteral("Rahmen %1-fach").arg(gangs));
    device(10000022, QStringLiteral("Rahmen 2-fach breit"));
    device(20000003, QStringLiteral("Reglerrahmen"));

    for (int id : {int(OptA), int(OptB), int(OptC), int(OptD), int(OptE)}) {
        d.options.push_back({id, QString()});
        // The letter is the id's distance from OptA, so 803 gives "Option C".
        d.texts[cb::TextOption][QString::number(id)] = QStringLiteral("Option %1").arg(QChar(u'A' + (id - OptA)));
    }
    d.informations = {{InfoFirst, QString()}, {InfoSecond, QString()}};
    // These keys match InfoFirst and InfoSecond.
    d.texts[cb::TextInformation][QStringLiteral("1")] = QStringLiteral("Hinweis eins");
    d.texts[cb::TextInformation][QStringLiteral("2")] = QStringLiteral("Hinweis zwei");

    // A variant key is the orientation flags ORed with the extras bits. DevSwitch thus has a
    // vertical variant with extras 0 and a variant for both orientations with extras 5, that is 1
    // and 4.
    const std::uint32_t V = cb::kVertical, H = cb::kHorizontal;
    auto parts = [](std::initializer_list<const char *> numbers) {
        std::vector<Entry> entries;
        for (const char *n : numbers)
            entries.push_back(Entry::part(QString::fromLatin1(n)));
        return entries;
    };
    auto with = [](std::vector<Entry> entries, std::initializer_list<Entry> more) {
        entries.insert(entries.end(), more);
        return entries;
    };
    // Every option built here passes true with its parts; DevGroupNoData writes its first option
    // by hand with false and no entries.
    auto option = [&parts](int id, std::initializer_list<const char *> numbers) {
        return Entry::GroupOption{id, true, parts(numbers)};
    };
    std::vector<cb::DeviceOffer> inserts = {
        {DevSwitch, {{V, with(parts({"S-100"}), {Entry::info(InfoFirst)})},
                     {V | H | 5, with(parts({"S-100", "S-105"}), {Entry::secondInfo(InfoSecond)})}}},
        {DevVerticalExtras1, {{V | 1, parts({"S-101"})}}},
        {DevMissingPart, {{V | H, parts({"S-102", "MISSING"})}}},
        {DevCovers2, {{V | H, with(parts({"S-103"}), {Entry::covers(2)})}}},
        {DevCovers3, {{V | H, with(parts({"S-104"}), {Entry::covers(3)})}}},
        {DevIntegratedFrame, {{V | H, with(parts({"S-115"}), {Entry::covers(2), Entry::demandedFrame(20009999)})}}},
        {DevDemandsFrame, {{V | H, with(parts({"S-106"}), {Entry::demandedFrame(20000003)})}}},
        {DevFrameOffset20, {{V | H, with(parts({"S-107"}), {Entry::frameOffset(20)})}}},
        {DevGroupBC, {{V | H, with(parts({"S-108"}), {Entry::propertyGroup({option(OptB, {"P-B"}), option(OptC, {"P-C"})})})}}},
        {DevSetsOptionA, {{V | H, with(parts({"S-109"}), {Entry::automaticOption(OptA),
                                                          Entry::propertyGroup({option(OptB, {"P-B"}), option(OptC, {"P-C"})})})}}},
        {DevGroupNoData, {{V | H, with(parts({"S-110"}), {Entry::propertyGroup({{OptD, false, {}}, option(OptE, {"P-E"})})})}}},
        {DevNested, {{V | H, with(parts({"S-111"}), {Entry::propertyGroup({
                         {OptB, true, with(parts({"P-B"}), {Entry::propertyGroup({option(OptD, {"P-D"}), option(OptE, {"P-E"})})})},
                         option(OptC, {"P-C"})})})}}},
        {DevTwoGroups, {{V | H, with(parts({"S-112"}), {Entry::propertyGroup({option(OptB, {"P-B"}), option(OptC, {"P-C"})}),
                                                        Entry::info(InfoFirst),
                                                        Entry::propertyGroup({option(OptD, {"P-D"}), option(OptE, {"P-E"})})})}}},
        {DevComplete, {{V | H, parts({"S-50001"})}}},
    };
    // The frames are offered in range-colour 12, not in the inserts' range-colour.
    std::vector<cb::DeviceOffer> frames;
    for (int gangs = 1; gangs <= 5; ++gangs)
        frames.push_back({10000000 + gangs, {{V | H, {Entry::part(QStringLiteral("R-%1").arg(gangs))}}}});
    frames.push_back({10000022, {{V | H, parts({"R-22"})}}});
    frames.push_back({20000003, {{V | H, parts({"R-REG"})}}});

    // Only range-colour 11 lists a frame pair, naming 12; 12 and 21 list none.
    cb::RangeColour insertsRc{RcInserts, QString(), 3, true, {{RcFrames, {}}}, true, inserts, {}};
    cb::RangeColour framesRc{RcFrames, QString(), 3, true, {}, true, frames, {}};
    cb::RangeColour withdrawnRc{RcWithdrawn, QString(), 3, true, {}, true, {{DevSwitch, {{V, parts({"S-100"})}}}}, {}};
    // Programme 1 holds range-colours 11 and 12; programme 2 holds only 21 and passes false where
    // programme 1 passes true.
    d.programmes.push_back({1, true, QString(), QString(), true, {insertsRc, framesRc}});
    d.programmes.push_back({2, false, QString(), QString(), true, {withdrawnRc}});
    d.texts[cb::TextProgrammePrint][QStringLiteral("1")] = QStringLiteral("Linea");
    d.texts[cb::TextProgrammePrint][QStringLiteral("2")] = QStringLiteral("Alt");
    // Selection colour texts are keyed by range-colour id.
    d.texts[cb::TextSelectionColour][QStringLiteral("11")] = QStringLiteral("weiss");
    d.texts[cb::TextSelectionColour][QStringLiteral("12")] = QStringLiteral("__");
    d.texts[cb::TextSelectionColour][QStringLiteral("21")] = QStringLiteral("grau");

    // Prices use a decimal comma. "MISSING" is not among the articles, so DevMissingPart lists a
    // part the article table lacks. P-B, R-1 and R-2 carry the colour "weiss".
    const struct { const char *number; const char *price; const char *colour; } articles[] = {
        {"S-100", "10,00", ""}, {"S-105", "2,50", ""},  {"S-101", "3,00", ""},  {"S-102", "4,00", ""},
        {"S-103", "5,00", ""},  {"S-104", "6,00", ""},  {"S-115", "15,00", ""},  {"S-106", "7,00", ""},
        {"S-107", "8,00", ""},  {"S-108", "9,00", ""},  {"S-109", "11,00", ""}, {"S-110", "12,00", ""},
        {"S-111", "13,00", ""}, {"S-112", "14,00", ""}, {"S-50001", "20,00", ""},
        {"P-B", "1,10", "weiss"}, {"P-C", "1,20", ""}, {"P-D", "1,30", ""}, {"P-E", "1,40", ""},
        {"R-1", "1,00", "weiss"}, {"R-2", "2,00", "weiss"}, {"R-3", "3,00", ""}, {"R-4", "4,00", ""},
        {"R-5", "5,00", ""}, {"R-22", "2,20", ""}, {"R-REG", "3,30", ""},
    };
    // Every article gets the text "Teil" plus its number, group G1 and the producer name set in
    // the settings above.
    for (const auto &a : articles)
        d.articles.push_back({QString::fromLatin1(a.number), QStringLiteral("Teil ") + QString::fromLatin1(a.number),
                              QString(), QString::fromLatin1(a.price), QStringLiteral("G1"), QStringLiteral("PRODUCER"),
                              QString::fromLatin1(a.colour)});
    return d;
}

// m_dir is declared before m_catalog, so the catalog is destroyed before the folder is removed.
// EXPECT rather than ASSERT lets a failed write still reach Load, and IsLoaded then reports it.
LoadedCatalog::LoadedCatalog(const cb::CatalogDescription &description) : m_catalog(std::make_unique<CCatalog>())
{
    QString error;
    EXPECT_TRUE(cb::writeCatalog(description, m_dir.path(), &error)) << error.toStdString();
    m_catalog->Load(folder(), description.languageSign);
    EXPECT_TRUE(m_catalog->IsLoaded());
}

std::intptr_t FakeHost::Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    // onCall is told of every command before any answer, unknown ones included.
    if (onCall)
        onCall(command);
    switch (command) {
    case HostCommand::AddPosition:
    case HostCommand::ReplacePosition: {
        // AddPosition passes the container in c with length d; ReplacePosition passes it in b with
        // length c and the target index in a.
        const QByteArray bytes = command == HostCommand::AddPosition
            ? QByteArray(reinterpret_cast<const char *>(c), qsizetype(d))
            : QByteArray(reinterpret_cast<const char *>(b), qsizetype(c));
        deliveries.push_back({command, a, b, bytes, d});
        if (command == HostCommand::ReplacePosition) {
            calls.push_back({command, a});
            // A refused replacement is still recorded in deliveries and calls, but answers 1 and
            // leaves project unchanged.
            if (refusedReplacements.contains(a))
                return 1;
            // The project changes only when the configured answer is 0 and the index lies inside
            // project.
            if (answerOfAddAndReplace == 0 && a >= 0 && std::size_t(a) < project.size())
                project[std::size_t(a)] = bytes;
        }
        // AddPosition is recorded only in deliveries and never changes project.
        return answerOfAddAndReplace;
    }
    case HostCommand::GetMarkedPositions: {
        calls.push_back({command, a});
        // A nonzero answerOfMarked returns before any list is written.
        if (answerOfMarked != 0)
            return answerOfMarked;
        // The answer is a count followed by one DWORD per index, so marked {3, 7} gives 2, 3, 7.
        CMemStream s;
        s.WriteDWord(std::uint32_t(marked.size()));
        for (std::uint32_t index : marked)
            s.WriteDWord(index);
        // The bytes are held in a member, which outlives this call.
        m_positionAnswer = QByteArray(reinterpret_cast<const char *>(s.GetData()), qsizetype(s.GetLength()));
        AnswerBlock(b, c, m_positionAnswer);
        return 0;
    }
    case HostCommand::GetPosition:
        calls.push_back({command, a});
        // An index outside project answers 2.
        if (a < 0 || std::size_t(a) >= project.size())
            return 2;
        m_positionAnswer = project[std::size_t(a)];
        AnswerBlock(b, c, m_positionAnswer);
        return 0;
    case HostCommand::RefreshPositions:
        calls.push_back({command, a});
        return answerOfRefresh;
    case HostCommand::GetPositionNumber: {
        // d == 1 asks for the suggested number; otherwise the number of position a is used. No
        // suggestion, or an index past positionNumbers, leaves the number empty and answers 2.
        const QString number = d == 1 ? suggestedNumber
                               : a >= 0 && std::size_t(a) < positionNumbers.size() ? positionNumbers[std::size_t(a)]
                                                                                    : QString();
        if (number.isEmpty())
            return 2;
        CMemStream s;
        s.WriteString(number);
        m_numberAnswer = QByteArray(reinterpret_cast<const char *>(s.GetData()), qsizetype(s.GetLength()));
        AnswerBlock(b, c, m_numberAnswer);
        return 0;
    }
    case HostCommand::PriceArticle: {
        CMemStream request;
        // The request is read from b with length c; d is where the resulting price is written.
        request.SetContent(reinterpret_cast<const void *>(b), std::uint32_t(c));
        PriceRequest r{a, {}, {}, 0, 0};
        // Only kinds 1 and 2 with a result pointer and a readable request go on. Anything else
        // answers 1 and is not recorded.
        if ((a != 1 && a != 2) || !d
            || !ReadArticleRequest(request, nullptr, nullptr, &r.producer, &r.group, nullptr, &r.listPrice, &r.mode))
            return 1;
        priceRequests.push_back(r);
        // A kind 2 request is recorded, but answers 2 when the price mode is 0; kind 1 is priced
        // in either mode.
        if (a == 2 && priceMode == 0)
            return 2;
        *reinterpret_cast<double *>(d) = r.listPrice * factor;
        return 0;
    }
    case HostCommand::ProjectPriceMode:
        // Only a == 1 with a non-null b gets the price mode.
        if (a != 1 || !b)
            return 1;
        *reinterpret_cast<std::uint32_t *>(b) = priceMode;
        return 0;
    default:
        // Other commands answer -1 and are not recorded.
        return -1;
    }
}

}  // namespace catalogtest
