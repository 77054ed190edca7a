#include "platform/safefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace platform {

SafeFile::SafeFile(const QString &path)
    : m_file(path)
{
}

SafeFile::~SafeFile()
{
    cancel();
}

bool SafeFile::open()
{
    m_error.clear();
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(m_file.errorString());
    return true;
}

bool SafeFile::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    return false;
}

bool SafeFile::write(QByteArrayView bytes)
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("The file is not open"));
    if (!m_error.isEmpty())
        return false;
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        return fail(m_file.errorString());
    return true;
}

bool SafeFile::seek(qint64 offset)
{
    if (!m_file.isOpen() || !m_error.isEmpty())
        return false;
    if (!m_file.seek(offset))
        return fail(m_file.errorString());
    return true;
}

bool SafeFile::flush()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("The file is not open"));
    if (!m_error.isEmpty())
        return false;
    // QFileDevice keeps the first error; a failed flush leaves it set even
    // when flush() itself cannot tell.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    return true;
}

bool SafeFile::commit()
{
    if (!flush()) {
        cancel();
        return false;
    }
    // QSaveFile syncs too but ignores the result; a file system that reports
    // a lost write only here must not yield a success.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        cancel();
        return false;
    }
    if (!m_file.commit())
        return fail(m_file.errorString());
    return true;
}

void SafeFile::cancel()
{
    if (!m_file.isOpen())
        return;
    // QSaveFile removes its temporary file on a cancelled commit.
    m_file.cancelWriting();
    m_file.commit();
}

bool saveFile(const QString &path, QByteArrayView bytes, QString *errorText)
{
    SafeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    return false;
}

std::optional<QByteArray> readWholeFile(const QString &path, qint64 maxSize, QString *errorText)
{
    const auto refuse = [errorText](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return std::nullopt;
    };
    const QString tooLarge = QStringLiteral("The file is larger than %1 bytes").arg(maxSize);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    if (file.size() > maxSize)
        return refuse(tooLarge);
    // Read in chunks rather than by the size: a file that grows meanwhile, or
    // has no size (a pipe), still stops at the cap.
    QByteArray bytes;
    bytes.reserve(file.size());
    char chunk[16384];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            return refuse(file.errorString());
        if (n == 0)
            return bytes;
        if (n > maxSize - bytes.size())
            return refuse(tooLarge);
        bytes.append(chunk, n);
    }
}

}  // namespace platform
