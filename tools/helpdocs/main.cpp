// varnex_helpdocs numbering <ItemNumbering.html> <ItemNumbering.pdf>
// varnex_helpdocs guide <guide.html> <picture folder> <help.pdf> <help.ini>
// Writes the installation's help documents from their HTML sources: the
// numbering help with its examples numbered by the program's own code, and
// the user guide with the pictures of the program's windows and the map of
// its help contexts: an anchor "context-<n>" of the guide becomes the key
// <n> of section "MAP", its value the anchor's page.
#include "numberinghelp.h"
#include "pdfdocument.h"

#include "platform/inifile.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

QString readSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

int fail(const QString &text)
{
    std::fprintf(stderr, "varnex_helpdocs: %s\n", qPrintable(text));
    return 1;
}

bool writeHelpMap(const QHash<QString, int> &anchors, const QString &path)
{
    const QString prefix = QStringLiteral("context-");
    platform::IniFile map;
    for (auto it = anchors.begin(); it != anchors.end(); ++it)
        if (it.key().startsWith(prefix))
            map.setInt(u"MAP", it.key().mid(prefix.size()), it.value());
    return map.save(path);
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1);
    const bool numbering = what == u"numbering" && args.size() == 4;
    const bool guide = what == u"guide" && args.size() == 6;
    if (!numbering && !guide)
        return fail(QStringLiteral("usage: varnex_helpdocs numbering <source> <pdf>"
                                   " | guide <source> <pictures> <pdf> <map>"));
    const QString source = readSource(args[2]);
    if (source.isEmpty())
        return fail(QStringLiteral("cannot read ") + args[2]);
    if (numbering)
        return WriteHelpPdf(NumberingHelpHtml(source), QStringLiteral("Positionsnummerierung"), QString(), args[3])
                   ? 0
                   : fail(QStringLiteral("cannot write ") + args[3]);
    const std::optional<QHash<QString, int>> anchors =
        WriteHelpPdf(source, QStringLiteral("Varnex Benutzerhandbuch"), args[3], args[4]);
    if (!anchors)
        return fail(QStringLiteral("cannot write ") + args[4]);
    return writeHelpMap(*anchors, args[5]) ? 0 : fail(QStringLiteral("cannot write ") + args[5]);
}
