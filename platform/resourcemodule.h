#pragma once
// The resources of one module (the main program, a plug-in, the form
// designer, the branding module): its string table, dialog templates, menus,
// accelerator tables, bitmaps and icons, looked up by numeric id.
//
// A module's built-in resources are compiled into it with
// varnex_add_resources(<target> MODULE <name> ...) and appear below
// ":/varnex/<name>/": resource scripts "*.vrc" (resourcescript.h) at the top,
// "bitmap/<id>.bmp|.png" and "icon/<id>.png|.ico|.bmp". A language bundle
// "<name>.lng" (a binary rcc bundle with the same layout at its root, see
// varnex_add_language_bundle) is registered ahead of them: every lookup asks
// the bundle first and falls back to the built-in resources, id by id.
//
// Each module has its own object and its own namespace, so plug-ins with the
// same ids do not see each other's resources. Qt's resource tree is global,
// which is why every module keeps to its own root.

#include "platform/resourcescript.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

class ResourceModule
{
public:
    // Reads the built-in scripts of module `name`. Scripts that fail to parse
    // are left out and named in builtinErrors().
    explicit ResourceModule(const QString &name);
    ~ResourceModule();
    ResourceModule(const ResourceModule &) = delete;
    ResourceModule &operator=(const ResourceModule &) = delete;

    QString name() const { return m_name; }
    QStringList builtinErrors() const { return m_builtinErrors; }

    // Registers the language bundle at `path` ahead of the built-in resources,
    // replacing one registered before. A missing, oversized (over 64 MiB) or
    // broken bundle, or one whose scripts do not parse, is skipped: the result
    // is false and the built-in resources serve alone.
    bool loadLanguageBundle(const QString &path);
    void unloadLanguageBundle();
    bool hasLanguageBundle() const { return !m_bundleRoot.isEmpty(); }

    // Lookups: the language bundle first, then the built-in resources.
    bool hasString(int id) const;
    QString string(int id) const;  // empty when neither has the id
    const DialogTemplate *dialog(int id) const;
    const MenuTemplate *menu(int id) const;
    const AcceleratorTable *accelerators(int id) const;
    QByteArray bitmap(int id) const;  // the file's bytes, BMP or PNG; empty when there is none
    QByteArray icon(int id) const;

    static constexpr qsizetype MaxBundleBytes = 64 * 1024 * 1024;

private:
    static bool readScripts(const QString &root, ResourceScript *script, QStringList *errors);
    QByteArray file(const QString &folder, int id, std::initializer_list<const char *> suffixes) const;

    QString m_name;
    QString m_builtinRoot;
    ResourceScript m_builtin;
    QStringList m_builtinErrors;

    QByteArray m_bundleData;  // registered with Qt while m_bundleRoot is set
    QString m_bundleRoot;
    ResourceScript m_bundle;
};

}  // namespace platform
