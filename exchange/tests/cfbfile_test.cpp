/*
 * Tests CfbFile, the compound file writer, which takes Create, then AddStream and WriteStream per
 * stream, then Commit. The tests read the written bytes back with helpers that find sectors after
 * the 512-byte header, follow FAT entries through the header's FAT table and pick fields from
 * 128-byte directory entries. They compare header, FAT, mini FAT, directory and DIFAT against
 * worked layouts. When /usr/bin/python3 exists, streams are also read back through olefile
 * scripts, and a file size limit makes writes fail.
 */
#include "exchange/cfbfile.h"

#include "exchange/testing/outsidetools.h"
#include "platform/testing/filesizelimit.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using testing_support::hex;
using testing_support::readFile;

namespace {

// The FAT's marks for a free sector, the end of a chain and a sector that holds the FAT itself.
constexpr quint32 Free = 0xFFFFFFFF;
constexpr quint32 End = 0xFFFFFFFE;
constexpr quint32 FatMark = 0xFFFFFFFD;

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

QByteArray pattern(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char((i * 7 + 3) & 0xFF);
    return data;
}

// Sector n of a file lies after the 512-byte header.
qsizetype sectorOffset(quint32 sector)
{
    return 512 * (qsizetype(sector) + 1);
}

quint32 fatEntry(const QByteArray &file, quint32 n)
{
    // The header's FAT table starts at 0x4C with one 4-byte sector number per slot, and each
    // 512-byte FAT sector holds 128 entries, so entry 129 is entry 1 of the sector in slot 1. Only
    // the 109 header slots are read, so n must stay below 109 × 128.
    const quint32 fatSector = u32(file, 0x4C + 4 * (n / 128));
    return u32(file, sectorOffset(fatSector) + 4 * (n % 128));
}

// Directory fields read here: child at 76, left at 68, right at 72, start sector at 116, and the
// low 32 bits of the size at 120.
struct Entry
{
    quint32 child, left, right, start, size;
};

Entry dirEntry(const QByteArray &file, int n)
{
    // Entries are 128 bytes and counted from sector 1, so entries beyond the fourth assume the
    // directory continues in sector 2, which the tree test checks.
    const qsizetype at = sectorOffset(1) + 128 * n;
    return {u32(file, at + 76), u32(file, at + 68), u32(file, at + 72), u32(file, at + 116), u32(file, at + 120)};
}

// Writes data as the one stream "Workbook" and returns the whole file.
QByteArray writeOneStream(const QString &path, const QByteArray &data)
{
    CfbFile cfb;
    EXPECT_TRUE(cfb.Create(path));
    EXPECT_EQ(cfb.AddStream(u"Workbook"), CfbOk);
    EXPECT_EQ(cfb.WriteStream(u"Workbook", data.constData(), quint32(data.size())), CfbOk);
    EXPECT_TRUE(cfb.Commit());
    return readFile(path);
}

QByteArray streamThroughOlefile(const QString &path, QByteArray *entries = nullptr)
{
    const QString out = path + ".stream";
    // olestream.py gets the file and an output path. The stream's bytes are read from that output
    // file, and the script's standard output goes to entries when asked for.
    const ToolRun run = runPythonTool("olestream.py", {path, out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    if (entries)
        *entries = run.out;
    return readFile(out);
}

}  // namespace

// Header, FAT and directory of a file with one empty stream, from the format tables.
TEST(CfbFile, EmptyStreamFileIsExactly1536Bytes)
{
    // Header fields in order: signature, 16 zero bytes, minor version 0x3B, major 3, byte order
    // FFFE, sector shift 9 (512 bytes), mini shift 6 (64), reserved, 0 directory sectors, 1 FAT
    // sector, directory at sector 1, transaction 0, mini cutoff 4096, no mini FAT, no DIFAT, then
    // the FAT table with sector 0 followed by 108 free slots.
    const QByteArray header =
        hex("D0 CF 11 E0 A1 B1 1A E1") + QByteArray(16, '\0')
        + hex("3B 00 03 00 FE FF 09 00 06 00") + QByteArray(6, '\0')
        + hex("00000000 01000000 01000000 00000000 00100000 FEFFFFFF 00000000 FEFFFFFF 00000000")
        + hex("00000000") + QByteArray(108 * 4, '\xFF');
    // Sector 0 is marked as FAT, sector 1 (the directory) ends its chain, and the other 126
    // entries are free.
    const QByteArray fat = hex("FDFFFFFF FEFFFFFF") + QByteArray(126 * 4, '\xFF');
    // Root: the name in UTF-16, name length 0x16 = 22 bytes with the terminator, type 5, black, no
    // siblings, child 1, start at end of chain, size 0.
    const QByteArray root = hex("52 00 6F 00 6F 00 74 00 20 00 45 00 6E 00 74 00 72 00 79 00") + QByteArray(44, '\0')
                            + hex("16 00 05 01 FFFFFFFF FFFFFFFF 01000000") + QByteArray(36, '\0')
                            + hex("FEFFFFFF 00000000 00000000");
    // The stream entry: name length 18 bytes, type 2, no links, start at end of chain, size 0.
    const QByteArray workbook = hex("57 00 6F 00 72 00 6B 00 62 00 6F 00 6F 00 6B 00") + QByteArray(48, '\0')
                                + hex("12 00 02 01 FFFFFFFF FFFFFFFF FFFFFFFF") + QByteArray(36, '\0')
                                + hex("FEFFFFFF 00000000 00000000");
    // 512 header + 512 FAT sector + a 512-byte directory sector whose last two entries are zero.
    const QByteArray expected = header + fat + root + workbook + QByteArray(256, '\0');
    ASSERT_EQ(expected.size(), 1536);

    QTemporaryDir dir;
    const QString path = dir.filePath("empty.cfb");
    EXPECT_EQ(writeOneStream(path, QByteArray()), expected);

    // Without the stream, only the root entry is there.
    CfbFile cfb;
    ASSERT_TRUE(cfb.Create(path));
    EXPECT_TRUE(cfb.IsOpen());
    ASSERT_TRUE(cfb.Commit());
    EXPECT_FALSE(cfb.IsOpen());
    const QByteArray created = readFile(path);
    ASSERT_EQ(created.size(), 1536);
    // Without a stream, the root entry's child at byte 76 holds no link.
    EXPECT_EQ(created.mid(1024, 128), root.left(76) + hex("FFFFFFFF") + root.mid(80));
    // The three unused directory entries are all zero.
    EXPECT_EQ(created.mid(1152), QByteArray(384, '\0'));
}

struct SizeCase
{
    // size is the stream's bytes; fileSize is the expected file length.
    quint32 size;
    qsizetype fileSize;
    quint32 rootSize;  // the mini stream's size; 0 for a large stream
};

class CfbSizeTable : public testing::TestWithParam<SizeCase>
{};

TEST_P(CfbSizeTable, LayoutFollowsTheSizeTable)
{
    const SizeCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("s.cfb");
    const QByteArray data = pattern(c.size);
    const QByteArray file = writeOneStream(path, data);
    ASSERT_EQ(file.size(), c.fileSize);

    const Entry root = dirEntry(file, 0);
    const Entry stream = dirEntry(file, 1);
    EXPECT_EQ(root.child, 1u);
    EXPECT_EQ(stream.size, c.size);
    EXPECT_EQ(root.size, c.rootSize);
    EXPECT_EQ(fatEntry(file, 0), FatMark);
    EXPECT_EQ(fatEntry(file, 1), End);

    if (c.size == 0) {
        EXPECT_EQ(root.start, End);
        EXPECT_EQ(stream.start, End);
    } else if (c.size < 4096) {
        // Container sectors 2, 4, 5, ...; the mini FAT in sector 3.
        const quint32 m = (c.size + 63) / 64;
        const quint32 k = (64 * m + 511) / 512;
        EXPECT_EQ(root.start, 2u);
        EXPECT_EQ(stream.start, 0u);
        EXPECT_EQ(u32(file, 0x3C), 3u);
        EXPECT_EQ(u32(file, 0x40), 1u);
        // The container chain skips sector 3, which the mini FAT takes, and runs 2, 4, 5, … up to
        // k + 2.
        EXPECT_EQ(fatEntry(file, 2), k == 1 ? End : 4u);
        EXPECT_EQ(fatEntry(file, 3), End);
        for (quint32 s = 4; s <= k + 2; ++s) {
            EXPECT_EQ(fatEntry(file, s), s == k + 2 ? End : s + 1) << s;
        }
        // The first sector after the container chain is free; for k = 1 that is sector 4, hence
        // the max.
        EXPECT_EQ(fatEntry(file, std::max(k + 3, 4u)), Free);
        for (quint32 i = 0; i < 128; ++i) {
            // The mini FAT chains mini sectors 0 to m - 1 in order. One mini FAT sector of 128
            // entries covers up to 8192 bytes, more than the 4096 limit.
            EXPECT_EQ(u32(file, sectorOffset(3) + 4 * i), i + 1 < m ? i + 1 : (i + 1 == m ? End : Free)) << i;
        }
        EXPECT_EQ(file.mid(sectorOffset(2), qMin<qsizetype>(c.size, 512)), data.left(512));
    } else {
        // From 4096 bytes on, the stream goes straight into sectors from 2 on, with no mini
        // stream: 4096 bytes take 8 sectors, 10 with FAT and directory, 5632 bytes with the
        // header.
        EXPECT_EQ(root.start, End);
        EXPECT_EQ(stream.start, 2u);
        EXPECT_EQ(u32(file, 0x3C), End);
        EXPECT_EQ(u32(file, 0x40), 0u);
        EXPECT_EQ(file.mid(sectorOffset(2), 512), data.left(512));
    }

    if (pythonAvailable()) {
        EXPECT_EQ(streamThroughOlefile(path), data);
    }
}

// 64512 bytes are 126 data sectors, which with FAT and directory fill the first FAT sector's 128
// entries. One byte more needs a 127th data sector and a second FAT sector, giving 67072 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, CfbSizeTable,
                         testing::Values(SizeCase{0, 1536, 0}, SizeCase{1, 2560, 64}, SizeCase{64, 2560, 64},
                                         SizeCase{65, 2560, 128}, SizeCase{512, 2560, 512},
                                         SizeCase{513, 3072, 576}, SizeCase{4095, 6144, 4096},
                                         SizeCase{4096, 5632, 0}, SizeCase{64512, 66048, 0},
                                         SizeCase{64513, 67072, 0}));

TEST(CfbFile, DataChainsStepOverFatSectors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.cfb");
    const QByteArray file = writeOneStream(path, pattern(64513));
    // There are two FAT sectors, at 0 and at 128. The data chain runs from 127 straight to 129,
    // stepping over the FAT sector, and ends there.
    EXPECT_EQ(u32(file, 0x2C), 2u);
    EXPECT_EQ(u32(file, 0x4C), 0u);
    EXPECT_EQ(u32(file, 0x50), 128u);
    EXPECT_EQ(fatEntry(file, 127), 129u);
    EXPECT_EQ(fatEntry(file, 128), FatMark);
    EXPECT_EQ(fatEntry(file, 129), End);
}

// 109 FAT sectors fill the header's table; one more goes into a DIFAT sector.
TEST(CfbFile, StreamsBeyondTheHeaderTableGetDifatSectors)
{
    QTemporaryDir dir;
    {
        const QString path = dir.filePath("full.cfb");
        // 7087104 bytes are 13842 sectors. With 109 FAT sectors and the directory that makes
        // 13952, exactly the 109 × 128 entries the header's table can map, so no DIFAT sector is
        // needed.
        const QByteArray data = pattern(7087104);
        const QByteArray file = writeOneStream(path, data);
        EXPECT_EQ(file.size(), 7143936);
        EXPECT_EQ(u32(file, 0x2C), 109u);
        // FAT sectors sit at every 128th sector, so the 109th is at 108 × 128 = 13824.
        EXPECT_EQ(u32(file, 0x4C + 4 * 108), 13824u);
        EXPECT_EQ(u32(file, 0x44), End);
        EXPECT_EQ(u32(file, 0x48), 0u);
        if (pythonAvailable()) {
            EXPECT_EQ(streamThroughOlefile(path), data);
        }
    }
    {
        const QString path = dir.filePath("difat.cfb");
        const QByteArray data = pattern(7087105);
        const QByteArray file = writeOneStream(path, data);
        // FAT sector 109 at 13952, the DIFAT sector after it, then the last data sector.
        EXPECT_EQ(file.size(), 512 * (13955 + 1));
        EXPECT_EQ(u32(file, 0x2C), 110u);
        EXPECT_EQ(u32(file, 0x44), 13953u);
        EXPECT_EQ(u32(file, 0x48), 1u);
        const qsizetype difat = sectorOffset(13953);
        // The first DIFAT slot names FAT sector 13952. Unused slots are free, and the last slot,
        // which links the next DIFAT sector, marks the end.
        EXPECT_EQ(u32(file, difat), 13952u);
        EXPECT_EQ(u32(file, difat + 4), Free);
        EXPECT_EQ(u32(file, difat + 4 * 127), End);
        // In the new FAT sector, entry 0 maps sector 13952 itself as FAT.
        EXPECT_EQ(u32(file, sectorOffset(13952) + 0), FatMark);
        EXPECT_EQ(u32(file, sectorOffset(13952) + 4), 0xFFFFFFFCu);  // the DIFAT sector's mark
        if (pythonAvailable()) {
            EXPECT_EQ(streamThroughOlefile(path), data);
        }
    }
}

TEST(CfbFile, NamesAndPathResults)
{
    QTemporaryDir dir;
    CfbFile cfb;
    const char byte = 'x';
    // Before Create, both calls fail with CfbWriteFailed.
    EXPECT_EQ(cfb.AddStream(u"Workbook"), CfbWriteFailed);  // not open
    EXPECT_EQ(cfb.WriteStream(u"Workbook", &byte, 1), CfbWriteFailed);
    ASSERT_TRUE(cfb.Create(dir.filePath("n.cfb")));
    // 31 characters fit the 64-byte name field with its terminator; 32 do not.
    EXPECT_EQ(cfb.AddStream(QString(31, u'a')), CfbOk);
    EXPECT_EQ(cfb.AddStream(QString(32, u'b')), CfbNameTooLong);
    EXPECT_EQ(cfb.AddStream(u"Workbook"), CfbOk);
    EXPECT_EQ(cfb.AddStream(u"Workbook"), CfbDuplicateName);
    EXPECT_EQ(cfb.AddStream(u"workbook"), CfbOk);  // names compare case-sensitively
    EXPECT_EQ(cfb.AddStream(u""), CfbInvalidName);
    EXPECT_EQ(cfb.AddStream(u"Dir\\"), CfbInvalidName);
    EXPECT_EQ(cfb.WriteStream(u"Missing", &byte, 1), CfbStreamNotFound);
    EXPECT_EQ(cfb.WriteStream(u"Workbook", &byte, 1), CfbOk);
    // A stream takes one write; a second write is refused once the stream holds data.
    EXPECT_EQ(cfb.WriteStream(u"Workbook", &byte, 1), CfbStreamNotEmpty);
    EXPECT_TRUE(cfb.Commit());
}

// Storages on a path are created; entries are ordered by name length, then
// code unit, and each storage's middle child heads its chains.
TEST(CfbFile, StoragesAndSmallStreamsSideBySide)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tree.cfb");
    CfbFile cfb;
    ASSERT_TRUE(cfb.Create(path));
    const QByteArray a = pattern(100), b = pattern(5000), c = pattern(3000);
    EXPECT_EQ(cfb.AddStream(u"Workbook"), CfbOk);
    // Paths may start with a backslash and hold . and .., which resolve, so the later line names
    // Data\Other.
    EXPECT_EQ(cfb.AddStream(u"\\Data\\Inner\\Small"), CfbOk);
    EXPECT_EQ(cfb.AddStream(u"Data\\Big"), CfbOk);
    EXPECT_EQ(cfb.AddStream(u"Data\\.\\..\\Data\\Other"), CfbOk);
    EXPECT_EQ(cfb.WriteStream(u"Data\\Inner\\Small", a.constData(), quint32(a.size())), CfbOk);
    EXPECT_EQ(cfb.WriteStream(u"\\Data\\Big", b.constData(), quint32(b.size())), CfbOk);
    EXPECT_EQ(cfb.WriteStream(u"Data\\Other", c.constData(), quint32(c.size())), CfbOk);
    // Only the first 64 bytes of a go into Workbook.
    EXPECT_EQ(cfb.WriteStream(u"Workbook", a.constData(), 64), CfbOk);
    ASSERT_TRUE(cfb.Commit());

    const QByteArray file = readFile(path);
    // Entries in name order: Root, Big, Data, Inner, Other, Small, Workbook.
    const qsizetype dirAt = sectorOffset(1);
    const auto nameAt = [&](int n) {
        // The 16-bit name length at byte 64 counts bytes with the terminator, hence / 2 - 1
        // characters.
        const qsizetype at = dirAt + 128 * n;
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(file.constData() + at),
                                  qFromLittleEndian<quint16>(file.constData() + at + 64) / 2 - 1);
    };
    // The directory grew into sector 2 when its fifth entry came, so the
    // entries lie one after another from sector 1.
    ASSERT_EQ(fatEntry(file, 1), 2u);
    const QStringList names = {nameAt(0), nameAt(1), nameAt(2), nameAt(3)};
    EXPECT_EQ(names, QStringList({"Root Entry", "Big", "Data", "Inner"}));
    // Root's children: Data (2) and Workbook (6): n = 2, m = 1, the child link is Workbook.
    EXPECT_EQ(dirEntry(file, 0).child, 6u);
    EXPECT_EQ(dirEntry(file, 2).left, Free);  // no link: Data is the first child
    EXPECT_EQ(dirEntry(file, 6).left, 2u);

    if (!pythonAvailable())
        GTEST_SKIP() << "no /usr/bin/python3";
    // The script lists every storage and stream sorted by path; streams (type 2) print their size
    // and SHA-1, and storages print a '-'.
    const ToolRun run = runProgram("/usr/bin/python3",
                                   {"-c",
                                    "import olefile,sys,hashlib\n"
                                    "o=olefile.OleFileIO(sys.argv[1])\n"
                                    "for e in sorted(o.listdir(streams=True,storages=True)):\n"
                                    "  n='/'.join(e)\n"
                                    "  print(n, o.get_size(n) if o.get_type(n)==2 else '-',"
                                    " hashlib.sha1(o.openstream(n).read()).hexdigest() if o.get_type(n)==2 else '')\n",
                                    path},
                                   60000);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto sha = [](const QByteArray &d) {
        return QCryptographicHash::hash(d, QCryptographicHash::Sha1).toHex();
    };
    // Built from SHA-1 hashes computed here over the same data; for Workbook only the 64 bytes
    // written are hashed.
    const QByteArray expected = "Data - \nData/Big 5000 " + sha(b) + "\nData/Inner - \nData/Inner/Small 100 " + sha(a)
                                + "\nData/Other 3000 " + sha(c) + "\nWorkbook 64 " + sha(a.left(64)) + "\n";
    EXPECT_EQ(run.out, expected);
}

TEST(CfbFile, CreateInAMissingFolderFails)
{
    CfbFile cfb;
    // Create fails for a folder that does not exist and leaves the object closed.
    EXPECT_FALSE(cfb.Create("/nonexistent-folder/x.cfb"));
    EXPECT_FALSE(cfb.IsOpen());
}

// Nothing reaches the target before Commit, and a failed write is reported
// and leaves the old file as it was.
TEST(CfbFile, TargetChangesOnlyOnASuccessfulCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.xls");
    ASSERT_TRUE(testing_support::writeFile(path, "old content"));
    {
        CfbFile cfb;
        ASSERT_TRUE(cfb.Create(path));
        EXPECT_EQ(cfb.AddStream(u"Workbook"), CfbOk);
    }  // destroyed without Commit
    // Dropping the object without Commit leaves the target as it was.
    EXPECT_EQ(readFile(path), QByteArray("old content"));

    // A file size limit makes the writes fail as a full disk would.
    bool created = false;
    CfbResult added{};
    CfbResult written{};
    bool committed = false;
    {
        // The 64 KiB limit lets Create and AddStream succeed but not the 200000-byte stream.
        const testing_support::FileSizeLimit limit(64 * 1024);
        CfbFile cfb;
        created = cfb.Create(path);
        added = cfb.AddStream(u"Workbook");
        const QByteArray data = pattern(200000);
        written = cfb.WriteStream(u"Workbook", data.constData(), quint32(data.size()));
        committed = cfb.Commit();
    }

    // The results are checked only after the block, once the limit and the object are gone.
    EXPECT_TRUE(created);
    EXPECT_EQ(added, CfbOk);
    // WriteStream reports the failure itself, and Commit after it fails too.
    EXPECT_EQ(written, CfbWriteFailed);
    EXPECT_FALSE(committed);
    EXPECT_EQ(readFile(path), QByteArray("old content"));
    // No file other than the target is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.xls"});
}
