/*
 * Resolves fixture and build-tree paths from environment variables with compiled-in defaults,
 * reads and writes whole files, and turns hex text into bytes for tests.
 */
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QFile>

namespace testing_support {

QString sourcePath(const QString &relative)
{
    return QDir(qEnvironmentVariable("VARNEX_SOURCE_DIR", QStringLiteral(VARNEX_SOURCE_DIR_DEFAULT))).filePath(relative);
}

QString binaryPath(const QString &relative)
{
    return QDir(qEnvironmentVariable("VARNEX_BINARY_DIR", QStringLiteral(VARNEX_BINARY_DIR_DEFAULT))).filePath(relative);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written; a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray hex(const char *text)
{
    QByteArray digits;
    // Every character that is not a hex digit is dropped, so "0A-0B\n" gives the two bytes 0A 0B.
    for (const char *p = text; *p; ++p)
        if (std::isxdigit(static_cast<unsigned char>(*p)))
            digits += *p;
    return QByteArray::fromHex(digits);
}

}  // namespace testing_support
