// Runs a file's bytes through the whole import without windows: as the
// settings file and as a room list (every question answered Yes), then the
// rows of the combine list, a merge of the first room's first device lines
// and the writing of every room to a host that accepts everything.

#include "exchange/importelektroplussettings.h"
#include "exchange/raumplanerimport.h"
#include "exchange/raumplanerroomlist.h"

#include "platform/prompt.h"
#include "plugin-interface/plugininterface.h"

#include <QByteArray>

#include <cstdint>

namespace {

class YesPrompt : public platform::Prompt
{
public:
    int ask(const QString &, const QString &, platform::PromptButtons, platform::PromptIcon) override
    {
        return platform::AnswerYes;
    }
};

std::intptr_t refuseRegistration(std::intptr_t, std::intptr_t, std::intptr_t, PlugInFunction)
{
    return 1;
}

std::intptr_t acceptCall(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                         std::intptr_t)
{
    return 0;
}

const HostFunctionTable kHost{refuseRegistration, acceptCall};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static YesPrompt prompt;
    platform::setPrompt(&prompt);
    QString text;
    if (!CImportElektroplusSettings::ConvertFileText(
            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), text))
        return 0;
    CImportElektroplusSettings settings;
    settings.LoadText(text);
    CRaumplanerRoomList list;
    if (!list.ParseXml(text))
        return 0;
    CRaumplanerImport::BuildRows(list.Rooms(), settings);
    if (!list.Rooms().empty()) {
        const QList<ImportRowRef> sources = CRaumplanerImport::MergeableRows(list.Rooms(), {{0, 0}, {0, 1}});
        QList<std::int32_t> types;
        for (const ImportRowRef &ref : sources)
            types.append(list.Rooms()[0].Items[std::size_t(ref.Item)].Type);
        CRaumplanerImport::Merge(list.Rooms(), sources, types, 2);
    }
    CRaumplanerImport::WriteRooms(list.Rooms(), settings, &kHost, false);
    return 0;
}
