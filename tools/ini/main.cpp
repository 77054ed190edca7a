// varnex_ini <source> <target>: writes a default settings file as the program
// itself writes one: a new UTF-16LE file with its header, then every section
// and key of the plain ini source in source order (comments are left out).
#include "platform/inifile.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: varnex_ini <source> <target>\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    platform::IniFile in;
    if (!in.load(source)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QFile::remove(target);
    platform::IniFile out;
    if (!platform::IniFile::createNew(target) || !out.load(target)) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    for (const QString &section : in.sectionNames()) {
        if (section.isEmpty() || section == platform::IniFile::markerSection())
            continue;
        for (const QString &key : in.keys(section))
            out.setValue(section, key, in.value(section, key));
    }
    if (!out.save(target)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
