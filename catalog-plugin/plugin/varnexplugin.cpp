// The exports of the plug-in library Varnex. Only these three names leave
// the library; everything else reaches the host through the callbacks that
// "LoadPlugIn" registers.
#include "catalog-plugin/gui/varnexapp.h"

#include "platform/gui/messageboxprompt.h"
#include "platform/prompt.h"

#include <QApplication>

#include <dlfcn.h>

namespace {

// The library's own file: the catalog, the settings and the language bundle lie beside it.
QString libraryPath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void *>(&libraryPath), &info) || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

platform::MessageBoxPrompt g_prompt;

// Started on the first call of an export, once the host's Qt application
// exists; the library's messages then go through message boxes of its own.
// An object, not a pointer: it goes when the host frees the library.
varnex::CVarnexApp &app()
{
    static varnex::CVarnexApp instance;
    static const bool started = [] {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            platform::setPrompt(&g_prompt);
        instance.InitInstance(libraryPath());
        return true;
    }();
    (void)started;
    return instance;
}

}  // namespace

extern "C" {

VARNEX_PLUGIN_EXPORT const PlugInInfoBlock *PlugInInfo(std::intptr_t request)
{
    return reinterpret_cast<const PlugInInfoBlock *>(
        GuardBoundary([&] { return std::intptr_t(app().PlugInInfo(request)); }, 0));
}

VARNEX_PLUGIN_EXPORT std::intptr_t LoadPlugIn(const HostFunctionTable *host)
{
    return GuardBoundary([&] {
        varnex::CVarnexApp &a = app();
        const std::intptr_t result = a.LoadPlugIn(host);
        // Every message of the plug-in carries the host's application title.
        g_prompt.setTitle(a.AppTitle());
        return result;
    });
}

VARNEX_PLUGIN_EXPORT std::intptr_t UnLoadPlugIn()
{
    return 0;
}

}
