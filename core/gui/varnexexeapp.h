#pragma once
// The main program's application object: one per process (Instance()), made
// before anything else runs. It owns the settings, the colour scheme, the
// translation tables and paths (CAppContext), the program's resource module
// with its language bundle, the branding resources, the document framework
// and the main frame, and runs start-up (InitInstance), the application's
// commands and shut-down (ExitInstance). Windows see only the parts they
// need: its resources (ProgramResources), settings, colours and documents.
//
// The program plugs in before InitInstance: its dialogs (SetDialogs) and the
// project document template (SetDocumentTemplateFactory). The host functions
// are registered at construction and act on the current project window
// (CAppHostContext); the plug-ins load at start and go at shut-down.

#include "core/appcontext.h"
#include "core/appdialogs.h"
#include "core/generalsettings.h"
#include "core/hostfunctions.h"
#include "core/pluginmanager.h"
#include "core/gui/apphostcontext.h"
#include "core/gui/appresources.h"
#include "core/gui/mainframe.h"
#include "core/gui/programresources.h"
#include "core/pricesettings.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/commandmap.h"
#include "platform/gui/documentmanager.h"
#include "platform/gui/windowtranslation.h"
#include "platform/resourcemodule.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QTranslator;
namespace platform {
class DocumentTemplate;
class MessageBoxPrompt;
}

class CVarnexExeApp : public QObject, public ProgramResources
{
    Q_OBJECT
public:
    // The resource module and branding module names follow the program.
    static constexpr char ResourceModuleName[] = "VarnexExe";
    // The registry key of the recent-file list (QSettings organisation).
    static constexpr char RegistryKey[] = "Local AppWizard-Generated Applications";

    // `programFile` is the running program's path: its folder is the
    // program folder, its name without extension the program name.
    explicit CVarnexExeApp(const QString &programFile);
    ~CVarnexExeApp() override;

    // The one application object; null when none exists.
    static CVarnexExeApp *Instance();

    // Plugged in before InitInstance; not owned. Without them the dialogs
    // answer Cancel and new and open make no document.
    void SetDialogs(AppDialogs *dialogs);
    AppDialogs &Dialogs() const { return *m_dialogs; }
    using DocumentTemplateFactory = std::function<std::unique_ptr<platform::DocumentTemplate>(CVarnexExeApp &)>;
    void SetDocumentTemplateFactory(DocumentTemplateFactory factory) { m_templateFactory = std::move(factory); }

    // Start-up; false ends the program (ExitInstance still runs).
    bool InitInstance();
    // Shut-down: plug-ins unloaded, the recent-file list written. The exit code.
    int ExitInstance();

    // Paths, texts and translation.
    CAppContext &Context() { return m_context; }
    const CAppContext &Context() const { return m_context; }
    const QString &GetProgramFolder() const { return m_context.GetProgramFolder(); }
    // The user guide beside the program, and the map of its help contexts to
    // the pages they open ("[MAP]", context number = page).
    QString GetHelpFilePath() const { return m_context.GetProgramFolder() + QStringLiteral("help.pdf"); }
    QString GetHelpMapPath() const { return m_context.GetProgramFolder() + QStringLiteral("help.ini"); }
    QString Translate(const QString &text, const QString &section) const { return m_context.Translate(text, section); }
    QString TranslateOrDefault(const QString &text, const QString &section, const QString &defaultText) const
    {
        return m_context.TranslateOrDefault(text, section, defaultText);
    }
    // The string-table text of the id (language bundle, else built in), translated in section "String".
    QString GetString(int id) const override;
    const QString &GetTitle() const { return m_title; }
    // Translation of window texts with the translation table.
    platform::TranslateFunction Translator() const override;

    // The running Qt library is at least `major`.`minor`.
    static bool CheckQtVersion(int major, int minor);

    // Commands of the application.
    void OnAppAbout();
    void OnSettingsPrices();
    void OnSettingsAddresses();
    void OnSettingsDefaults();
    void OnSettingsForms();
    void OnFileNew();
    void OnFileOpen();
    // Opens the user guide with the desktop's default program; a context
    // (F1 in a dialog) opens it at that context's page when the map has one.
    void OnHelp(int context = 0);
    void OnStartbild();
    // "Druckereinrichtung...": the printer that printing uses.
    void OnFilePrintSetup();
    platform::CommandMap &Commands() { return m_commands; }

    // The printer the print set-up chooses and printing uses.
    QPrinter &Printer();

    // Message boxes for the prompt interface, captioned with the application title.
    void UseMessageBoxes();

    // Owned state.
    CPriceSettings &PriceSettings() { return m_priceSettings; }
    CGeneralSettings &GeneralSettings() { return m_generalSettings; }
    const CColorScheme &ColorScheme() const { return m_colorScheme; }
    const platform::ResourceModule &ResourceModule() const override { return m_resources; }
    const CAppResources &Pictures() const override { return m_appResources; }
    platform::DocumentManager &Documents() { return m_documents; }
    CMainFrame *MainFrame() const { return m_mainFrame; }
    CPlugInManager &PlugIns() { return m_plugIns; }
    // The host functions; opening a project points them at it (SetTargetDocument).
    CHostFunctions &HostFunctions() { return m_hostFunctions; }
    HostContext &GetHostContext() { return m_hostContext; }

private:
    void LoadPlugIns();
    void CheckNewDiscountGroups();
    void UnloadPlugIns();
    void installQtTranslation();
    void setupCommands();

    CAppContext m_context;
    QString m_programName;
    QString m_title;
    CPriceSettings m_priceSettings;
    CGeneralSettings m_generalSettings;
    CColorScheme m_colorScheme;
    platform::ResourceModule m_resources;
    CAppResources m_appResources;
    NoAppDialogs m_noDialogs;
    AppDialogs *m_dialogs = &m_noDialogs;
    DocumentTemplateFactory m_templateFactory;
    platform::DocumentManager m_documents;
    CAppHostContext m_hostContext{m_documents};
    CHostFunctions m_hostFunctions;
    CPlugInManager m_plugIns;
    platform::CommandMap m_commands;
    std::unique_ptr<platform::MessageBoxPrompt> m_prompt;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTranslator> m_qtTranslator;
    QPointer<CMainFrame> m_mainFrame;
    int m_exitCode = 0;
};
