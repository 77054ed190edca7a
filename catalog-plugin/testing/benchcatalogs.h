#pragma once
// The catalogs the catalog benchmarks run on: the demo catalog and a
// generated one 20 times its size, each written once into a temporary folder.

#include <QString>
#include <QTemporaryDir>

namespace benchcatalogs {

struct Catalogs
{
    QTemporaryDir demoDir;
    QTemporaryDir largeDir;
    qint64 demoSize = 0;
    qint64 largeSize = 0;

    Catalogs();
    // 1 the demo catalog, 20 the large one; ends with "/".
    QString folder(int size) const { return (size == 1 ? demoDir.path() : largeDir.path()) + u'/'; }
};

const Catalogs &catalogs();

}  // namespace benchcatalogs
