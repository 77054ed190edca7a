/*
 * Builds title and title-sum records and stores them, either through the base Store or straight
 * into a given stream; Report turns each StoreResult into 1 or 0 and shows a box on failure. A
 * title sum finds its title by walking back with FindTitleForSum, which reads each earlier
 * position from the host through GetOwnPositionType, then puts the title's host number in its
 * caption. Refresh picks the builder by the stored kind.
 */
#include "simple-plugins/titelsumme/exefunctions.h"

#include "simple-plugins/frame/pluginapp.h"
#include "simple-plugins/titelsumme/resources/stringids.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "plugin-interface/hostcalls.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include <algorithm>

namespace titelsumme {

int CExeFunctions::SaveTitle(const QString &text, int level, CMemStream *output, bool manualNumberFlag,
                             const QString &manualNumber)
{
    CMemStream data;
    WriteTitleData(data, text, level);
    CPositionRecord record;
    record.SetIds(std::uint32_t(PlugInTyp::Title), 1, kTitle);
    // A title carries POSFLAG_TITLE and its level in the body; the manual number flag is stored as
    // 0 or 1.
    record.SetBody(POSFLAG_TITLE, 0, 0, 0.0, 0, 0.0, 0, std::uint32_t(level), QString(), DisplayTexts(text), {},
                   manualNumberFlag ? 1 : 0, manualNumber);
    return Report(Store(record, &data, output));
}

int CExeFunctions::SaveTitelsumme(CMemStream *output)
{
    std::intptr_t start = 0;
    switch (Mode) {
    case Append:
        start = Index;
        break;
    case Insert:
    case IntoStream:
        start = Index - 1;
        break;
    default:
        // Any other mode stores nothing and gives 0 without a message.
        return 0;
    }
    // The no-title caption stays unless a title is found; then the name IDS_TITLE_SUM and number
    // 1.2 give "name 1.2:", and a title without a number gives "name:".
    QString caption = App.GetString(IDS_NO_TITLE);
    const std::intptr_t title = FindTitleForSum(start);
    const bool found = title >= 0;
    if (found) {
        const QString name = App.GetString(IDS_TITLE_SUM);
        QString number;
        caption = GetPositionNumberAt(title, number) ? platform::sformat(u"%s %s:", name, number)
                                                     : platform::sformat(u"%s:", name);
    }
    CPositionRecord record;
    record.SetIds(std::uint32_t(PlugInTyp::Title), 1, kTitleSum);
    if (found) {
        // A sum with a title keeps the title's index and start in its body; one without keeps only
        // three flags and no range.
        record.SetBody(POSFLAG_NO_NUMBER | POSFLAG_TITLE_SUM | POSFLAG_REFRESH_ON_RENUMBER | POSFLAG_NOT_IN_TOTAL |
                           POSFLAG_TOTAL_ONLY | POSFLAG_RANGE_SUM,
                       0, std::uint32_t(title), 0.0, 2, 0.0, std::uint32_t(start), 0, QString(), DisplayTexts(caption), {},
                       0, QString());
    } else {
        record.SetBody(POSFLAG_NO_NUMBER | POSFLAG_REFRESH_ON_RENUMBER | POSFLAG_NOT_IN_TOTAL, 0, 0, 0.0, 0, 0.0, 0, 0,
                       QString(), DisplayTexts(caption), {}, 0, QString());
    }
    // With a stream the sum goes into it whatever the mode.
    if (output)
        return Report(record.WriteContainer(*output, nullptr) ? StoreResult::Stored : StoreResult::OutputWriteFailed);
    return Report(Store(record, nullptr, nullptr));
}

int CExeFunctions::Report(StoreResult result) const
{
    switch (result) {
    case StoreResult::Stored:
        return 1;
    case StoreResult::OutputWriteFailed:
    case StoreResult::WriteFailed:
        platform::showMessage(QStringLiteral("Error: CExeFunctions::WriteContainer"), platform::PromptIcon::Error);
        return 0;
    case StoreResult::HostRefused:
        platform::showMessage(QStringLiteral("Stream speichern fehlgeschlagen"), platform::PromptIcon::Error);
        return 0;
    }
    return 0;
}

std::intptr_t CExeFunctions::FindTitleForSum(std::intptr_t start) const
{
    // Example going back from start 3 over positions title A (0), title B (1), sum (2), foreign
    // (3): 3 is skipped, the sum makes sums 1, B makes titles 1, which is not above 1, and A makes
    // titles 2, so 0 is returned.
    int titles = 0;
    int sums = 0;
    for (std::intptr_t n = start; n >= 0; --n) {
        std::uint32_t type = 0;
        const int own = GetOwnPositionType(n, type);
        if (own < 0)
            return -1;
        if (own == 1)
            continue;
        if (type == kTitle) {
            if (++titles > sums)
                return n;
        } else if (type == kTitleSum) {
            ++sums;
        } else {
            // An own position of any other kind ends the search.
            return -1;
        }
    }
    return -1;
}

int CExeFunctions::GetOwnPositionType(std::intptr_t index, std::uint32_t &type) const
{
    CMemStream container;
    // Any nonzero answer from the host counts as unreadable.
    if (ReadHostPosition(Host, index, container) != 0)
        return -1;
    PositionIds ids;
    if (!ReadPositionContainer(container, &ids, nullptr, nullptr, nullptr))
        return -1;
    // Only SubId 1 of PlugInTyp::Title is this library's; for any other, type is left untouched.
    if (ids.PlugInTyp != std::uint32_t(PlugInTyp::Title) || ids.SubId != 1)
        return 1;
    type = ids.PlugInPositionID;
    return 0;
}

bool CExeFunctions::GetPositionNumberAt(std::intptr_t index, QString &number) const
{
    return ReadHostPositionNumber(Host, index, 0, number) == 0;
}

bool CExeFunctions::Refresh(OwnPosition &position, CMemStream &output)
{
    // A title sum has no private data and is rebuilt from the positions before it, taking the
    // title's current number.
    if (position.Ids.PlugInPositionID == kTitleSum)
        return SaveTitelsumme(&output);
    QString text;
    int level = 0;
    return ReadTitleData(position.PrivateData, text, level) &&
           SaveTitle(text, level, &output, position.Body.ManualNumberFlag != 0, position.Body.ManualNumber);
}

void CExeFunctions::WriteTitleData(CMemStream &stream, const QString &text, int level)
{
    // Truncating first leaves a reused stream with exactly one TitleData.
    stream.Truncate(0);
    stream.WriteDWord(kTitleDataVersion);
    stream.WriteString(text);
    stream.WriteDWord(std::uint32_t(level));
}

bool CExeFunctions::ReadTitleData(CMemStream &stream, QString &text, int &level)
{
    // Seeking and clearing the failed state let the same stream be read again.
    stream.Seek(0);
    stream.ClearFailed();
    std::uint32_t version = 0;
    stream.ReadDWord(version);
    if (stream.Failed() || version > kTitleDataVersion)
        return false;
    // The second argument picks the text form: 1 below version 3, 2 from it.
    if (!stream.ReadString(text, version < 3 ? 1 : 2))
        return false;
    std::uint32_t stored = 0;
    // Below version 2 no level is read, so stored stays 0; any answer but 4 from the read fails.
    if (version >= 2 && stream.ReadDWord(stored) != 4)
        return false;
    // A level from a file decides how deep the numbering nests.
    level = int(std::clamp<std::int32_t>(std::int32_t(stored), 0, kMaxLevel));
    return true;
}

}  // namespace titelsumme
