// Any bytes as the two language tables: the input up to the first form feed
// is "settings.csv", the rest "translation.csv". Loading never fails on them,
// and every lookup answers.
#include "core/translation.h"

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

void writeFile(const QString &path, QByteArrayView bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir{scratchTemplate()};
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\f');
    writeFile(dir.filePath("settings.csv"), split < 0 ? input : input.first(split));
    writeFile(dir.filePath("translation.csv"), split < 0 ? QByteArrayView() : input.sliced(split + 1));

    CTranslation table;
    if (!table.Load(dir.path() + u'/'))
        std::abort();
    (void)table.GetSetting(QStringLiteral("%language_sign"));
    for (const char *section : {"String", "Menu", "", "DlgAbout"}) {
        const QString text = table.Lookup(QStringLiteral("Text\nzwei"), QString::fromLatin1(section));
        (void)table.LookupOrDefault(text, QString::fromLatin1(section), QString());
    }
    return 0;
}
