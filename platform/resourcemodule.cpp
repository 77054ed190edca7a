/*
 * Serves one module's resources from two roots in Qt's resource tree: the built-in
 * ":/varnex/<name>" root, read at construction, and an optional language bundle registered from a
 * file. Each root's ".vrc" scripts are parsed into a ResourceScript, and every lookup asks the
 * bundle first and then the built-in one. Qt reads registered bundle data in place, so the bytes
 * stay in m_bundleData while m_bundleRoot is set. Loading unloads first, so a module has at most
 * one bundle registered.
 */
#include "platform/resourcemodule.h"

#include "platform/rccbundle.h"

#include <QDir>
#include <QFile>
#include <QResource>

namespace platform {

namespace {

// Caps a single bitmap or icon read through file(); a larger file yields empty bytes.
constexpr qsizetype MaxResourceFileBytes = 16 * 1024 * 1024;

// Each load takes a fresh number, so every registration gets a root of its own. For module "main"
// the first bundle lands at "/varnex-lng/main/1" and the next at ".../2".
int g_bundleCounter = 0;

// An empty result stands for both an unreadable file and one over `limit`; read() is bounded as
// well in case the size was misreported.
QByteArray readResourceFile(const QString &path, qsizetype limit)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > limit)
        return QByteArray();
    return f.read(limit);
}

}  // namespace

ResourceModule::ResourceModule(const QString &name)
    : m_name(name), m_builtinRoot(QStringLiteral(":/varnex/") + name)
{
    readScripts(m_builtinRoot, &m_builtin, &m_builtinErrors);
}

ResourceModule::~ResourceModule()
{
    unloadLanguageBundle();
}

// Files come in name order, so among scripts the later name is the one refused for a duplicate id.
// A failing script adds nothing (parse() is all or nothing), but the others are still read; the
// result is false if any one failed.
bool ResourceModule::readScripts(const QString &root, ResourceScript *script, QStringList *errors)
{
    // Filtered by hand: a name filter compiles a regular expression per call.
    const QStringList names = QDir(root).entryList(QDir::Files, QDir::Name);
    bool allRead = true;
    for (const QString &n : names) {
        if (!n.endsWith(QLatin1String(".vrc")))
            continue;
        const QString path = root + u'/' + n;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() > ResourceScript::MaxScriptBytes) {
            errors->append(path + QStringLiteral(": cannot be read"));
            allRead = false;
            continue;
        }
        QString error;
        if (!script->parse(f.readAll(), path, &error)) {
            errors->append(error);
            allRead = false;
        }
    }
    return allRead;
}

bool ResourceModule::loadLanguageBundle(const QString &path)
{
    // Unloading before any check means a failed load leaves no bundle at all, only the built-in
    // resources.
    unloadLanguageBundle();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxBundleBytes)
        return false;
    QByteArray data = f.read(MaxBundleBytes);
    if (!isSafeRccBundle(data))
        return false;
    const QString root = QStringLiteral("/varnex-lng/%1/%2").arg(m_name).arg(++g_bundleCounter);
    // The data pointer must stay valid while registered; on success it moves into m_bundleData,
    // and a moved QByteArray keeps its buffer.
    if (!QResource::registerResource(reinterpret_cast<const uchar *>(data.constData()), root))
        return false;
    ResourceScript script;
    QStringList errors;
    // Any script error rejects the whole bundle, unlike the built-in scripts, where the others are
    // kept.
    if (!readScripts(u':' + root, &script, &errors)) {
        QResource::unregisterResource(reinterpret_cast<const uchar *>(data.constData()), root);
        return false;
    }
    m_bundleData = std::move(data);
    m_bundleRoot = root;
    m_bundle = std::move(script);
    return true;
}

void ResourceModule::unloadLanguageBundle()
{
    if (m_bundleRoot.isEmpty())
        return;
    // This must run before m_bundleData is cleared, since Qt still points into those bytes.
    QResource::unregisterResource(reinterpret_cast<const uchar *>(m_bundleData.constData()), m_bundleRoot);
    m_bundleRoot.clear();
    m_bundleData.clear();
    m_bundle = ResourceScript();
}

bool ResourceModule::hasString(int id) const
{
    return m_bundle.string(id) || m_builtin.string(id);
}

QString ResourceModule::string(int id) const
{
    if (const QString *s = m_bundle.string(id))
        return *s;
    if (const QString *s = m_builtin.string(id))
        return *s;
    return QString();
}

const DialogTemplate *ResourceModule::dialog(int id) const
{
    const DialogTemplate *d = m_bundle.dialog(id);
    return d ? d : m_builtin.dialog(id);
}

const MenuTemplate *ResourceModule::menu(int id) const
{
    const MenuTemplate *m = m_bundle.menu(id);
    return m ? m : m_builtin.menu(id);
}

const AcceleratorTable *ResourceModule::accelerators(int id) const
{
    const AcceleratorTable *a = m_bundle.accelerators(id);
    return a ? a : m_builtin.accelerators(id);
}

// Tries the bundle root before the built-in one and, within each root, the suffixes in the order
// given. The first path that exists decides the result, even when reading it fails. For example,
// bitmap(144) checks ".../bitmap/144.bmp", then "144.png", in the bundle first.
QByteArray ResourceModule::file(const QString &folder, int id, std::initializer_list<const char *> suffixes) const
{
    QStringList roots;
    if (!m_bundleRoot.isEmpty())
        roots.append(u':' + m_bundleRoot);
    roots.append(m_builtinRoot);
    for (const QString &root : roots) {
        for (const char *suffix : suffixes) {
            const QString path = QStringLiteral("%1/%2/%3%4").arg(root, folder).arg(id).arg(QLatin1String(suffix));
            if (QFile::exists(path))
                return readResourceFile(path, MaxResourceFileBytes);
        }
    }
    return QByteArray();
}

QByteArray ResourceModule::bitmap(int id) const
{
    return file(QStringLiteral("bitmap"), id, {".bmp", ".png"});
}

QByteArray ResourceModule::icon(int id) const
{
    return file(QStringLiteral("icon"), id, {".png", ".ico", ".bmp"});
}

}  // namespace platform
