// The layers of the tree, read from every #include line and from the
// libraries the build makes: a folder includes and links only the folders
// above it in the table below (the README's layout table), QtCore-only code
// uses neither the widget side nor QtGui/QtWidgets, plug-ins use neither
// core/ nor the host, test files stay with their folder, and test support
// (testing/) serves tests only.
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

struct Layer
{
    const char *Folder;
    // Outside its widget parts (gui/ subfolders and WidgetParts) QtCore only;
    // a folder without it is widget side throughout.
    bool QtCoreOnly;
    // A plug-in includes only platform/, plugin-interface/ and itself.
    bool PlugIn;
    QStringList WidgetParts;
};

// A folder may include the folders above it, never those below. A gui/
// subfolder may include the folders above it and their gui/ subfolders.
const Layer kLayers[] = {
    {"platform", true, false, {}},
    {"plugin-interface", true, false, {}},
    {"core", true, false, {}},
    {"print", true, false, {}},
    {"exchange", true, false, {}},
    {"window", true, false, {}},
    // plugin/ builds the plug-in library, which opens the dialogs of gui/.
    {"catalog-plugin", true, true, {QStringLiteral("plugin")}},
    {"simple-plugins", false, true, {}},
    {"designer", true, false, {}},
    {"apps", false, false, {}},
    {"branding", false, false, {}},
    {"data", false, false, {}},
    {"tools", false, false, {}},
    // Tests across the deliverables.
    {"tests", false, false, {}},
};

const QStringList kWidgetModules = {"QtGui", "QtWidgets", "QtPrintSupport", "QtOpenGL", "QtOpenGLWidgets", "QtSvg"};

// The row of the path's top folder in the table; nothing for a folder outside it.
std::optional<qsizetype> layerIndex(const QString &path)
{
    const QString folder = path.section(u'/', 0, 0);
    for (qsizetype i = 0; i < qsizetype(std::size(kLayers)); ++i) {
        if (folder == QLatin1String(kLayers[i].Folder))
            return i;
    }
    return std::nullopt;
}

const Layer *layerOf(const QString &path)
{
    const std::optional<qsizetype> index = layerIndex(path);
    return index ? &kLayers[*index] : nullptr;
}

// The folders of a path below its top folder, without the file name.
QStringList subfolders(const QString &path)
{
    QStringList parts = path.split(u'/');
    parts.removeFirst();
    parts.removeLast();
    return parts;
}

bool isWidgetSide(const QString &path)
{
    const Layer *layer = layerOf(path);
    if (!layer->QtCoreOnly)
        return true;
    for (const QString &part : subfolders(path)) {
        if (part == u"gui" || layer->WidgetParts.contains(part))
            return true;
    }
    return false;
}

// What is wrong with `includer` including `included` (both paths below the
// source tree, in table folders); nothing when the include is allowed.
std::optional<QString> breach(const QString &includer, const QString &included)
{
    const qsizetype from = *layerIndex(includer);
    const qsizetype to = *layerIndex(included);
    const Layer &source = kLayers[from];
    const Layer &target = kLayers[to];
    if (to > from)
        return QStringLiteral("goes up to %1/").arg(QLatin1String(target.Folder));
    if (isWidgetSide(included) && !isWidgetSide(includer))
        return QStringLiteral("pulls the widget side into QtCore code");
    if (source.PlugIn && from != to && to > 1)
        return QStringLiteral("a plug-in includes %1/").arg(QLatin1String(target.Folder));

    const QStringList includedParts = subfolders(included);
    const qsizetype tests = includedParts.indexOf(QStringLiteral("tests"));
    if (tests >= 0) {
        // Only the folder's own tests, fuzz targets and benchmarks; its gui/
        // is a folder of its own.
        const QString owner = included.section(u'/', 0, int(tests)) + u'/';
        const QString below = includer.startsWith(owner) ? includer.mid(owner.size()).section(u'/', 0, 0) : QString();
        if (below != u"tests" && below != u"fuzz" && below != u"bench")
            return QStringLiteral("uses the tests of %1").arg(owner);
    }
    if (includedParts.contains(QStringLiteral("testing"))) {
        const QStringList includerParts = includer.split(u'/');
        const bool testCode = std::any_of(includerParts.begin(), includerParts.end(), [](const QString &part) {
            return part == u"tests" || part == u"fuzz" || part == u"bench" || part == u"testing";
        });
        if (!testCode)
            return QStringLiteral("uses test support outside tests");
    }
    return std::nullopt;
}

bool isWidgetHeader(const QString &name, const QString &qtHeaders)
{
    for (const QString &module : kWidgetModules) {
        if (name == module || name.startsWith(module + u'/'))
            return true;
        if (!name.contains(u'/') && QFileInfo::exists(qtHeaders + u'/' + module + u'/' + name))
            return true;
    }
    return false;
}

struct Include
{
    QString File;  // relative to the source tree
    QString Name;  // as written
    bool Quoted = false;
};

QList<Include> readIncludes(const QString &root)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                         QRegularExpression::MultilineOption);
    QList<Include> includes;
    const QDir tree(root);
    for (const Layer &layer : kLayers) {
        QDirIterator files(root + u'/' + QLatin1String(layer.Folder), {"*.h", "*.hpp", "*.cpp", "*.cxx", "*.c"},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = line.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                includes.append(Include{tree.relativeFilePath(path), m.captured(2), m.captured(1) == u"\""});
            }
        }
    }
    return includes;
}

// A quoted include as the compiler finds it: beside the includer, else from
// the top of the tree (where generated headers keep the path of their
// folder). Empty for one outside the table's folders, such as a moc file.
QString resolve(const QString &root, const Include &include)
{
    const QString beside = QDir::cleanPath(QFileInfo(include.File).path() + u'/' + include.Name);
    if (QFileInfo::exists(root + u'/' + beside))
        return layerOf(beside) ? beside : QString();
    const QString fromTop = QDir::cleanPath(include.Name);
    return layerOf(fromTop) ? fromTop : QString();
}

// A library of the build: the CMakeLists.txt that makes it and what it links.
struct Library
{
    QString ListFile;  // relative to the source tree
    QStringList Links;
};

// The libraries that the folders' CMakeLists.txt files make (those of tests,
// fuzz targets and benchmarks aside), by target name.
QMap<QString, Library> readLibraries(const QString &root)
{
    static const QRegularExpression call(
        QStringLiteral(R"((varnex_add_folder_library|add_library|target_link_libraries)\s*\(([^)]*)\))"));
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z0-9_:]+$)"));
    static const QStringList keywords = {"LIBS", "PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "OBJECT", "SHARED"};
    QMap<QString, Library> libraries;
    const QDir tree(root);
    for (const Layer &layer : kLayers) {
        QDirIterator lists(root + u'/' + QLatin1String(layer.Folder), {"CMakeLists.txt"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (lists.hasNext()) {
            const QString path = tree.relativeFilePath(lists.next());
            const QStringList parts = subfolders(path);
            if (parts.contains(u"tests") || parts.contains(u"fuzz") || parts.contains(u"bench"))
                continue;
            QFile file(root + u'/' + path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = call.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                QStringList args = m.captured(2).simplified().split(u' ', Qt::SkipEmptyParts);
                if (args.isEmpty())
                    continue;
                const QString target = args.takeFirst();
                if (m.captured(1) != u"target_link_libraries")
                    libraries[target].ListFile = path;
                else if (!libraries.contains(target))
                    continue;  // an executable
                if (m.captured(1) == u"add_library")
                    continue;  // its sources
                for (const QString &arg : args) {
                    if (!keywords.contains(arg) && name.match(arg).hasMatch())
                        libraries[target].Links << arg;
                }
            }
        }
    }
    return libraries;
}

TEST(Layers, TheRulesCatchEachKindOfBreach)
{
    struct Case
    {
        const char *includer;
        const char *included;
        bool allowed;
    } const cases[] = {
        {"print/printdatabuilder.cpp", "core/projectdata.h", true},
        {"core/projectdata.cpp", "print/printline.h", false},
        {"window/gui/varnexexeview.cpp", "core/gui/varnexexedoc.h", true},
        {"window/gui/varnexexeview.cpp", "apps/varnexexe/programdialogs.h", false},
        {"core/projectdocument.cpp", "core/gui/mainframe.h", false},
        {"exchange/xlsworkbook.cpp", "platform/gui/colorref.h", false},
        {"catalog-plugin/gui/dlgvxmain.cpp", "platform/gui/templatedialog.h", true},
        {"catalog-plugin/plugin/varnexplugin.cpp", "catalog-plugin/gui/varnexapp.h", true},
        {"catalog-plugin/catalog.cpp", "plugin-interface/memstream.h", true},
        {"catalog-plugin/catalog.cpp", "core/projectdata.h", false},
        {"simple-plugins/textzeile/textzeile.cpp", "catalog-plugin/catalog.h", false},
        {"designer/formwerkdoc.cpp", "core/formfile.h", true},
        {"print/tests/formtemplate_test.cpp", "core/tests/formfixture.h", false},
        {"print/tests/formtemplate_test.cpp", "core/testing/formfixture.h", true},
        {"core/fuzz/projectfile_fuzz.cpp", "core/tests/fuzzseeds.h", true},
        {"core/projectdata.cpp", "core/testing/programfolder.h", false},
        {"catalog-plugin/gui/tests/vxtestsupport.h", "catalog-plugin/tests/catalogtestsupport.h", false},
        {"tools/catalogbuilder/main.cpp", "catalog-plugin/builder/catalogwriter.h", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!breach(QString::fromLatin1(c.includer), QString::fromLatin1(c.included)), c.allowed)
            << c.includer << " -> " << c.included;

    EXPECT_TRUE(isWidgetHeader(QStringLiteral("QWidget"), QStringLiteral(VARNEX_QT_HEADERS)));
    EXPECT_TRUE(isWidgetHeader(QStringLiteral("QtGui/qcolor.h"), QStringLiteral(VARNEX_QT_HEADERS)));
    EXPECT_FALSE(isWidgetHeader(QStringLiteral("QString"), QStringLiteral(VARNEX_QT_HEADERS)));
}

TEST(Layers, EveryIncludeOfTheTreeKeepsToTheLayers)
{
    const QString root = QDir::cleanPath(testing_support::sourcePath(QString()));
    const QList<Include> includes = readIncludes(root);
    ASSERT_GT(includes.size(), 1000);

    QStringList breaches;
    for (const Include &include : includes) {
        if (!include.Quoted) {
            if (!isWidgetSide(include.File) && isWidgetHeader(include.Name, QStringLiteral(VARNEX_QT_HEADERS)))
                breaches << QStringLiteral("%1: <%2> in QtCore code").arg(include.File, include.Name);
            continue;
        }
        const QString target = resolve(root, include);
        if (target.isEmpty())
            continue;
        if (const std::optional<QString> why = breach(include.File, target))
            breaches << QStringLiteral("%1: \"%2\" %3").arg(include.File, include.Name, *why);
    }
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(u'\n').toStdString();
}

TEST(Layers, NoBuildFileUsesTheTestsOfAnotherFolder)
{
    static const QRegularExpression path(QStringLiteral(R"re((?:\.\./|\$\{PROJECT_SOURCE_DIR\}/)[^\s)"]*)re"));
    const QString root = QDir::cleanPath(testing_support::sourcePath(QString()));
    const QDir tree(root);
    QStringList breaches;
    for (const Layer &layer : kLayers) {
        QDirIterator lists(root + u'/' + QLatin1String(layer.Folder), {"CMakeLists.txt"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (lists.hasNext()) {
            const QString listFile = tree.relativeFilePath(lists.next());
            QFile file(root + u'/' + listFile);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = path.globalMatch(text); match.hasNext();) {
                QString named = match.next().captured(0);
                named = named.startsWith(u'$') ? named.section(u'/', 1)
                                               : QDir::cleanPath(QFileInfo(listFile).path() + u'/' + named);
                if (!layerOf(named) || !named.split(u'/').contains(u"tests"))
                    continue;
                if (const std::optional<QString> why = breach(listFile, named + QStringLiteral("/x")))
                    breaches << QStringLiteral("%1: %2 %3").arg(listFile, named, *why);
            }
        }
    }
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(u'\n').toStdString();
}

TEST(Layers, EveryLibraryLinksOnlyTheLayersAboveIt)
{
    const QMap<QString, Library> libraries = readLibraries(testing_support::sourcePath(QString()));
    ASSERT_TRUE(libraries.contains(QStringLiteral("varnex_print")));

    QStringList breaches;
    for (auto library = libraries.begin(); library != libraries.end(); ++library) {
        for (const QString &link : library->Links) {
            if (libraries.contains(link)) {
                if (const std::optional<QString> why = breach(library->ListFile, libraries[link].ListFile))
                    breaches << QStringLiteral("%1 links %2: %3").arg(library.key(), link, *why);
            } else if (link.startsWith(u"Qt6::") && kWidgetModules.contains(QStringLiteral("Qt") + link.mid(5)) &&
                       !isWidgetSide(library->ListFile)) {
                breaches << QStringLiteral("%1 links %2 in QtCore code").arg(library.key(), link);
            }
        }
    }
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(u'\n').toStdString();
}

TEST(Layers, EveryFolderWithSourcesIsInTheTable)
{
    const QString root = testing_support::sourcePath(QString());
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (folder == u"build" || layerOf(folder))
            continue;
        QDirIterator sources(root + u'/' + folder, {"*.h", "*.hpp", "*.cpp", "*.cxx", "*.c"}, QDir::Files,
                             QDirIterator::Subdirectories);
        EXPECT_FALSE(sources.hasNext()) << folder.toStdString() << "/ holds sources but has no place in the layers";
    }
}

}  // namespace
