// Positions copied in one running program and pasted in another, through
// the system clipboard. The offscreen platform keeps its clipboard inside
// the process, so both programs (this test binary in the roles "copy" and
// "paste") run on the X11 platform against a virtual X server of their own;
// without Xvfb the test is skipped.
#include "window/gui/systempositionclipboard.h"
#include "window/projectwindowcommands.h"

#include "core/testing/fakeplugin.h"
#include "core/testing/hostfixture.h"
#include "platform/testing/outsideprogram.h"
#include "platform/testing/scriptedprompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

using namespace testing_support;

namespace {

constexpr char kRoleVariable[] = "VARNEX_CLIPBOARD_ROLE";
constexpr char kDoneVariable[] = "VARNEX_CLIPBOARD_DONE";
constexpr int kWaitMs = 30000;

// What the roles print for the parent to read.
constexpr char kCopied[] = "clipboard-copied";
constexpr char kPasted[] = "clipboard-pasted:";

class ClipboardRole : public HostFixture
{
protected:
    CSystemPositionClipboard clipboard;
    CProjectWindowCommands commands{doc, host, context, [](PlugInTyp) { return std::intptr_t(1); }, clipboard};
};

// One side of the parent test below; skipped when run on its own.
TEST_F(ClipboardRole, Run)
{
    const QByteArray role = qgetenv(kRoleVariable);
    if (role.isEmpty())
        GTEST_SKIP() << "started by ClipboardProcesses only";
    if (role == "copy") {
        for (const char16_t *text : {u"Eins", u"Zwei", u"Drei"})
            doc.Project().AddPosition(makeContainer(3, kPriced, 0, 0, QString(), QString::fromUtf16(text)));
        commands.Copy({0, 2});
        ASSERT_EQ(prompt.texts, QStringList());
        std::printf("%s\n", kCopied);
        std::fflush(stdout);
        // The clipboard's owner hands the data out while its program runs.
        const QString done = qEnvironmentVariable(kDoneVariable);
        QDeadlineTimer deadline(kWaitMs);
        while (!QFile::exists(done) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        return;
    }
    EXPECT_TRUE(commands.CanPaste());
    prompt.script({platform::AnswerYes});
    commands.Paste({});
    QStringList texts;
    for (const ProjectPosition &p : doc.Project().GetPositions())
        texts << bodyOf(p.Container).Texts.value(0).Texts[0];
    // One line for the parent: the questions' line breaks become blanks.
    const QString asked = prompt.texts.join(u',').replace(u'\n', u' ');
    std::printf("%s%s|%s\n", kPasted, qPrintable(texts.join(u',')), qPrintable(asked));
    std::fflush(stdout);
}

// A virtual X server on a display of its own for the length of a test.
class VirtualDisplay
{
public:
    bool start(const QString &program)
    {
        for (int display = 70; display < 100; ++display) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
                continue;
            m_server.start(program, {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"),
                                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("640x480x24")});
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
            QDeadlineTimer deadline(10000);
            while (!QFile::exists(socket) && m_server.state() != QProcess::NotRunning && !deadline.hasExpired())
                m_server.waitForFinished(50);
            if (m_server.state() == QProcess::Running && QFile::exists(socket)) {
                m_name = QStringLiteral(":%1").arg(display);
                return true;
            }
            stop();  // another server took the display first
        }
        return false;
    }
    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    ~VirtualDisplay() { stop(); }
    const QString &name() const { return m_name; }

private:
    OutsideProgram m_server;
    QString m_name;
};

// This test binary in a role, on the X11 platform of the display.
void startRole(QProcess &process, const char *role, const QString &display, const QString &doneFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QString::fromLatin1(kRoleVariable), QString::fromLatin1(role));
    env.insert(QString::fromLatin1(kDoneVariable), doneFile);
    // The X11 libraries keep memory until the process ends, and the keyboard
    // library hands strndup a string without terminator, which the strict
    // string checks take for an overflow.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":detect_leaks=0:strict_string_checks=0"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ClipboardRole.Run"), QStringLiteral("-platform"),
                   QStringLiteral("xcb")});
}

// Reads the process's output until a line holds `marker`; that line, or empty.
QString waitForLine(QProcess &process, const char *marker)
{
    QByteArray output;
    QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        output += process.readAllStandardOutput();
        for (const QByteArray &line : output.split('\n'))
            if (line.contains(marker))
                return QString::fromUtf8(line);
        if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
            break;
        process.waitForReadyRead(100);
    }
    return QString();
}

TEST(ClipboardProcesses, PositionsCopiedInOneProgramPasteInAnother)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    if (!display.start(xvfb))
        GTEST_SKIP() << "no virtual X server could be started";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString done = dir.filePath(QStringLiteral("done"));

    QProcess copier;
    startRole(copier, "copy", display.name(), done);
    const QString copied = waitForLine(copier, kCopied);
    ASSERT_FALSE(copied.isEmpty()) << copier.readAllStandardError().toStdString();

    QProcess paster;
    startRole(paster, "paste", display.name(), done);
    const QString pasted = waitForLine(paster, kPasted);
    EXPECT_TRUE(paster.waitForFinished(kWaitMs));
    QFile(done).open(QIODevice::WriteOnly);
    EXPECT_TRUE(copier.waitForFinished(kWaitMs));

    // Appended after the question whether to append, in copied order, and nothing else said.
    EXPECT_EQ(pasted.mid(pasted.indexOf(QLatin1String(kPasted)) + int(std::strlen(kPasted))),
              QStringLiteral("Eins,Drei|Keine Position markiert, vor der eingefuegt werden soll !\n\nAm Ende "
                             "hinzufuegen?")
                  .replace(u'\n', u' '))
        << paster.readAllStandardError().toStdString();
}

}  // namespace
