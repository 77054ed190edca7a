// Every writer of a user file under a real write failure: in a child process,
// a file-size limit (SIGXFSZ ignored, so a write past it fails with EFBIG) or,
// where mounting is allowed, a full tmpfs over the folder. Each save, small
// (inside the write buffer) and large, must report failure and leave the old
// file byte for byte as it was, without a temporary file beside it.

#include "catalog-plugin/pluginsettings.h"
#include "core/formfile.h"
#include "core/formlist.h"
#include "core/generalsettings.h"
#include "core/pricesettings.h"
#include "core/projectdocument.h"
#include "core/testing/programfolder.h"
#include "exchange/xlssheet.h"
#include "exchange/xlsworkbook.h"
#include "platform/inifile.h"
#include "platform/stringformat.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/textcodec.h"
#include "plugin-interface/textfile.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Fault { FileSizeLimit, FullDisk };

// Bytes a file may reach under the file-size limit; every save writes more.
constexpr qint64 kSizeLimit = 200;

struct Outcome
{
    bool skipped = false;  // the fault could not be set up (no mount allowed)
    bool reported = false;  // what the writer said
    QStringList messages;
    bool oldKept = false;
    QStringList filesAfter;  // the folder's files besides those there before
};

QStringList filesOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void fillDisk(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir + QStringLiteral("/filler")).constData(), O_WRONLY | O_CREAT, 0600);
    static const char block[4096] = {};
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
}

// In the child: the language data folder of a fresh program folder holds
// `fileName` with `old`; `prepare` adds what the action reads, then the fault
// is set and `action` runs.
Outcome underFault(Fault fault, const QString &fileName, const QByteArray &old,
                   const std::function<void(ProgramFolder &)> &prepare,
                   const std::function<bool(ProgramFolder &)> &action)
{
    Outcome out;
    ProgramFolder folder;
    const QString dir = QFileInfo(folder.dataPath(fileName)).absolutePath();
    const QByteArray dirName = QFile::encodeName(dir);
    if (fault == Fault::FullDisk) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", dirName.constData(), "tmpfs", 0, "size=4m") != 0) {
            out.skipped = true;
            return out;
        }
    }
    folder.writeData(fileName, old);
    if (prepare)
        prepare(folder);
    if (fault == Fault::FullDisk) {
        fillDisk(dir);
    } else {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kSizeLimit, kSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const QStringList before = filesOf(dir);
    {
        platform::ScriptedPrompt prompt;
        out.reported = action(folder);
        out.messages = prompt.texts;
    }
    out.oldKept = folder.readData(fileName) == old;
    for (const QString &name : filesOf(dir))
        if (!before.contains(name))
            out.filesAfter << name;
    if (fault == Fault::FullDisk)
        ::umount2(dirName.constData(), MNT_DETACH);
    return out;
}

// Runs underFault in a child process, so that neither the limit nor the mount
// reaches this one.
Outcome inChild(Fault fault, const QString &fileName, const QByteArray &old,
                const std::function<void(ProgramFolder &)> &prepare,
                const std::function<bool(ProgramFolder &)> &action)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const Outcome out = underFault(fault, fileName, old, prepare, action);
        QByteArray bytes;
        QDataStream(&bytes, QIODevice::WriteOnly)
            << out.skipped << out.reported << out.messages << out.oldKept << out.filesAfter;
        const bool written = ::write(fds[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray bytes;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome out;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
    QDataStream(bytes) >> out.skipped >> out.reported >> out.messages >> out.oldKept >> out.filesAfter;
    return out;
}

// Any old content: each writer either replaces it or reads it first as an ini file.
const QByteArray kOld = platform::IniFile::newFileHeader() + platform::toUtf16LE(u"\r\n[GENERAL]\r\nID=alt\r\n");

struct Writer
{
    const char *name;
    const char *fileName;
    // Saves a file of `count` items; true when the writer reports it saved.
    bool (*save)(ProgramFolder &folder, const QString &path, int count);
    int largeCount;
    QStringList messages;  // how the messages shown when the save fails begin
};

QString item(int i)
{
    return platform::sformat(u"Eintrag %d", i);
}

const Writer kWriters[] = {
    {"project", "projekt.spr",
     [](ProgramFolder &, const QString &path, int count) {
         CProjectDocument doc;
         doc.NewProject(0);
         doc.Project().ProjectInfo = QString(count * 100, u'x');
         return doc.SaveProjectFile(path);
     },
     2000, {QStringLiteral("Fehler beim Speichern des Dokuments.")}},
    {"general settings", "base.ini",
     [](ProgramFolder &folder, const QString &, int count) {
         CGeneralSettings settings(folder.context);
         settings.Company.Name1 = QString(count * 10, u'x');
         return settings.Save() == 1;
     },
     10000, {}},
    {"price settings", "discounts.ini",
     [](ProgramFolder &folder, const QString &, int count) {
         CPriceSettings settings(folder.context);
         settings.DiscountList.resize(count);
         return settings.Save() == 1;
     },
     500, {}},
    {"form list", "templates.ini",
     [](ProgramFolder &folder, const QString &, int count) {
         CFormList list(folder.context);
         list.Entries.resize(count);
         return list.Save();
     },
     500, {}},
    {"form file", "form.tp1",
     [](ProgramFolder &, const QString &path, int count) {
         FormLayout layout;
         layout.Site1Objects.resize(size_t(count));
         for (int i = 0; i < count; ++i)
             layout.Site1Objects[size_t(i)].Value = item(i);
         return FormFile::Save(path, layout);
     },
     1000, {}},
    {"catalog plug-in settings", "Varnex.ini",
     [](ProgramFolder &, const QString &path, int count) {
         CPlugInSettings settings;
         {
             platform::ScriptedPrompt quiet;  // the old file is not one of the plug-in's
             settings.Load(path);
         }
         for (int i = 0; i < count; ++i)
             settings.templates.push_back({item(i), QStringLiteral("1;2;3")});
         return settings.Save() == 1;
     },
     2000, {QStringLiteral("Die Benutzer-Einstellungen konnten nicht in '")}},
    {"text file", "liste.txt",
     [](ProgramFolder &, const QString &path, int count) {
         CTextFile file;
         bool ok = file.Open(path, CTextFile::modeCreate | CTextFile::modeWrite | CTextFile::typeText);
         for (int i = 0; i < count; ++i)
             ok = file.WriteString(item(i) + QString(300, u'.') + u'\n') && ok;
         return file.Close() && ok;
     },
     1000, {}},
    {"Excel workbook", "liste.xls",
     [](ProgramFolder &, const QString &path, int count) {
         XlsWorkbook book;
         book.New(1);
         for (int i = 0; i < count; ++i)
             book.GetSheet(0)->Cell(quint32(i), 0)->SetText(item(i));
         return book.SaveAs(path);
     },
     10000, {}},
};

class SaveFailure : public ::testing::TestWithParam<Fault>
{
};

TEST_P(SaveFailure, EveryWriterReportsItAndKeepsTheOldFile)
{
    for (const Writer &w : kWriters) {
        for (const int count : {1, w.largeCount}) {
            SCOPED_TRACE(platform::sformat(u"%s, %d items", QString::fromLatin1(w.name), count).toStdString());
            // Without a fault the save succeeds; the small one stays inside
            // Qt's 16 KB write buffer, where the failure used to go unseen.
            ProgramFolder reference;
            const QString referencePath = reference.dataPath(QString::fromLatin1(w.fileName));
            ASSERT_TRUE(w.save(reference, referencePath, count));
            const qint64 size = QFileInfo(referencePath).size();
            EXPECT_GT(size, kSizeLimit);
            EXPECT_TRUE(count == 1 ? size < 16384 : size > 65536) << size;

            const Outcome out = inChild(GetParam(), QString::fromLatin1(w.fileName), kOld, nullptr,
                                        [&w, count](ProgramFolder &folder) {
                                            return w.save(folder, folder.dataPath(QString::fromLatin1(w.fileName)),
                                                          count);
                                        });
            if (out.skipped)
                GTEST_SKIP() << "mounting a tmpfs is not allowed here";
            EXPECT_FALSE(out.reported);
            EXPECT_EQ(out.messages.size(), w.messages.size()) << out.messages.join(u'|').toStdString();
            for (qsizetype i = 0; i < std::min(w.messages.size(), out.messages.size()); ++i)
                EXPECT_TRUE(out.messages[i].startsWith(w.messages[i])) << out.messages[i].toStdString();
            EXPECT_TRUE(out.oldKept);
            EXPECT_EQ(out.filesAfter, QStringList());
        }
    }
}

// Loading writes the price settings back when the rename file renames a
// group; a failed write keeps the old file, says so once, and the groups
// are renamed in memory all the same.
TEST_P(SaveFailure, PriceGroupRenameOnLoadKeepsTheOldFile)
{
    for (const int count : {1, 500}) {
        SCOPED_TRACE(count);
        QString text = QStringLiteral("[GENERAL]\r\nID=Discounts280404\r\nVersion=1\r\nNrOfDiscounts=%1\r\n").arg(count);
        for (int i = 0; i < count; ++i)
            text += platform::sformat(u"[DISCOUNT%d]\r\nProducer=Varnex\r\nDiscountGroup=ALT%d\r\nEK=0.5\r\n", i, i);
        const QByteArray old = QByteArray("\xFF\xFE", 2) + platform::toUtf16LE(text);
        const auto prepare = [](ProgramFolder &folder) {
            folder.writeData(QStringLiteral("ChangePricegroups.xml"),
                             "<content><change producer=\"Varnex\" old=\"ALT0\" new=\"NEU\"/></content>");
        };
        const Outcome out = inChild(GetParam(), QStringLiteral("discounts.ini"), old, prepare, [](ProgramFolder &folder) {
            CPriceSettings settings(folder.context);
            return settings.Load() == 1 && settings.DiscountList.value(0).DiscountGroup == u"NEU";
        });
        if (out.skipped)
            GTEST_SKIP() << "mounting a tmpfs is not allowed here";
        EXPECT_TRUE(out.reported);
        ASSERT_EQ(out.messages.size(), 1);
        EXPECT_TRUE(out.messages[0].startsWith(u"Die umbenannten Rabattgruppen konnten nicht")) << out.messages[0].toStdString();
        EXPECT_TRUE(out.oldKept);
        EXPECT_EQ(out.filesAfter, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(, SaveFailure, ::testing::Values(Fault::FileSizeLimit, Fault::FullDisk),
                         [](const auto &info) {
                             return std::string(info.param == Fault::FileSizeLimit ? "FileSizeLimit" : "FullDisk");
                         });

}  // namespace
