#include "plugin-interface/textfile.h"

#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QStringDecoder>

namespace {

bool isAnsi(int codePage)
{
    return codePage == CTextFile::codePageAnsi || codePage == 1252;
}

}  // namespace

CTextFile::CTextFile() = default;

CTextFile::~CTextFile()
{
    Close();
}

bool CTextFile::IsUnicodeFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(2) == QByteArrayView("\xFF\xFE", 2);
}

quint32 CTextFile::ProcessFlags(const QString &path, quint32 flags)
{
    m_unicode = false;
    // Only a file opened for reading in text mode can turn out to be UTF-16;
    // it is then read as raw bytes.
    if ((flags & typeText) && !(flags & (modeCreate | modeWrite)) && IsUnicodeFile(path)) {
        m_unicode = true;
        flags = (flags & ~typeText) | typeBinary;
    }
    return flags;
}

bool CTextFile::Open(const QString &path, quint32 flags, QString *errorText)
{
    Close();
    flags = ProcessFlags(path, flags);
    m_openFlags = flags;
    m_writeFailed = false;

    const bool writing = (flags & (modeWrite | modeReadWrite)) != 0;
    QIODevice::OpenMode mode;
    if (!(flags & modeCreate)) {
        // Writing into an existing file keeps what lies beyond the written bytes.
        mode = writing ? (QIODevice::ReadWrite | QIODevice::ExistingOnly) : QIODevice::ReadOnly;
    } else if (flags & modeNoTruncate) {
        mode = QIODevice::ReadWrite;
    } else if ((flags & modeWrite) && !(flags & modeReadWrite)) {
        // A new file's content replaces the old one only once it is complete.
        auto save = std::make_unique<platform::SafeFile>(path);
        if (!save->open()) {
            if (errorText)
                *errorText = save->errorString();
            return false;
        }
        m_save = std::move(save);
        return true;
    } else {
        mode = QIODevice::ReadWrite | QIODevice::Truncate;
    }

    auto file = std::make_unique<QFile>(path);
    if (!file->open(mode)) {
        if (errorText)
            *errorText = file->errorString();
        return false;
    }
    m_file = std::move(file);
    return true;
}

bool CTextFile::IsOpen() const
{
    return m_file || m_save;
}

bool CTextFile::Close()
{
    bool ok = !m_writeFailed;
    if (m_save) {
        // A failed write leaves the old file: commit refuses after any failure.
        ok = m_save->commit() && ok;
        m_save.reset();
    }
    if (m_file) {
        if (m_file->isWritable())
            ok = m_file->flush() && ok;
        m_file->close();
        m_file.reset();
    }
    return ok;
}

bool CTextFile::ReadString(QString &target)
{
    if (!m_file || !m_file->isReadable())
        return false;
    if (m_unicode && m_file->pos() == 0)
        m_file->skip(2);

    QString line;
    if (!(m_unicode ? readUtf16Line(line) : readCodePageLine(line)))
        return false;

    if (line.size() > 1 && line.endsWith(u"\r\n"))
        line.chop(2);
    else if (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
    target = line;
    return true;
}

bool CTextFile::readUtf16Line(QString &line)
{
    char unit[2];
    while (m_file->read(unit, 2) == 2) {
        const auto c = char16_t(static_cast<unsigned char>(unit[0]) | (static_cast<unsigned char>(unit[1]) << 8));
        line.append(QChar(c));
        if (c == u'\n')
            return true;
    }
    // An odd last byte is no code unit and is dropped.
    return !line.isEmpty();
}

bool CTextFile::readCodePageLine(QString &line)
{
    QByteArray bytes = m_file->readLine();
    if (bytes.isEmpty())
        return false;
    // Text mode turns the CR LF at the line's end into a line feed.
    if (!(m_openFlags & typeBinary) && bytes.endsWith("\r\n")) {
        bytes.chop(2);
        bytes.append('\n');
    }
    line = MultiByteToWide(bytes, m_codePage);
    return true;
}

bool CTextFile::WriteString(QStringView text)
{
    if (!m_save && (!m_file || !m_file->isWritable()))
        return false;
    QByteArray bytes;
    if (m_openFlags & typeUnicode) {
        if ((m_save ? m_save->pos() : m_file->pos()) == 0)
            bytes = QByteArray("\xFF\xFE", 2);
        bytes += platform::toUtf16LE(text);
    } else {
        bytes = WideToMultiByte(text, m_codePage);
    }
    if (bytes.isEmpty())
        return true;
    if (m_save ? !m_save->write(bytes) : m_file->write(bytes) != bytes.size()) {
        m_writeFailed = true;
        return false;
    }
    return true;
}

QString CTextFile::MultiByteToWide(QByteArrayView bytes, int codePage)
{
    if (isAnsi(codePage))
        return platform::fromWindows1252(bytes);
    if (codePage == codePageUtf8) {
        // A UTF-8 byte-order mark is text like any other here: it stays U+FEFF.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    return QString();
}

QByteArray CTextFile::WideToMultiByte(QStringView text, int codePage)
{
    if (isAnsi(codePage))
        return platform::toWindows1252(text, '#', nullptr, true);
    if (codePage == codePageUtf8)
        return platform::toUtf8(text);
    return QByteArray();
}

int CTextFile::GetMultiByteLength(QStringView text, int codePage)
{
    if (!isAnsi(codePage) && codePage != codePageUtf8)
        return 0;
    return int(WideToMultiByte(text, codePage).size()) + 1;
}
