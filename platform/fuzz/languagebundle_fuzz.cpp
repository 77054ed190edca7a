// A language bundle comes from outside: whatever the checker accepts must be
// safe for Qt's resource system to register, list and read in full.
#include "platform/rccbundle.h"
#include "platform/resourcescript.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!platform::isSafeRccBundle(bytes))
        return 0;
    const QString root = QStringLiteral("/fuzz-lng");
    if (!QResource::registerResource(reinterpret_cast<const uchar *>(bytes.constData()), root))
        return 0;
    {
        QDirIterator it(u':' + root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray content = f.readAll();
                if (f.fileName().endsWith(u".vrc")) {
                    platform::ResourceScript script;
                    script.parse(content, f.fileName(), nullptr);
                }
            }
        }
    }
    QResource::unregisterResource(reinterpret_cast<const uchar *>(bytes.constData()), root);
    return 0;
}
