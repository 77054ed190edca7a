// Writes the ids header of a resource module: every symbolic name its
// scripts give an id, as a constant in the namespace named on the command
// line, so that code and tests never spell an id as a bare number.
//
//   varnex-resource-ids <namespace> <header> <script.vrc>...

#include "platform/resourcescript.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: varnex-resource-ids <namespace> <header> <script.vrc>...\n");
        return 2;
    }
    const QString ns = QString::fromLocal8Bit(argv[1]);
    const QString header = QString::fromLocal8Bit(argv[2]);

    platform::ResourceScript scripts;
    QStringList sources;
    for (int i = 3; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        QString error;
        if (!scripts.parse(f.readAll(), path, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        sources << QFileInfo(path).fileName();
    }

    QString text;
    QTextStream out(&text);
    out << "#pragma once\n// Generated from " << sources.join(QStringLiteral(", ")) << "; edit the scripts, not this file.\n\n"
        << "namespace " << ns << " {\n\n";
    for (const platform::ResourceSymbol &sym : scripts.symbols())
        out << "inline constexpr int " << sym.name << " = " << sym.value << ";\n";
    out << "\n}  // namespace " << ns << "\n";
    out.flush();

    // An unchanged header keeps its time stamp, so nothing that includes it is rebuilt.
    const QByteArray bytes = text.toUtf8();
    QFile existing(header);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return 0;
    existing.close();
    QFile f(header);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
