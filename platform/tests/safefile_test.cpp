// The save helper under real write failures is tested with every writer in
// tests/savefailure_test.cpp; here the size cap of whole-file reads.

#include "platform/inifile.h"
#include "platform/safefile.h"
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using testing_support::writeFile;

TEST(SafeFile, WholeFileReadsStopAtTheCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("datei"));
    ASSERT_TRUE(platform::saveFile(path, "0123456789"));
    EXPECT_EQ(platform::readWholeFile(path, 10), QByteArray("0123456789"));

    QString reason;
    EXPECT_EQ(platform::readWholeFile(path, 9, &reason), std::nullopt);
    EXPECT_EQ(reason, QStringLiteral("The file is larger than 9 bytes"));
    EXPECT_EQ(platform::readWholeFile(dir.filePath(QStringLiteral("fehlt")), 9, &reason), std::nullopt);
    EXPECT_FALSE(reason.isEmpty());

    // A settings file above the cap is refused unread (the file is sparse).
    const QString ini = dir.filePath(QStringLiteral("riesig.ini"));
    ASSERT_TRUE(writeFile(ini, "[GENERAL]\r\nID=x\r\n"));
    ASSERT_TRUE(QFile::resize(ini, platform::IniFile::maxFileSize + 1));
    platform::IniFile file;
    EXPECT_FALSE(file.load(ini));
    EXPECT_FALSE(file.hasSection(u"GENERAL"));
}

TEST(SafeFile, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(platform::saveFile(dir.filePath(QStringLiteral("kein/Ordner")), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());

    const QString path = dir.filePath(QStringLiteral("alt"));
    ASSERT_TRUE(writeFile(path, "alt"));
    {
        platform::SafeFile file(path);
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("neu"));
    }  // never committed
    EXPECT_EQ(testing_support::readFile(path), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt")});
}
