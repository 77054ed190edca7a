#pragma once
// Files for tests: the source tree's fixtures and a fresh temporary folder per test.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A fixture file below the source tree, e.g. sourcePath("core/tests/data/x.spr").
QString sourcePath(const QString &relative);
// A file below the build tree, e.g. the installation tree "dist".
QString binaryPath(const QString &relative);

QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);

// Bytes from a hex text such as "04 00 00 00 41 00"; blanks and line breaks are ignored.
QByteArray hex(const char *text);

}  // namespace testing_support
