// Any bytes as a table file: the first byte picks the code page and the open
// mode, the rest is the file. Every line is split and every field read; a
// line never holds a line feed, and every line has one field more than it
// has separators.
#include "plugin-interface/textfile.h"
#include "plugin-interface/tokenizer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Scratch files go to memory when the machine has it: the target writes files on every run.
QString scratchTemplate()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/varnex-fuzz-XXXXXX");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir dir{scratchTemplate()};
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    const quint8 mode = data[0];
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(reinterpret_cast<const char *>(data) + 1, qint64(size - 1));
    }

    CTextFile file;
    file.SetCodePage(mode & 1 ? CTextFile::codePageUtf8 : CTextFile::codePageAnsi);
    const quint32 flags = mode & 2 ? CTextFile::typeBinary : CTextFile::typeText;
    if (!file.Open(path, flags))
        std::abort();

    CTokenizer tokenizer;
    int keyColumn = -1;
    QString line;
    qsizetype lines = 0;
    while (file.ReadString(line)) {
        if (++lines > qsizetype(size))
            std::abort();
        if (line.contains(u'\n'))
            std::abort();
        tokenizer.Split(line);
        if (tokenizer.GetFieldCount() != line.count(u';') + 1)
            std::abort();
        if (tokenizer.IsHeaderLine())
            keyColumn = tokenizer.FindField(u"$KEY1");
        (void)tokenizer.GetField(keyColumn);
        for (int i = -1; i <= tokenizer.GetFieldCount(); ++i)
            (void)tokenizer.GetFieldInt(i);
        for (int i = 0; i <= tokenizer.GetFieldCount(); ++i)
            (void)tokenizer.GetNextFieldInt();
    }
    return 0;
}
