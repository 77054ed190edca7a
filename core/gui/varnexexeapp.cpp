/*
 * Implements the application object. The constructor wires the string lookups, the dialogs'
 * version question, the host functions and the application's command map. InitInstance then loads
 * the language bundle, colours, translations, branding resources and settings, adds the document
 * template, builds and shows the main frame, loads the plug-ins and acts on the splash choice.
 * ExitInstance and the destructor both close all documents, run deferred deletes and delete the
 * frame. The application's commands sit in m_commands, which the frame receives as the end of its
 * command chain.
 */
#include "core/gui/varnexexeapp.h"

#include "core/gui/mainframe.h"
#include "core/gui/resources/commandids.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/document.h"
#include "platform/gui/documenttemplate.h"
#include "platform/gui/messageboxprompt.h"
#include "platform/gui/printersetup.h"
#include "platform/gui/templatedialog.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "plugin-interface/brandingexports.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTranslator>
#include <QUrl>
#include <QVersionNumber>

namespace {

// Set by the constructor and cleared by the destructor, so Instance() returns null before the
// first and after the second.
CVarnexExeApp *g_app = nullptr;

// The Qt version the build needs (find_package in the top-level CMakeLists.txt).
constexpr int kRequiredQtMajor = 6;
// An older running Qt only brings a warning in InitInstance; start-up goes on.
constexpr int kRequiredQtMinor = 4;

// The program's string of each text of the document framework.
int frameworkStringId(platform::FrameworkText text)
{
    // Each framework text gets its program string id; GetString then looks it up and translates
    // it.
    switch (text) {
    case platform::FrameworkText::OpenFileCaption: return varnexexe::IDS_OPEN_FILE_CAPTION;
    case platform::FrameworkText::SaveFileCaption: return varnexexe::IDS_SAVE_FILE_CAPTION;
    case platform::FrameworkText::AllFilesFilter: return varnexexe::IDS_ALL_FILES_FILTER;
    case platform::FrameworkText::AskToSave: return varnexexe::IDP_ASK_TO_SAVE;
    }
    // An enumerator not listed here falls through to id 0.
    return 0;
}

}  // namespace

// Members initialise in declaration order, and the header declares m_context before the settings
// and branding resources that take it, and m_documents and m_hostContext before m_hostFunctions.
// For programFile "C:/Prog/VarnexExe.exe" the context gets the folder "C:/Prog" and the program
// name is "VarnexExe".
CVarnexExeApp::CVarnexExeApp(const QString &programFile)
    : m_context(QFileInfo(programFile).absolutePath()),
      m_programName(QFileInfo(programFile).completeBaseName()),
      m_priceSettings(m_context),
      m_generalSettings(m_context),
      m_resources(QString::fromLatin1(ResourceModuleName)),
      m_appResources(m_context, m_programName),
      m_hostFunctions(m_hostContext, m_priceSettings, m_context.GetTranslation())
{
    g_app = this;
    // From here on, string ids and the document framework's texts go through GetString, so they
    // follow the language bundle and translation table once InitInstance loads them.
    SetStringLookup([this](int id) { return GetString(id); });
    m_documents.SetStringLookup([this](platform::FrameworkText text) { return GetString(frameworkStringId(text)); });
    // The dialogs start as m_noDialogs; SetDialogs repeats this call for the program's own.
    setOpenFileVersionQuestion(m_dialogs);
    m_hostFunctions.RegisterHostFunctions();
    // Recent-file commands are added for the list's size as it stands at this point.
    setupCommands();
}

CVarnexExeApp::~CVarnexExeApp()
{
    // Same order as ExitInstance. Deferred deletes run before the frame is deleted. m_mainFrame is
    // a QPointer, so it already reads null when ExitInstance or a failed LoadFrame deleted the
    // frame.
    m_documents.CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_mainFrame;
    setOpenFileVersionQuestion(nullptr);
    // The global prompt is reset only when UseMessageBoxes installed one.
    if (m_prompt)
        platform::setPrompt(nullptr);
    SetStringLookup({});
    // Undoes the dialog background colour that InitInstance set.
    platform::TemplateDialog::SetDialogBkColor(std::nullopt);
    g_app = nullptr;
}

CVarnexExeApp *CVarnexExeApp::Instance()
{
    return g_app;
}

void CVarnexExeApp::SetDialogs(AppDialogs *dialogs)
{
    // Null falls back to m_noDialogs, so m_dialogs is never null and Dialogs() can dereference it.
    m_dialogs = dialogs ? dialogs : &m_noDialogs;
    setOpenFileVersionQuestion(m_dialogs);
}

void CVarnexExeApp::UseMessageBoxes()
{
    // The caption is the current title; InitInstance passes on the branding title once it is
    // loaded.
    m_prompt = std::make_unique<platform::MessageBoxPrompt>();
    m_prompt->setTitle(m_title);
    platform::setPrompt(m_prompt.get());
}

bool CVarnexExeApp::InitInstance()
{
    // The recent-file list's application name is the built-in title: the
    // settings give theirs only later.
    m_title = m_resources.string(varnexexe::IDS_APP_TITLE);
    m_documents.RecentFiles().SetSettings(QString::fromLatin1(RegistryKey), m_title);
    m_documents.RecentFiles().ReadList();

    // The language bundle becomes the source of every later resource and of the colours.
    if (m_resources.loadLanguageBundle(GetProgramFolder() + m_programName + QStringLiteral(".lng")))
        m_colorScheme.Load(m_resources);
    // The dialog background is set only when the scheme has one; otherwise nullopt keeps the
    // default.
    platform::TemplateDialog::SetDialogBkColor(
        m_colorScheme.HasDialogBk ? std::optional<QColor>(platform::toQColor(m_colorScheme.DialogBkColor)) : std::nullopt);

    // A missing translation table is no reason to stop. Qt's own texts
    // (message box buttons, file dialogs) follow the language sign when Qt
    // has a translation for it.
    m_context.LoadTranslation();
    installQtTranslation();

    // Missing branding resources end start-up with exit code 1, which ExitInstance returns.
    if (!m_appResources.Load()) {
        m_exitCode = 1;
        return false;
    }
    // From here the title is the branding one and the prompt caption follows it; the recent-file
    // list keeps the built-in title.
    m_title = m_appResources.Title;
    if (m_prompt)
        m_prompt->setTitle(m_title);

    // For example, Qt 6.3 running against the required 6.4 shows the error with "6.4", and
    // start-up continues.
    if (!CheckQtVersion(kRequiredQtMajor, kRequiredQtMinor))
        platform::showMessage(platform::sformat(GetString(varnexexe::IDS_ERR_QT_TOO_OLD),
                                                platform::sformat(u"%d.%d", kRequiredQtMajor, kRequiredQtMinor)),
                              platform::PromptIcon::Error);

    // A missing settings file has been reported; the defaults serve.
    m_generalSettings.Load();
    m_priceSettings.Load();

    // Without a factory, or when it returns null, no template is added and the document menu id
    // below becomes 0.
    if (m_templateFactory)
        if (std::unique_ptr<platform::DocumentTemplate> docTemplate = m_templateFactory(*this))
            m_documents.AddDocTemplate(std::move(docTemplate));

    // The services hold references to these members and to the application itself, so they must
    // outlive the frame; ExitInstance deletes the frame before unloading anything.
    auto *frame = new CMainFrame({*this, m_colorScheme, m_generalSettings, m_documents, m_commands, m_title});
    m_mainFrame = frame;
    // The document menu is the first template's resource id.
    const int documentMenu = m_documents.Templates().empty() ? 0 : m_documents.Templates().front()->GetResourceId();
    // The frame is deleted here on failure; m_mainFrame reads null afterwards.
    if (!frame->LoadFrame(varnexexe::IDR_MAINFRAME, documentMenu)) {
        delete frame;
        m_exitCode = 1;
        return false;
    }
    frame->setWindowTitle(m_title);
    frame->setWindowIcon(m_appResources.Icon);
    // The document manager opens project windows in this area.
    m_documents.SetMdiArea(frame->MdiArea());

    // The command line is ignored: a file or switch on it opens nothing. The
    // clipboard format of positions is a MIME type (kClipboardPositionsMimeType)
    // and needs no registration.
    LoadPlugIns();
    // Runs after LoadPlugIns because it goes through the loaded plug-ins.
    CheckNewDiscountGroups();

    // Without a VAT rate nothing can be priced: the user sets one first.
    if (m_priceSettings.Tax == 0.0) {
        platform::showMessage(QStringLiteral("Please enter the VAT"), platform::PromptIcon::Warning);
        // The dialog's answer is not checked; start-up goes on either way.
        m_dialogs->RunPriceSettingsDialog(m_priceSettings);
    }

    frame->TranslateMenus();
    frame->ShowWindow();

    // New and open run as the menu commands would. Quit returns false with the exit code still 0.
    switch (m_appResources.ShowSplash()) {
    case branding::SplashNewProject: OnFileNew(); break;
    case branding::SplashOpenProject: OnFileOpen(); break;
    case branding::SplashQuit: return false;
    default: break;
    }
    return true;
}

int CVarnexExeApp::ExitInstance()
{
    // The main window and the projects go first, then the plug-ins they used.
    m_documents.CloseAllDocuments();
    // Deferred deletes run before the frame is deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_mainFrame;
    UnloadPlugIns();
    // Written even when InitInstance returned false, since ExitInstance still runs then.
    m_documents.RecentFiles().WriteList();
    return m_exitCode;
}

void CVarnexExeApp::installQtTranslation()
{
    // An empty language sign installs nothing, and Qt keeps its built-in texts.
    const QString sign = m_context.GetLanguageSign();
    if (sign.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // For the sign "de" this loads "qtbase_de" from Qt's translations folder. The translator is
    // kept in m_qtTranslator only when it loaded; otherwise it is destroyed here.
    if (translator->load(QStringLiteral("qtbase_") + sign, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        m_qtTranslator = std::move(translator);
    }
}

void CVarnexExeApp::LoadPlugIns()
{
    const BrandingStrings &names = m_context.GetBranding();
    // The four plug-in files are named by the branding strings and looked for through the program
    // folder and the branding's plug-in folder.
    m_plugIns.LoadAll(GetProgramFolder(), names.PlugInFolder,
                      {names.CatalogPlugInFile, names.TitlePlugInFile, names.TextLinePlugInFile,
                       names.FreePositionPlugInFile});
}

void CVarnexExeApp::CheckNewDiscountGroups()
{
    m_plugIns.CheckNewDiscountGroups(m_priceSettings, *m_dialogs);
}

void CVarnexExeApp::UnloadPlugIns()
{
    m_plugIns.UnloadAll();
}

QString CVarnexExeApp::GetString(int id) const
{
    // The bundle's text, or the built-in one, is translated in section "String"; the string
    // lookups set in the constructor use this too.
    return m_context.Translate(m_resources.string(id), QStringLiteral("String"));
}

platform::TranslateFunction CVarnexExeApp::Translator() const
{
    // The lambda captures this, so it must not be called after the application object is gone.
    return [this](const QString &text, const QString &section) { return m_context.Translate(text, section); };
}

bool CVarnexExeApp::CheckQtVersion(int major, int minor)
{
    // qVersion() is the running library. With a requirement of 6.4, running 6.5 or 7.0 gives true
    // and 6.3 gives false.
    const QVersionNumber running = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    return running.majorVersion() > major || (running.majorVersion() == major && running.minorVersion() >= minor);
}

void CVarnexExeApp::setupCommands()
{
    m_commands.add(varnexexe::ID_APP_ABOUT, [this] { OnAppAbout(); });
    m_commands.add(varnexexe::ID_SETTINGS_PRICES, [this] { OnSettingsPrices(); });
    m_commands.add(varnexexe::ID_SETTINGS_ADDRESSES, [this] { OnSettingsAddresses(); });
    m_commands.add(varnexexe::ID_SETTINGS_DEFAULTS, [this] { OnSettingsDefaults(); });
    m_commands.add(varnexexe::ID_SETTINGS_FORMS, [this] { OnSettingsForms(); });
    m_commands.add(varnexexe::ID_FILE_OPEN, [this] { OnFileOpen(); });
    m_commands.add(varnexexe::ID_APP_HELP, [this] { OnHelp(); });
    m_commands.add(varnexexe::ID_APP_SPLASH, [this] { OnStartbild(); });
    m_commands.add(varnexexe::ID_FILE_NEW, [this] { OnFileNew(); });
    m_commands.add(varnexexe::ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    // Slot i gets command ID_FILE_MRU_FILE1 + i, enabled only while the list has more than i
    // entries. For example, size 4 with 2 entries enables the first two.
    for (int i = 0; i < m_documents.RecentFiles().GetSize(); ++i)
        m_commands.add(varnexexe::ID_FILE_MRU_FILE1 + i, [this, i] { m_documents.OnOpenRecentFile(i); },
                       [this, i](platform::CmdUI &ui) { ui.enabled = i < m_documents.RecentFiles().Entries().size(); });
}

void CVarnexExeApp::OnFilePrintSetup()
{
    // The printer (or a PDF file) and its page set-up for the jobs to come;
    // the pages to print are chosen with each job.
    QPrintDialog dialog(&Printer(), m_mainFrame);
    // The title is the command text after its first line feed.
    dialog.setWindowTitle(GetString(varnexexe::ID_FILE_PRINT_SETUP).section(u'\n', 1));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog.exec();
}

QPrinter &CVarnexExeApp::Printer()
{
    // Made on first use and kept for later print set-ups and jobs.
    if (!m_printer)
        m_printer = platform::NewPrinter();
    return *m_printer;
}

void CVarnexExeApp::OnAppAbout()
{
    m_appResources.ShowInfo();
}

void CVarnexExeApp::OnSettingsPrices()
{
    // Only an accepted dialog refreshes: every open document updates its views so prices follow
    // the new settings.
    if (m_dialogs->RunPriceSettingsDialog(m_priceSettings) != AppDialogs::Ok)
        return;
    for (platform::Document *document : m_documents.Documents())
        document->UpdateAllViews();
}

void CVarnexExeApp::OnSettingsAddresses()
{
    m_dialogs->RunAddressSettings(m_generalSettings);
}

void CVarnexExeApp::OnSettingsDefaults()
{
    m_dialogs->RunGeneralSettings(m_generalSettings);
}

void CVarnexExeApp::OnSettingsForms()
{
    m_dialogs->RunFormSettings(m_context);
}

void CVarnexExeApp::OnFileNew()
{
    m_documents.OnFileNew();
}

void CVarnexExeApp::OnFileOpen()
{
    // The open dialog starts in the projects folder; the current folder is
    // the one before afterwards, whatever the user chose.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(GetProgramFolder() + m_context.GetBranding().ProjectsFolder);
    m_documents.OnFileOpen();
    QDir::setCurrent(previous);
}

void CVarnexExeApp::OnHelp(int context)
{
    const QString path = GetHelpFilePath();
    QUrl url = QUrl::fromLocalFile(path);
    platform::IniFile map;
    // Context 0 or an unreadable map opens the guide at its start. For context 120 with "[MAP]
    // 120=7" the URL gets the fragment "page=7"; a page of 0 or less adds none.
    if (context != 0 && map.load(GetHelpMapPath()))
        if (const int page = map.intValue(u"MAP", QString::number(context), 0); page > 0)
            url.setFragment(QStringLiteral("page=") + QString::number(page));
    // A missing file skips openUrl; both failures show the warning with the path.
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(url))
        platform::showMessage(platform::sformat(GetString(varnexexe::IDP_FAILED_TO_LAUNCH_HELP), path),
                              platform::PromptIcon::Warning);
}

void CVarnexExeApp::OnStartbild()
{
    // The same choices as at start-up, except that quit closes the main window.
    switch (m_appResources.ShowSplash()) {
    case branding::SplashNewProject: OnFileNew(); break;
    case branding::SplashOpenProject: OnFileOpen(); break;
    case branding::SplashQuit:
        if (m_mainFrame)
            m_mainFrame->close();
        break;
    default: break;
    }
}
