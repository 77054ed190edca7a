/*
 * Tests platform::isSafeRccBundle on bundles built by rcc_test::build, on bundles written by rcc,
 * and on copies of a good bundle with one field overwritten; one test also registers a bundle with
 * QResource to show that an accepted bundle is readable through Qt. Offsets in the damage cases
 * follow build's layout: a 20-byte header, then data, names and tree.
 */
#include "platform/rccbundle.h"
#include "platform/testing/testfiles.h"

#include "rccbuilder.h"

#include <QFile>
#include <QResource>

#include <gtest/gtest.h>

namespace {

using rcc_test::set32;

TEST(RccBundle, HandBuiltBundleIsAcceptedAndReadableThroughQt)
{
    const rcc_test::Layout l = rcc_test::build({{"a.vrc", "eins"}, {"b.vrc", "zwei"}});
    ASSERT_TRUE(platform::isSafeRccBundle(l.bytes));
    const QString root = QStringLiteral("/rcc-test");
    // Qt reads the bundle from l.bytes in place, so the array must stay alive until it is
    // unregistered.
    ASSERT_TRUE(QResource::registerResource(reinterpret_cast<const uchar *>(l.bytes.constData()), root));
    {
        QFile f(QStringLiteral(":/rcc-test/b.vrc"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("zwei"));
    }
    // Qt drops the bundle only when no open file refers to it any more.
    EXPECT_TRUE(QResource::unregisterResource(reinterpret_cast<const uchar *>(l.bytes.constData()), root));
}

TEST(RccBundle, BundleWrittenByRccIsAccepted)
{
    // The bundle rcc wrote in the build tree; an empty result means it was not built.
    const QByteArray lng = testing_support::readFile(testing_support::binaryPath("platform/tests/TestModule.lng"));
    ASSERT_FALSE(lng.isEmpty());
    EXPECT_TRUE(platform::isSafeRccBundle(lng));
    // Any cut of it loses tree nodes or data and is refused.
    for (qsizetype n = 0; n < lng.size(); ++n)
        ASSERT_FALSE(platform::isSafeRccBundle(QByteArrayView(lng).first(n))) << n;
}

TEST(RccBundle, DamagedFieldsAreRefused)
{
    const rcc_test::Layout good = rcc_test::build({{"a.vrc", "eins"}});
    // Version-2 nodes are 22 bytes: the root directory is node 0 and the only file is node 1. In
    // the root, +6 holds the child count and +10 the first child; in a file node, +10 holds the
    // data offset.
    const int root = good.treeOffset;
    const int file = good.treeOffset + 22;
    struct Case
    {
        const char *what;
        int at;
        quint32 value;
    };
    // Each case overwrites one big-endian 32-bit field of a fresh copy; header fields are at 4
    // (version), 8 (tree offset), 12 (data) and 16 (names).
    const Case cases[] = {
        {"version 4", 4, 4},
        {"version 0", 4, 0},
        {"tree beyond the end", 8, 0x7fffffff},
        {"child count beyond the tree", root + 6, 2},
        {"child count near 2^32", root + 6, 0xffffffff},
        {"first child beyond the tree", root + 10, 5},
        {"root's own child is the root: a cycle", root + 10, 0},
        {"name beyond the names", file, 0x10000},
        {"data beyond the end", file + 10, 0x1000},
        {"data length beyond the end", good.dataOffset, 0x7fffffff},
    };
    for (const Case &c : cases) {
        QByteArray b = good.bytes;
        // "first child beyond the tree" uses 5 while the tree holds only nodes 0 and 1.
        set32(b, c.at, c.value);
        EXPECT_FALSE(platform::isSafeRccBundle(b)) << c.what;
    }
    QByteArray zstd = good.bytes;
    // The low byte of the file node's 16-bit flags; 0x04 marks the zstd entry.
    zstd[file + 5] = 0x04;
    EXPECT_FALSE(platform::isSafeRccBundle(zstd)) << "zstd entry";
    QByteArray rootAsFile = good.bytes;
    // Clearing the flags removes the directory bit 0x02 that build sets on the root.
    rootAsFile[root + 5] = 0x00;
    EXPECT_FALSE(platform::isSafeRccBundle(rootAsFile)) << "root is no directory";
    // Empty, ".", ".." and names with a slash are refused, while "..." is an ordinary name.
    for (const char *name : {"", ".", "..", "a/b"})
        EXPECT_FALSE(platform::isSafeRccBundle(rcc_test::build({{name, "x"}}).bytes)) << "name " << name;
    EXPECT_TRUE(platform::isSafeRccBundle(rcc_test::build({{"...", "x"}}).bytes));
    // Four bytes cannot hold the 20-byte header.
    EXPECT_FALSE(platform::isSafeRccBundle("qres")) << "header only";
    EXPECT_FALSE(platform::isSafeRccBundle(QByteArray(64, 'x'))) << "no magic";
}

TEST(RccBundle, CompressedEntryNeedsABoundedSize)
{
    // qCompress puts the unpacked length as a big-endian 32-bit number before the zlib stream.
    const QByteArray packed = qCompress(QByteArray("strings\nend\n"));
    rcc_test::Layout l = rcc_test::build({{"a.vrc", packed}});
    // Flag 0x01 on the file node marks the entry as compressed.
    l.bytes[l.treeOffset + 22 + 5] = 0x01;
    EXPECT_TRUE(platform::isSafeRccBundle(l.bytes));
    // dataOffset + 4 skips the entry's own length field and lands on the unpacked length from
    // qCompress.
    set32(l.bytes, l.dataOffset + 4, 0x7fffffff);  // claims 2 GiB unpacked
    EXPECT_FALSE(platform::isSafeRccBundle(l.bytes));
}

}  // namespace

namespace {

TEST(RccBundle, RccVariantsAreAccepted)
{
    // Seeds written by rcc: format version 1, and zlib-compressed entries.
    for (const char *name : {"rcc_v1.lng", "rcc_zlib.lng", "rcc_uncompressed.lng"}) {
        // rcc_uncompressed.lng is checked alongside the two variants named above.
        const QByteArray b =
            testing_support::readFile(testing_support::sourcePath(QStringLiteral("platform/fuzz/corpus/languagebundle/") + name));
        ASSERT_FALSE(b.isEmpty()) << name;
        EXPECT_TRUE(platform::isSafeRccBundle(b)) << name;
    }
}

}  // namespace
