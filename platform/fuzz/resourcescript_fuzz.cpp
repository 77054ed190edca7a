// Resource scripts of language bundles come from outside: any bytes must
// parse or fail cleanly.
#include "platform/resourcescript.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    platform::ResourceScript script;
    QString error;
    script.parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), QStringLiteral("fuzz"), &error);
    return 0;
}
