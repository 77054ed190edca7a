// Any bytes read as an ini file: every query answers, and writing and reading
// back keeps every value the first reading gave.
#include "platform/inifile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::IniFile ini;
    ini.loadFromBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList sections = ini.sectionNames();
    platform::IniFile again;
    again.loadFromBytes(ini.toBytes());
    for (const QString &s : sections) {
        for (const QString &k : ini.keys(s)) {
            if (ini.value(s, k) != again.value(s, k))
                std::abort();
            (void)ini.intValue(s, k, 7);
        }
    }
    ini.setValue(u"GENERAL", u"Fuzz", QStringLiteral("a\r\n[X]\nb=c"));
    again.loadFromBytes(ini.toBytes());
    if (again.value(u"GENERAL", u"Fuzz") != QStringLiteral("a  [X] b=c"))
        std::abort();
    return 0;
}
