#pragma once
// Builds small binary resource bundles by hand from the rcc format's tables
// (version 2: 22-byte tree nodes), files at the root only, so tests can hand
// the checker and the resource module bundles of known shape.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace rcc_test {

inline void put32(QByteArray &b, quint32 v)
{
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
inline void put16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v));
}

// The name hash Qt's resource tree is sorted by.
inline quint32 nameHash(const QString &name)
{
    quint32 h = 0;
    for (QChar c : name) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

struct Layout
{
    QByteArray bytes;
    int treeOffset = 0;
    int dataOffset = 0;
    int nameOffset = 0;
};

inline Layout build(std::vector<std::pair<QString, QByteArray>> files)
{
    std::sort(files.begin(), files.end(),
              [](const auto &a, const auto &b) { return nameHash(a.first) < nameHash(b.first); });
    QByteArray data, names, tree;
    std::vector<std::pair<quint32, quint32>> offsets;  // name, data
    for (const auto &[name, content] : files) {
        offsets.emplace_back(names.size(), data.size());
        put32(data, content.size());
        data += content;
        put16(names, name.size());
        put32(names, nameHash(name));
        for (QChar c : name)
            put16(names, c.unicode());
    }
    // Root: a directory whose children are nodes 1..n.
    put32(tree, 0);
    put16(tree, 0x02);
    put32(tree, quint32(files.size()));
    put32(tree, 1);
    tree.append(8, '\0');
    for (const auto &[nameAt, dataAt] : offsets) {
        put32(tree, nameAt);
        put16(tree, 0);
        put16(tree, 0);  // country
        put16(tree, 1);  // language: C, the entry every locale falls back to
        put32(tree, dataAt);
        tree.append(8, '\0');
    }
    Layout l;
    l.dataOffset = 20;
    l.nameOffset = l.dataOffset + data.size();
    l.treeOffset = l.nameOffset + names.size();
    l.bytes = "qres";
    put32(l.bytes, 2);
    put32(l.bytes, l.treeOffset);
    put32(l.bytes, l.dataOffset);
    put32(l.bytes, l.nameOffset);
    l.bytes += data + names + tree;
    return l;
}

inline void set32(QByteArray &b, int at, quint32 v)
{
    b[at] = char(v >> 24);
    b[at + 1] = char(v >> 16);
    b[at + 2] = char(v >> 8);
    b[at + 3] = char(v);
}

}  // namespace rcc_test
