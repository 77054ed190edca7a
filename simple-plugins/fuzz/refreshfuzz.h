#pragma once
// The refresh (callback 4) of a simple plug-in's stored position, on any
// bytes a project file may hold: it must answer 0 or 1 without crashing or
// hanging, and what it answers with 0 must refresh again to the same bytes.
//
// The plug-in's CExeFunctions runs inside a bare application object (no
// host, no dialogs), as in a library whose host has no project.

#include "simple-plugins/frame/pluginapp.h"

#include "platform/prompt.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace refreshfuzz {

class SilentPrompt : public platform::Prompt
{
public:
    int ask(const QString &, const QString &, platform::PromptButtons, platform::PromptIcon) override
    {
        return platform::AnswerOk;
    }
};

template <typename Exe>
class App : public CPlugInApp
{
public:
    explicit App(PlugInTyp typ) : CPlugInApp(QStringLiteral("Fuzz"), typ, u"", 0, exe), exe(*this) {}
    Exe exe;

protected:
    std::vector<std::pair<PlugInCallbackId, PlugInFunction>> Callbacks() const override { return {}; }
    QString ErrorMessageFallback() const override { return {}; }
};

template <typename Exe>
QByteArray refresh(App<Exe> &app, const QByteArray &bytes, std::initializer_list<std::uint32_t> kinds, bool *ok)
{
    std::intptr_t address = std::intptr_t(bytes.constData());
    PlugInSize size = PlugInSize(bytes.size());
    const std::intptr_t answer =
        app.RefreshPosition(0, std::intptr_t(&address), std::intptr_t(&size), kinds,
                            [&app](OwnPosition &position, CMemStream &output) { return app.exe.Refresh(position, output); });
    if (answer != 0 && answer != 1)
        std::abort();
    *ok = answer == 0;
    return *ok ? QByteArray(reinterpret_cast<const char *>(address), size) : QByteArray();
}

template <typename Exe>
void run(App<Exe> &app, const std::uint8_t *data, std::size_t size, std::initializer_list<std::uint32_t> kinds)
{
    static SilentPrompt prompt;
    platform::setPrompt(&prompt);
    bool ok = false;
    const QByteArray first = refresh(app, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), kinds, &ok);
    if (!ok)
        return;
    const QByteArray second = refresh(app, first, kinds, &ok);
    if (!ok || second != first) {
        std::fprintf(stderr, "a refreshed position refreshes differently\n");
        std::abort();
    }
}

}  // namespace refreshfuzz
