// The branding module's exports. Only these three names leave the library.
#include "aboutdialog.h"
#include "startdialog.h"

#include "platform/resourcemodule.h"
#include "plugin-interface/brandingexports.h"

#include <QApplication>

#include <cstdint>

namespace {

// Set by Init and read by ShowInfo; it stays empty until Init runs.
QString g_languageSign;

const platform::ResourceModule &resources()
{
    // A function-local static, built at the first dialog and kept while the library is loaded.
    static const platform::ResourceModule module(QString::fromLatin1(branding::ResourceModuleName));
    return module;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::intptr_t Init(const char16_t *languageSign)
{
    // A null sign gives an empty string; longer signs are cut to 64 UTF-16 units.
    g_languageSign = languageSign ? QString::fromUtf16(languageSign).left(64) : QString();
    return 1;
}

__attribute__((visibility("default"))) std::intptr_t ShowSplash()
{
    // Without a QApplication no widget can be made, so both dialogs then answer 0.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 0;
    CStartDialog dialog(resources());
    return dialog.Run();
}

__attribute__((visibility("default"))) std::intptr_t ShowInfo()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 0;
    CAboutDialog dialog(resources(), g_languageSign);
    return dialog.exec();
}

}
