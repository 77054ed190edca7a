// The catalog builder: turns a readable catalog description into the files
// the catalog plug-in reads ("products.dat", "PluginVarnex.csv", "Data/*.csv").
//
//   varnex-catalog-builder <description.json> <output folder>

#include "catalog-plugin/builder/catalogwriter.h"
#include "catalog-plugin/builder/descriptionreader.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: varnex-catalog-builder <description.json> <output folder>\n";
        return 2;
    }
    catalogbuilder::CatalogDescription description;
    QString error;
    if (!catalogbuilder::readDescription(args[1], &description, &error)
        || !catalogbuilder::writeCatalog(description, args[2], &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
