#pragma once
// Writes a catalog description as the plug-in reads it: "products.dat" byte by
// byte in the catalog file's layout (little-endian, packed, pooled
// Windows-1252 strings, absolute offsets), "PluginVarnex.csv" and the tables
// of the "Data" folder (UTF-8, ";"-separated, CR LF line ends).

#include "catalog-plugin/builder/catalogdescription.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace catalogbuilder {

// The bytes of "products.dat"; false with `error` set when the description
// refers to an id it does not declare, a list is too long for its count byte
// or a text has a character that Windows-1252 lacks.
bool buildProductsFile(const CatalogDescription &description, QByteArray *out, QString *error);

// File name below the catalog folder ("PluginVarnex.csv", "Data/articles.csv", ...) -> bytes.
// False with `error` set when a text would break its table (";" or a line break).
bool buildTables(const CatalogDescription &description, std::map<QString, QByteArray> *out, QString *error);

// Writes "products.dat" and every table into `folder` (created when missing),
// each file through a temporary file.
bool writeCatalog(const CatalogDescription &description, const QString &folder, QString *error);

}  // namespace catalogbuilder
