#pragma once
// Reads the readable form of a catalog description: a JSON file (see
// data/catalog/README.md for its keys). Programmes list their colours once and
// their devices and articles once for all colours: "{c}" in an article
// number stands for the colour's code, "{colour}" in a structure path for
// its name, and list prices are multiplied by the colour's price factor.
// The pictures are drawn from the colours' "rgb" values.

#include "catalog-plugin/builder/catalogdescription.h"

#include <QString>

namespace catalogbuilder {

// False with `error` set (naming the key at fault) when the file cannot be
// read, is not JSON, or a key has a value of the wrong kind.
bool readDescription(const QString &path, CatalogDescription *out, QString *error);

}  // namespace catalogbuilder
