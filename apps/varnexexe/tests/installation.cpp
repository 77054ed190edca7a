/*
 * Builds a throwaway copy of the built program's distribution so the program can be started on it.
 * The constructor copies the resource, program-data and template trees and the help documents from
 * the build's dist folder into a QTemporaryDir. It then places the chosen branding module and test
 * plug-ins, and points user-scope QSettings at the copy's config folder. The scripted dialog,
 * file-dialog, prompt and document-template classes answer with values a test sets beforehand, and
 * each call appends one line to a shared EventLog, so a test can check both results and order.
 * TestApp builds the application on the installation's program file and plugs these in before any
 * start-up call.
 */
#include "installation.h"

#include "core/gui/resources/commandids.h"
#include "core/stringtable.h"
#include "platform/inifile.h"
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace testing_support {

// Scans from the oldest event and returns the position of the first event that starts with prefix.
// With events {"dialog: price", "dialog: price mode"} and prefix "dialog: price" it yields 0, not
// 1. It returns -1 when nothing matches or the log is empty, so tests can compare two positions to
// check order.
qsizetype EventLog::indexOf(const QString &prefix) const
{
    for (qsizetype i = 0; i < events.size(); ++i)
        if (events[i].startsWith(prefix))
            return i;
    return -1;
}

namespace {

// Copies every file below from into the same relative place below to. The relative part is the
// source path with from's length cut off, so file "<from>/x/y.csv" lands at "<to>/x/y.csv". Only
// files are iterated, so empty folders are not reproduced.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite an existing target. A failed copy is recorded as a test
        // failure, but the loop goes on with the remaining files.
        EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
        // Owner write permission is added so that tests can overwrite or remove copies of files
        // that were read-only in the build tree.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
}

}  // namespace

Installation::Installation(Branding branding, PlugIns plugIns)
{
    // Every source comes from the build's dist folder and every copy lands inside the temporary
    // folder, so each Installation starts from the same tree and its changes vanish with it.
    const QString dist = binaryPath(QStringLiteral("dist"));
    copyTree(dist + QStringLiteral("/Resource"), path(QStringLiteral("Resource")));
    copyTree(dist + QStringLiteral("/Progdata"), path(QStringLiteral("Progdata")));
    copyTree(dist + QStringLiteral("/Templates"), path(QStringLiteral("Templates")));
    // The help documents beside the program.
    for (const char *file : {"help.pdf", "help.ini", "ItemNumbering.pdf"})
        EXPECT_TRUE(QFile::copy(dist + u'/' + QLatin1String(file), path(QLatin1String(file)))) << file;
    // Both folders start empty; config is where the QSettings redirection at the end of the
    // constructor writes.
    QDir(folder()).mkpath(QStringLiteral("Projekte"));
    QDir(folder()).mkpath(QStringLiteral("config"));
    // NoBranding leaves module empty, so no VarnexExe.so is placed at all.
    QString module;
    switch (branding) {
    case DefaultBranding: module = dist + QStringLiteral("/VarnexExe.so"); break;
    case AnsweringBranding: module = binaryPath(QStringLiteral("apps/varnexexe/tests/TestBranding_answering.so")); break;
    case SilentBranding: module = binaryPath(QStringLiteral("apps/varnexexe/tests/TestBranding_silent.so")); break;
    case NoBranding: break;
    }
    if (!module.isEmpty()) {
        EXPECT_TRUE(QFile::copy(module, path(QStringLiteral("VarnexExe.so")))) << module.toStdString();
    }
    addPlugIns(plugIns);
    // Redirects native user-scope settings to this copy's config folder. The setting is
    // process-wide, so the most recently constructed Installation decides where QSettings objects
    // created afterwards read and write.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder());
}

// Copies four modules under four fixed names. PlugInsWithGroups puts the catalog and free-position
// modules into the Varnex and Handposten slots. Otherwise the title and text-line modules fill
// those slots too, so QuietPlugIns uses only two distinct builds. A second call fails its copy
// expectations, because QFile::copy does not replace existing files.
void Installation::addPlugIns(PlugIns plugIns) const
{
    if (plugIns == NoPlugIns)
        return;
    const bool groups = plugIns == PlugInsWithGroups;
    const QString built = binaryPath(QStringLiteral("core/tests/program/PlugIns/"));
    const QString folder = path(QStringLiteral("PlugIns/"));
    QDir().mkpath(folder);
    const QString catalog = groups ? QStringLiteral("testplugin_catalog.so") : QStringLiteral("testplugin_title.so");
    const QString free = groups ? QStringLiteral("testplugin_free.so") : QStringLiteral("testplugin_textline.so");
    EXPECT_TRUE(QFile::copy(built + catalog, folder + QStringLiteral("Varnex.so")));
    EXPECT_TRUE(QFile::copy(built + QStringLiteral("testplugin_title.so"), folder + QStringLiteral("Titelsumme.so")));
    EXPECT_TRUE(QFile::copy(built + QStringLiteral("testplugin_textline.so"), folder + QStringLiteral("Textzeile.so")));
    EXPECT_TRUE(QFile::copy(built + free, folder + QStringLiteral("Handposten.so")));
}

void Installation::write(const QString &relative, const QString &text) const
{
    // The old file is removed first so the new text replaces it whole. ASSERT_TRUE returns only
    // from this helper, so the calling test goes on after a failed write.
    QFile::remove(path(relative));
    ASSERT_TRUE(writeFile(path(relative), text.toUtf8()));
}

// Loads the whole ini file from Progdata/de, changes one key under GENERAL and saves it back. The
// file must already exist: a failed load stops here, before anything is written.
void Installation::setSetting(const QString &file, const QString &key, const QString &value) const
{
    const QString p = path(QStringLiteral("Progdata/de/") + file);
    platform::IniFile ini;
    ASSERT_TRUE(ini.load(p));
    ini.setValue(u"GENERAL", key, value);
    ASSERT_TRUE(ini.save(p));
}

// Records whether the main window was already visible when the price dialog ran, so tests can
// check start-up order. A missing application instance or main frame counts as not shown. Returns
// priceAnswer, which is Cancel unless the test changes it.
int ScriptedDialogs::RunPriceSettingsDialog(CPriceSettings &)
{
    const CVarnexExeApp *app = CVarnexExeApp::Instance();
    const bool shown = app && app->MainFrame() && app->MainFrame()->isVisible();
    m_log.add(shown ? QStringLiteral("dialog: price, main window shown") : QStringLiteral("dialog: price"));
    return priceAnswer;
}

// Logs the call and accepts it without touching the settings; the two methods that follow do the
// same.
int ScriptedDialogs::RunAddressSettings(CGeneralSettings &)
{
    m_log.add(QStringLiteral("dialog: address"));
    return Ok;
}

int ScriptedDialogs::RunGeneralSettings(CGeneralSettings &)
{
    m_log.add(QStringLiteral("dialog: defaults"));
    return Ok;
}

int ScriptedDialogs::RunFormSettings(const CAppContext &)
{
    m_log.add(QStringLiteral("dialog: forms"));
    return Ok;
}

// numberingChanged is reset before the test's hook runs, so the caller sees a change only when
// editProjectData sets one. Without a hook the project is left as it was.
int ScriptedDialogs::RunProjectData(CProjectData &project, bool &numberingChanged)
{
    m_log.add(QStringLiteral("dialog: project data"));
    numberingChanged = false;
    if (editProjectData)
        editProjectData(project, numberingChanged);
    return projectDataAnswer;
}

// Stores the caller's preset VAT flag before anything changes, so tests can inspect it. choice and
// withVat are written only when the scripted answer is Ok, so on any other answer the caller's
// values stay.
int ScriptedDialogs::RunPriceMode(std::uint32_t &choice, bool &withVat)
{
    m_log.add(QStringLiteral("dialog: price mode"));
    priceModeVatPreset = withVat;
    if (priceModeAnswer == Ok) {
        choice = priceModeChoice;
        withVat = priceModeWithVat;
    }
    return priceModeAnswer;
}

// Logs the request, then refuses it every time.
int ScriptedDialogs::AskOpenFileVersion()
{
    m_log.add(QStringLiteral("dialog: open file version"));
    return Refused;
}

// Registers itself through platform::setFileDialogs; the destructor passes nullptr, so the
// registration lasts exactly as long as this object.
ScriptedFileDialogs::ScriptedFileDialogs(EventLog &log) : m_log(log)
{
    platform::setFileDialogs(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    platform::setFileDialogs(nullptr);
}

// Captures the current directory at the moment of asking, logs caption and filter, and returns
// answer; an empty answer is the user cancelling.
QString ScriptedFileDialogs::getOpenFileName(QWidget *, const QString &caption, const QString &, const QString &filter)
{
    folderSeen = QDir::currentPath();
    m_log.add(QStringLiteral("open dialog: ") + caption + QStringLiteral(" | ") + filter);
    return answer;
}

// Works like the open dialog, but logs the proposed file name in place of the filter.
QString ScriptedFileDialogs::askSaveFileName(QWidget *, const QString &caption, const QString &fileName,
                                             const QString &, const QString &)
{
    folderSeen = QDir::currentPath();
    m_log.add(QStringLiteral("save dialog: ") + caption + QStringLiteral(" | ") + fileName);
    return answer;
}

// Logs before delegating, so the entry appears even when the base creation fails; the title is the
// one the document has at that moment.
bool FakeDocument::OnNewDocument()
{
    m_log.add(QStringLiteral("document: new ") + GetTitle());
    return platform::Document::OnNewDocument();
}

// Logs the path before delegating, so a failed open is still recorded.
bool FakeDocument::OnOpenDocument(const QString &path)
{
    m_log.add(QStringLiteral("document: open ") + path);
    return platform::Document::OnOpenDocument(path);
}

FakeTemplate::FakeTemplate(EventLog &log, const QString &docString)
    : platform::DocumentTemplate(varnexexe::IDR_PROJECTTYPE, docString), m_log(log)
{
}

// Each document gets the template's log, so document events land in the same list as prompt and
// dialog events.
platform::Document *FakeTemplate::CreateNewDocument()
{
    return new FakeDocument(m_log);
}

// Builds a bare MDI sub-window whose widget is a FakeView, and attaches that view to the document
// before handing the frame back.
QMdiSubWindow *FakeTemplate::CreateNewFrame(platform::Document *document)
{
    auto *frame = new QMdiSubWindow;
    auto *view = new FakeView;
    frame->setWidget(view);
    document->AddView(view);
    return frame;
}

// Logs the text, then leaves the choice of answer to the scripted base class.
int LoggingPrompt::ask(const QString &text, const QString &caption, platform::PromptButtons buttons,
                       platform::PromptIcon icon)
{
    m_log.add(QStringLiteral("prompt: ") + text);
    return platform::ScriptedPrompt::ask(text, caption, buttons, icon);
}

// The dialogs and the template factory are installed right after the application is constructed,
// before any InitInstance call, so start-up already sees the scripted versions. The factory
// captures this, so templates write to this TestApp's log.
TestApp::TestApp(const Installation &installation)
{
    app = std::make_unique<CVarnexExeApp>(installation.programFile());
    app->SetDialogs(&dialogs);
    app->SetDocumentTemplateFactory([this](CVarnexExeApp &a) {
        return std::make_unique<FakeTemplate>(log, a.GetString(varnexexe::IDR_PROJECTTYPE));
    });
}

// Destroys the application before the destructor body ends, while the log, prompt and dialogs it
// may refer to still exist.
TestApp::~TestApp()
{
    app.reset();
}

}  // namespace testing_support
