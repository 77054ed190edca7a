// The three exports of a simple plug-in library, compiled into each library
// (never into a static library, so tests may link several plug-ins' code).
// The library names the header of its application object and its namespace,
// whose App() answers the one object.
#include SIMPLE_PLUGIN_APP_HEADER

#include "platform/gui/messageboxprompt.h"
#include "platform/prompt.h"

#include <QGuiApplication>

#include <dlfcn.h>

namespace {

// The library carries its own copy of the platform layer, so its messages
// need a prompt of their own.
platform::MessageBoxPrompt &Prompt()
{
    static platform::MessageBoxPrompt prompt;
    return prompt;
}

// The library's start runs before the first export answers: the host calls
// "PlugInInfo" right after loading the library.
CPlugInApp &StartedApp()
{
    static CPlugInApp &app = []() -> CPlugInApp & {
        Prompt().setTitle(QGuiApplication::applicationDisplayName());
        platform::setPrompt(&Prompt());
        CPlugInApp &started = SIMPLE_PLUGIN_NAMESPACE::App();
        Dl_info info{};
        const bool found = dladdr(reinterpret_cast<void *>(&PlugInInfo), &info) != 0 && info.dli_fname;
        started.InitInstance(found ? QString::fromLocal8Bit(info.dli_fname) : QString());
        return started;
    }();
    return app;
}

}  // namespace

extern "C" {

const PlugInInfoBlock *PlugInInfo(std::intptr_t request)
{
    try {
        return StartedApp().Info(request);
    } catch (...) {
        return nullptr;
    }
}

std::intptr_t LoadPlugIn(const HostFunctionTable *host)
{
    return GuardBoundary([host] {
        CPlugInApp &app = StartedApp();
        const std::intptr_t result = app.Load(host);
        // From now on every message carries the host's application title.
        const QString key = QStringLiteral("%apptitle");
        const QString title = app.Translate(key, QStringLiteral("%%%settings"));
        if (!title.isEmpty() && title != key)
            Prompt().setTitle(title);
        return result;
    });
}

std::intptr_t UnLoadPlugIn()
{
    return 0;
}

}  // extern "C"
