// The document framework: untitled numbering, the save question, the save
// sequence, closing frames, the recent-file list and the save dialog.
#include "platform/gui/document.h"
#include "platform/gui/documentmanager.h"
#include "platform/gui/documenttemplate.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/recentfilelist.h"
#include "platform/gui/templatemenu.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Collects, in order, what the test documents report, so a test can compare the whole sequence at
// once.
struct Log
{
    QStringList events;
};

class TestDocument : public platform::Document
{
public:
    // accept decides what OnNewDocument and OnOpenDocument return, so a test can make creation or
    // opening fail after the base class has run.
    TestDocument(Log &log, bool accept) : m_log(log), m_accept(accept) {}
    bool OnNewDocument() override
    {
        platform::Document::OnNewDocument();
        m_log.events.append("new " + GetTitle());
        return m_accept;
    }
    bool OnOpenDocument(const QString &path) override
    {
        platform::Document::OnOpenDocument(path);
        m_log.events.append("open " + QFileInfo(path).fileName());
        return m_accept;
    }
    // The name is logged before the outcome is decided, so a failing save still shows up in the
    // log. Only a save that succeeds reaches the base class.
    bool OnSaveDocument(const QString &path) override
    {
        m_log.events.append("save " + QFileInfo(path).fileName());
        if (!saveSucceeds)
            return false;
        return platform::Document::OnSaveDocument(path);
    }
    bool saveSucceeds = true;

private:
    Log &m_log;
    bool m_accept;
};

class TestView : public QWidget, public platform::View
{
};

class TestTemplate : public platform::DocumentTemplate
{
public:
    // The template text is split at line feeds. The tests show "Project" as the untitled name and
    // ".spr" as the extension added on save.
    explicit TestTemplate(Log &log) : DocumentTemplate(129, "\nProject\nProject\nProject file (*.spr)\n.spr\n\n"), m_log(log) {}
    // Each new document reads accept when it is created, so a test can flip it between OnFileNew
    // calls.
    platform::Document *CreateNewDocument() override { return new TestDocument(m_log, accept); }
    QMdiSubWindow *CreateNewFrame(platform::Document *document) override
    {
        auto *frame = new QMdiSubWindow;
        auto *view = new TestView;
        frame->setWidget(view);
        // The view is added to the document before the frame is returned, so the document knows
        // the view of each frame it is given.
        document->AddView(view);
        return frame;
    }
    bool accept = true;

private:
    Log &m_log;
};

class ScriptedFiles : public platform::FileDialogs
{
public:
    // Installs itself as the framework's file dialogs for the fixture's lifetime and removes
    // itself on destruction, so no real dialog appears.
    ScriptedFiles() { platform::setFileDialogs(this); }
    ~ScriptedFiles() override { platform::setFileDialogs(nullptr); }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString askSaveFileName(QWidget *, const QString &, const QString &fileName, const QString &, const QString &) override
    {
        // Keeps the proposed file name so a test can check what the save dialog would have
        // suggested.
        proposed = fileName;
        return answer;
    }
    QString answer;
    QString proposed;
};

class Documents : public ::testing::Test
{
protected:
    Documents()
    {
        auto t = std::make_unique<TestTemplate>(log);
        docTemplate = t.get();
        manager.AddDocTemplate(std::move(t));
        manager.SetMdiArea(&area);
        // Only the save question gets a text, and %1 is filled with the document title, as the
        // expected prompt shows.
        manager.SetStringLookup([](platform::FrameworkText text) {
            return text == platform::FrameworkText::AskToSave ? QStringLiteral("Änderungen in %1 speichern?")
                                                              : QString();
        });
    }
    // Delivers pending deferred deletes at once, so objects handed to deleteLater by a close are
    // gone before the test looks at what is left.
    static void deleteLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Log log;
    QMdiArea area;
    platform::DocumentManager manager;
    TestTemplate *docTemplate = nullptr;
    platform::ScriptedPrompt prompt;
    ScriptedFiles files;
    QTemporaryDir dir;
};

TEST_F(Documents, UntitledNumbersCountOnlyDocumentsThatWereMade)
{
    manager.OnFileNew();
    docTemplate->accept = false;
    manager.OnFileNew();
    docTemplate->accept = true;
    manager.OnFileNew();
    // The refused document took "Project2" but did not keep it: the next document made is Project2
    // again, and only two windows exist.
    EXPECT_EQ(log.events, (QStringList{"new Project1", "new Project2", "new Project2"}));
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(manager.ActiveDocument()->GetTitle(), "Project2");
    EXPECT_EQ(area.currentSubWindow()->windowTitle(), "Project2");
}

TEST_F(Documents, FailedOpenLeavesNoWindowAndKeepsTheRecentList)
{
    docTemplate->accept = false;
    // A refused open returns null, makes no window and adds nothing to the recent list.
    EXPECT_EQ(manager.OpenDocumentFile(dir.filePath("a.spr")), nullptr);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(manager.RecentFiles().Entries().isEmpty());
    docTemplate->accept = true;
    platform::Document *d = manager.OpenDocumentFile(dir.filePath("a.spr"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetTitle(), "a.spr");
    EXPECT_EQ(manager.RecentFiles().Entries(), QStringList{dir.filePath("a.spr")});
    // Opening it again activates the open one.
    EXPECT_EQ(manager.OpenDocumentFile(dir.filePath("a.spr")), d);
    EXPECT_EQ(area.subWindowList().size(), 1);
}

TEST_F(Documents, ClosingAModifiedDocumentAsks)
{
    struct Case
    {
        int answer;
        bool closed;
        QStringList events;
    };
    // Cancel keeps the document, No closes it without saving, and Yes saves under the name from
    // the dialog with .spr added.
    const Case cases[] = {
        {platform::AnswerCancel, false, {}},
        {platform::AnswerNo, true, {}},
        {platform::AnswerYes, true, {"save Project1.spr"}},
    };
    for (const Case &c : cases) {
        log.events.clear();
        manager.OnFileNew();
        platform::Document *d = manager.ActiveDocument();
        const QString title = d->GetTitle();
        // Cleared again after OnFileNew so that only what closing logs is compared.
        log.events.clear();
        d->SetModifiedFlag();
        prompt.texts.clear();
        prompt.script({c.answer});
        files.answer = dir.filePath("Project1");
        area.currentSubWindow()->close();
        deleteLater();
        EXPECT_EQ(prompt.texts, QStringList{"Änderungen in " + title + " speichern?"}) << c.answer;
        EXPECT_EQ(manager.Documents().empty(), c.closed) << c.answer;
        EXPECT_EQ(log.events, c.events) << c.answer;
        area.closeAllSubWindows();
        // Documents left open by Cancel are closed directly, so the next round starts without
        // them.
        for (platform::Document *left : manager.Documents())
            left->OnCloseDocument();
        deleteLater();
    }
    // Yes with a failing save keeps the window.
    manager.OnFileNew();
    auto *d = static_cast<TestDocument *>(manager.ActiveDocument());
    d->SetModifiedFlag();
    d->saveSucceeds = false;
    prompt.script({platform::AnswerYes});
    area.currentSubWindow()->close();
    deleteLater();
    EXPECT_EQ(manager.Documents().size(), 1u);
    // The failed save leaves the document modified, so it can still be saved later.
    EXPECT_TRUE(d->IsModified());
}

TEST_F(Documents, FirstSaveProposesTheTitleAndAddsTheExtension)
{
    manager.OnFileNew();
    platform::Document *d = manager.ActiveDocument();
    files.answer = dir.filePath("Haus");
    // With no path yet, saving asks for a name and proposes the title plus extension,
    // "Project1.spr". The answer "Haus" gets .spr appended, then becomes the path and the title
    // and enters the recent list.
    ASSERT_TRUE(d->DoFileSave());
    EXPECT_EQ(files.proposed, "Project1.spr");
    EXPECT_EQ(d->GetPathName(), dir.filePath("Haus.spr"));
    EXPECT_EQ(d->GetTitle(), "Haus.spr");
    EXPECT_EQ(manager.RecentFiles().Entries(), QStringList{dir.filePath("Haus.spr")});
    // Cancel in the save dialog saves nothing.
    log.events.clear();
    files.answer.clear();
    // An empty answer from the dialog counts as cancel: DoSave returns false and OnSaveDocument is
    // never reached.
    EXPECT_FALSE(d->DoSave(QString()));
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(Documents, SecondWindowClosesWithoutAsking)
{
    manager.OnFileNew();
    platform::Document *d = manager.ActiveDocument();
    QMdiSubWindow *second = docTemplate->CreateNewFrame(d);
    d->AddFrame(second);
    manager.ShowFrame(second);
    // With a second frame open, the titles carry a ":n" suffix. After the close, the remaining
    // frame shows the plain title again.
    EXPECT_EQ(second->windowTitle(), "Project1:2");
    d->SetModifiedFlag();
    second->close();
    deleteLater();
    // Closing one of two frames of a modified document asks nothing and removes that frame's view
    // along with it.
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(d->GetFrames().size(), 1);
    EXPECT_EQ(d->GetViews().size(), 1);
    EXPECT_EQ(d->GetFrames().front()->windowTitle(), "Project1");
}

TEST_F(Documents, UpdateAllViewsSkipsTheSender)
{
    struct CountingView : QWidget, platform::View
    {
        int updates = 0;
        void OnUpdate() override { ++updates; }
    };
    platform::Document d;
    CountingView a, b;
    d.AddView(&a);
    d.AddView(&b);
    // The sender's OnUpdate is skipped, and every other view gets exactly one call.
    d.UpdateAllViews(&a);
    EXPECT_EQ(a.updates, 0);
    EXPECT_EQ(b.updates, 1);
}

// A name typed without extension is the name with the default suffix: the
// dialog asks before it replaces that file, and "No" keeps it.
TEST(SaveDialog, AsksBeforeReplacingTheNameWithItsSuffix)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("lv.d81");
    ASSERT_TRUE(testing_support::writeFile(existing, "alt"));
    QStringList questions;
    bool accepting = false;
    QTimer driver;
    // The timer drives both modal dialogs from inside their event loops: it answers the replace
    // question and fills in and accepts the file dialog.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            questions.append(box->text());
            // The first time "No": the dialog stays; then "Yes".
            box->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
        } else if (auto *files = qobject_cast<QFileDialog *>(modal); files && files->isVisible() && !accepting) {
            // The name is typed without the suffix into the dialog's file name field, which is
            // found by its object name.
            files->findChild<QLineEdit *>("fileNameEdit")->setText("lv");
            // Accepted outside this slot: the question it asks runs an event
            // loop, and the driver must tick in it.
            accepting = true;
            // accepting keeps the timer from accepting again while the queued accept, or the
            // question it opens, is still pending.
            QTimer::singleShot(0, files, [files, &accepting] {
                static_cast<QDialog *>(files)->accept();
                accepting = false;
            });
        }
    });
    driver.start(5);
    const QString chosen =
        platform::fileDialogs().getSaveFileName(nullptr, QString(), dir.filePath("Export"), "GAEB (*.d81)", "d81");
    // After No the file dialog stays open and is accepted again. Yes then returns the existing
    // file's full name with its suffix.
    EXPECT_EQ(chosen, existing);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains("lv.d81")) << questions[0].toStdString();
}

TEST(RecentFileList, KeepsFourNewestFirstAndWritesThem)
{
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    platform::RecentFileList list;
    // The organisation and application names decide the settings file, which is read back below as
    // the config path plus "/organisation/application.conf".
    list.SetSettings("Local AppWizard-Generated Applications", "VarnexExe");
    // Adding "/p/c.spr" again moves it to the front instead of adding a second entry. With four
    // kept, "/p/a.spr" drops out.
    for (const char *f : {"/p/a.spr", "/p/b.spr", "/p/c.spr", "/p/d.spr", "/p/e.spr", "/p/c.spr"})
        list.Add(f);
    EXPECT_EQ(list.Entries(), (QStringList{"/p/c.spr", "/p/e.spr", "/p/d.spr", "/p/b.spr"}));
    ASSERT_TRUE(list.WriteList());
    platform::RecentFileList read;
    read.SetSettings("Local AppWizard-Generated Applications", "VarnexExe");
    read.ReadList();
    EXPECT_EQ(read.Entries(), list.Entries());
    const QByteArray file = testing_support::readFile(config.path() + "/Local AppWizard-Generated Applications/VarnexExe.conf");
    // The spaces in the group name are written percent-encoded.
    EXPECT_TRUE(file.contains("[Recent%20File%20List]")) << file.toStdString();
    EXPECT_TRUE(file.contains("File1=/p/c.spr"));

    // In the menu: one item per entry before the hidden placeholder.
    QMenuBar bar;
    QMenu *project = bar.addMenu("&Projekt");
    QAction *placeholder = project->addAction("Letzte Datei");
    // The placeholder's command id belongs to the first entry, and the entries take consecutive
    // ids from it, 57616 to 57619.
    platform::setCommandId(placeholder, 57616);
    project->addAction("&Beenden");
    read.UpdateMenu(&bar, 57616);
    QStringList texts;
    for (QAction *a : project->actions())
        if (a->isVisible())
            texts.append(a->text() + ' ' + QString::number(platform::commandId(a)));
    EXPECT_EQ(texts, (QStringList{"&1 /p/c.spr 57616", "&2 /p/e.spr 57617", "&3 /p/d.spr 57618",
                                  "&4 /p/b.spr 57619", "&Beenden 0"}));
    // Choosing an entry runs its command; the items are made anew each time.
    QList<int> run;
    // With a handler given, triggering an item passes that item's command id to it.
    read.UpdateMenu(&bar, 57616, [&run](int id) { run.append(id); });
    for (QAction *a : project->actions())
        if (a->isVisible() && platform::commandId(a) >= 57617)
            a->trigger();
    EXPECT_EQ(run, (QList<int>{57617, 57618, 57619}));
    read.UpdateMenu(&bar, 57616, [&run](int id) { run.append(id); });
    // The earlier items are replaced, not added again: four entries, the hidden placeholder and
    // "Beenden" make six actions.
    EXPECT_EQ(project->actions().size(), 6);
    project->actions().front()->trigger();
    // The first action is the first entry, so triggering it reports the placeholder's id, 57616.
    EXPECT_EQ(run.back(), 57616);

    platform::RecentFileList empty;
    empty.UpdateMenu(&bar, 57616);
    // With no entries only the placeholder and "Beenden" remain, and the placeholder shows again,
    // disabled.
    EXPECT_EQ(project->actions().size(), 2);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(placeholder->isEnabled());
}

}  // namespace
