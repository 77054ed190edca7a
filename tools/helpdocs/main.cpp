// varnex_helpdocs numbering <ItemNumbering.html> <ItemNumbering.pdf>
// varnex_helpdocs guide <guide.html> <picture folder> <help.pdf>
// Writes the installation's help documents from their HTML sources: the
// numbering help with its examples numbered by the program's own code, and
// the user guide with the pictures of the program's windows.
#include "numberinghelp.h"
#include "pdfdocument.h"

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

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1);
    if (what == u"numbering" && args.size() == 4) {
        const QString source = readSource(args[2]);
        if (source.isEmpty())
            return fail(QStringLiteral("cannot read ") + args[2]);
        return WriteHelpPdf(NumberingHelpHtml(source), QStringLiteral("Positionsnummerierung"), QString(), args[3])
                   ? 0
                   : fail(QStringLiteral("cannot write ") + args[3]);
    }
    if (what == u"guide" && args.size() == 5) {
        const QString source = readSource(args[2]);
        if (source.isEmpty())
            return fail(QStringLiteral("cannot read ") + args[2]);
        return WriteHelpPdf(source, QStringLiteral("Varnex Benutzerhandbuch"), args[3], args[4])
                   ? 0
                   : fail(QStringLiteral("cannot write ") + args[4]);
    }
    return fail(QStringLiteral("usage: varnex_helpdocs numbering <source> <pdf> | guide <source> <pictures> <pdf>"));
}
