#pragma once
// Test support: a writable copy of the default installation in a temporary
// folder (with its help documents), with the branding module of the test's choice, a scripted prompt,
// scripted dialogs and file dialogs and a document template that record what
// start-up does with them, test plug-ins, and QSettings kept in the folder.

#include "core/appdialogs.h"
#include "core/gui/varnexexeapp.h"
#include "core/projectdocument.h"
#include "platform/gui/document.h"
#include "platform/gui/documenttemplate.h"
#include "platform/gui/filedialogs.h"
#include "platform/testing/scriptedprompt.h"

#include <QMdiSubWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

namespace testing_support {

// Every step the fakes see, in order: "prompt: <text>", "dialog: price" ...
struct EventLog
{
    QStringList events;
    void add(const QString &event) { events.append(event); }
    qsizetype indexOf(const QString &prefix) const;
};

class Installation
{
public:
    enum Branding { DefaultBranding, AnsweringBranding, SilentBranding, NoBranding };
    // Test plug-ins under the four plug-in file names: without discount
    // groups, or the catalog and free-position places supplying some.
    enum PlugIns { QuietPlugIns, PlugInsWithGroups, NoPlugIns };
    explicit Installation(Branding branding = AnsweringBranding, PlugIns plugIns = QuietPlugIns);

    // Puts the test plug-ins into the plug-in folder.
    void addPlugIns(PlugIns plugIns) const;
    QString folder() const { return m_dir.path() + u'/'; }
    QString programFile() const { return folder() + QStringLiteral("VarnexExe"); }
    QString path(const QString &relative) const { return folder() + relative; }
    // Replaces a file of the tree (text as UTF-8).
    void write(const QString &relative, const QString &text) const;
    // Sets GENERAL/<key> of a settings file of Progdata/de.
    void setSetting(const QString &file, const QString &key, const QString &value) const;
    QString configFolder() const { return m_dir.path() + QStringLiteral("/config"); }

private:
    QTemporaryDir m_dir;
};

class ScriptedDialogs : public AppDialogs
{
public:
    explicit ScriptedDialogs(EventLog &log) : m_log(log) {}
    int priceAnswer = Cancel;
    // The project data dialog: its answer and what it does to the project before.
    int projectDataAnswer = Ok;
    std::function<void(CProjectData &, bool &numberingChanged)> editProjectData;
    // The price display dialog: its answer and, on OK, the choice and the VAT box.
    int priceModeAnswer = Cancel;
    std::uint32_t priceModeChoice = 0;
    bool priceModeWithVat = false;
    bool priceModeVatPreset = false;  // the VAT box as the caller preset it
    int RunPriceSettingsDialog(CPriceSettings &) override;
    int RunAddressSettings(CGeneralSettings &) override;
    int RunGeneralSettings(CGeneralSettings &) override;
    int RunFormSettings(const CAppContext &) override;
    int RunProjectData(CProjectData &, bool &numberingChanged) override;
    int RunPriceMode(std::uint32_t &choice, bool &withVat) override;
    int AskOpenFileVersion() override;

private:
    EventLog &m_log;
};

class ScriptedFileDialogs : public platform::FileDialogs
{
public:
    explicit ScriptedFileDialogs(EventLog &log);
    ~ScriptedFileDialogs() override;
    QString answer;  // empty: the user cancels
    QString folderSeen;  // the current folder while the open or save dialog was up
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override;
    QString askSaveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override;

private:
    EventLog &m_log;
};

class FakeView : public QWidget, public platform::View
{
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

class FakeDocument : public platform::Document, public CProjectDocument
{
public:
    explicit FakeDocument(EventLog &log) : m_log(log) {}
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString &path) override;

private:
    EventLog &m_log;
};

// The project template as issue-free stand-in: menu and document string IDR_PROJECTTYPE.
class FakeTemplate : public platform::DocumentTemplate
{
public:
    FakeTemplate(EventLog &log, const QString &docString);
    platform::Document *CreateNewDocument() override;
    QMdiSubWindow *CreateNewFrame(platform::Document *document) override;

private:
    EventLog &m_log;
};

class LoggingPrompt : public platform::ScriptedPrompt
{
public:
    explicit LoggingPrompt(EventLog &log) : m_log(log) {}
    int ask(const QString &text, const QString &caption, platform::PromptButtons buttons,
            platform::PromptIcon icon) override;

private:
    EventLog &m_log;
};

// An application on an installation with every fake plugged in.
struct TestApp
{
    explicit TestApp(const Installation &installation);
    ~TestApp();
    EventLog log;
    LoggingPrompt prompt{log};
    ScriptedDialogs dialogs{log};
    ScriptedFileDialogs fileDialogs{log};
    std::unique_ptr<CVarnexExeApp> app;
};

}  // namespace testing_support
