#pragma once
// A text file read and written one line at a time, with the encoding settled
// per file: a file that begins with FF FE is UTF-16LE, any other file is text
// in the code page set with SetCodePage (ANSI = Windows-1252, or UTF-8).
//
// Lines are returned whole however long they are, without their line end.
// A file opened for writing with modeCreate (and without modeNoTruncate)
// is written to a temporary file that replaces the target only when Close
// succeeds; Close reports whether everything reached the disk.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

class QFile;
namespace platform {
class SafeFile;
}

class CTextFile
{
public:
    // Open flags, with the numbers the callers pass and keep.
    static constexpr quint32 modeRead = 0x0000;
    static constexpr quint32 modeWrite = 0x0001;
    static constexpr quint32 modeReadWrite = 0x0002;
    static constexpr quint32 modeCreate = 0x1000;
    static constexpr quint32 modeNoTruncate = 0x2000;
    static constexpr quint32 typeText = 0x4000;
    static constexpr quint32 typeBinary = 0x8000;
    // WriteString writes UTF-16LE (with FF FE at the start of the file).
    static constexpr quint32 typeUnicode = 0x20000;

    // Code pages understood by the conversions; any other converts nothing.
    static constexpr int codePageAnsi = -1;  // also 1252
    static constexpr int codePageUtf8 = 65001;

    CTextFile();
    ~CTextFile();
    CTextFile(const CTextFile &) = delete;
    CTextFile &operator=(const CTextFile &) = delete;

    // For files without the byte-order mark; kept across opens.
    void SetCodePage(int codePage) { m_codePage = codePage; }
    int GetCodePage() const { return m_codePage; }

    // Opens after the byte-order-mark test of ProcessFlags. False when the
    // file cannot be opened; `errorText` (optional) then says why.
    bool Open(const QString &path, quint32 flags, QString *errorText = nullptr);
    // Sets the UTF-16 flag from the file's first two bytes when the flags ask
    // for reading in text mode, and returns the flags to open with (binary
    // instead of text mode for a UTF-16 file).
    quint32 ProcessFlags(const QString &path, quint32 flags);
    static bool IsUnicodeFile(const QString &path);

    bool IsOpen() const;
    bool IsUnicode() const { return m_unicode; }
    quint32 GetOpenFlags() const { return m_openFlags; }

    // The next line without its line end; false at the end of the file (or on
    // a read error) and then `target` is left as it was.
    bool ReadString(QString &target);
    // Writes the text as it stands (no line end added); false when not all of
    // it could be written.
    bool WriteString(QStringView text);
    // Closes; false when something written did not reach the file.
    bool Close();

    // Conversions between the code pages and UTF-16. Towards a code page other
    // than UTF-8, characters it cannot hold become "#" (after composing
    // combining sequences); invalid UTF-8 becomes U+FFFD.
    static QString MultiByteToWide(QByteArrayView bytes, int codePage);
    static QByteArray WideToMultiByte(QStringView text, int codePage);
    // Bytes the conversion needs, terminator included.
    static int GetMultiByteLength(QStringView text, int codePage);

private:
    bool readUtf16Line(QString &line);
    bool readCodePageLine(QString &line);

    std::unique_ptr<QFile> m_file;             // reading, or writing in place
    std::unique_ptr<platform::SafeFile> m_save;  // a new file's content, replacing the old one on Close
    bool m_unicode = false;
    quint32 m_openFlags = 0;
    int m_codePage = codePageAnsi;
    bool m_writeFailed = false;
};
