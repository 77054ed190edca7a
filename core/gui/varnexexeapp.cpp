#include "core/gui/varnexexeapp.h"

#include "core/gui/mainframe.h"
#include "core/gui/resources/commandids.h"
#include "core/programfault.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/document.h"
#include "platform/gui/documenttemplate.h"
#include "platform/gui/messageboxprompt.h"
#include "platform/gui/templatedialog.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"
#include "plugin-interface/brandingexports.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <QVersionNumber>

#include <cstdlib>
#include <cstring>

namespace {

CVarnexExeApp *g_app = nullptr;

// The Qt version the build needs (find_package in the top-level CMakeLists.txt).
constexpr int kRequiredQtMajor = 6;
constexpr int kRequiredQtMinor = 4;

}  // namespace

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
    SetStringLookup([this](int id) { return GetString(id); });
    m_documents.SetStringLookup([this](int id) { return GetString(id); });
    setOpenFileVersionQuestion(m_dialogs);
    m_hostFunctions.RegisterHostFunctions();
    setupCommands();
}

CVarnexExeApp::~CVarnexExeApp()
{
    m_documents.CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_mainFrame;
    setOpenFileVersionQuestion(nullptr);
    if (m_prompt)
        platform::setPrompt(nullptr);
    SetStringLookup({});
    platform::TemplateDialog::SetDialogBkColor(std::nullopt);
    g_app = nullptr;
}

CVarnexExeApp *CVarnexExeApp::Instance()
{
    return g_app;
}

void CVarnexExeApp::SetDialogs(AppDialogs *dialogs)
{
    m_dialogs = dialogs ? dialogs : &m_noDialogs;
    setOpenFileVersionQuestion(m_dialogs);
}

void CVarnexExeApp::UseMessageBoxes()
{
    m_prompt = std::make_unique<platform::MessageBoxPrompt>();
    m_prompt->setTitle(m_title);
    platform::setPrompt(m_prompt.get());
}

bool CVarnexExeApp::InitInstance()
{
    // 1. The recent-file list under the registry key; the application name
    //    is the built-in title, because the settings give theirs only later.
    m_title = m_resources.string(varnexexe::IDS_APP_TITLE);
    m_documents.RecentFiles().SetSettings(QString::fromLatin1(RegistryKey), m_title);
    m_documents.RecentFiles().ReadList();

    // 2. The language bundle becomes the source of every later resource and of the colours.
    if (m_resources.loadLanguageBundle(GetProgramFolder() + m_programName + QStringLiteral(".lng")))
        m_colorScheme.Load(m_resources);
    platform::TemplateDialog::SetDialogBkColor(
        m_colorScheme.HasDialogBk ? std::optional<QColor>(platform::toQColor(m_colorScheme.DialogBkColor)) : std::nullopt);

    // 3. Translation tables; a missing table is no reason to stop. Qt's own
    //    texts (message box buttons, file dialogs) follow the language sign
    //    when Qt has a translation for it.
    m_context.LoadTranslation();
    installQtTranslation();

    // 4. Branding module: folder and file names, icon, title.
    if (!m_appResources.Load()) {
        m_exitCode = 1;
        return false;
    }
    m_title = m_appResources.Title;
    if (m_prompt)
        m_prompt->setTitle(m_title);

    // 5. The Qt library in use must be the one the build needs.
    if (!CheckQtVersion(kRequiredQtMajor, kRequiredQtMinor))
        platform::showMessage(platform::sformat(GetString(varnexexe::IDS_ERR_QT_TOO_OLD),
                                                platform::sformat(u"%d.%d", kRequiredQtMajor, kRequiredQtMinor)),
                              platform::PromptIcon::Error);

    // 6. Settings; a missing file has been reported.
    m_generalSettings.Load();
    m_priceSettings.Load();

    // 7. The project document template.
    if (m_templateFactory)
        if (std::unique_ptr<platform::DocumentTemplate> docTemplate = m_templateFactory(*this))
            m_documents.AddDocTemplate(std::move(docTemplate));

    // 8. The main window.
    auto *frame = new CMainFrame(*this);
    m_mainFrame = frame;
    const int documentMenu = m_documents.Templates().empty() ? 0 : m_documents.Templates().front()->GetResourceId();
    if (!frame->LoadFrame(varnexexe::IDR_MAINFRAME, documentMenu)) {
        delete frame;
        m_exitCode = 1;
        return false;
    }
    frame->setWindowTitle(m_title);
    frame->setWindowIcon(m_appResources.Icon);
    m_documents.SetMdiArea(frame->MdiArea());

    // 9. The command line is read and ignored: a file or switch on it opens nothing.

    // 10. Plug-ins.
    LoadPlugIns();

    // 11. The clipboard format of positions is a MIME type
    //     (kClipboardPositionsMimeType), which needs no registration.

    // 12. Discount groups the plug-ins bring that the price settings lack.
    CheckNewDiscountGroups();

    // 13. Without a VAT rate nothing can be priced: the user sets one first.
    if (m_priceSettings.Tax == 0.0) {
        platform::showMessage(QStringLiteral("Please enter the VAT"), platform::PromptIcon::Warning);
        m_dialogs->RunPriceSettingsDialog(m_priceSettings);
    }

    // 14. Menus in the current language.
    translateMenus();

    // 15. The main window shows.
    frame->ShowWindow();

    // 16. The start dialog decides.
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_mainFrame;
    UnloadPlugIns();
    m_documents.RecentFiles().WriteList();
    return m_exitCode;
}

void CVarnexExeApp::installQtTranslation()
{
    const QString sign = m_context.GetLanguageSign();
    if (sign.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + sign, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        m_qtTranslator = std::move(translator);
    }
}

void CVarnexExeApp::LoadPlugIns()
{
    const BrandingStrings &names = m_context.GetBranding();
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
    return m_context.Translate(m_resources.string(id), QStringLiteral("String"));
}

platform::TranslateFunction CVarnexExeApp::Translator() const
{
    return [this](const QString &text, const QString &section) { return m_context.Translate(text, section); };
}

void CVarnexExeApp::TranslateDialog(QWidget *window, const QString &section) const
{
    platform::TranslateDialog(window, section, Translator());
}

void CVarnexExeApp::TranslateChildWindows(QWidget *window, const QString &section) const
{
    platform::TranslateChildWindows(window, section, Translator());
}

void CVarnexExeApp::TranslateMenuItem(QWidget *menu, int position) const
{
    platform::TranslateMenuItem(menu, position, Translator());
}

void CVarnexExeApp::TranslateMenu(QWidget *menu, bool redraw) const
{
    platform::TranslateMenu(menu, Translator());
    if (redraw && m_mainFrame)
        m_mainFrame->menuBar()->update();
}

void CVarnexExeApp::translateMenus()
{
    for (QMenuBar *bar : {m_mainFrame->FrameMenu(), m_mainFrame->DocumentMenu()}) {
        if (!bar)
            continue;
        const QList<QAction *> items = bar->actions();
        for (int i = 0; i < items.size(); ++i) {
            TranslateMenuItem(bar, i);
            if (QMenu *popup = items[i]->menu())
                TranslateMenu(popup, false);
        }
        m_mainFrame->menuBar()->update();
    }
}

void CVarnexExeApp::ErrorMessage(QStringView sourceFile, int line)
{
    ReportProgramFault(sourceFile, line);
}

int CVarnexExeApp::FindDWordIndex(const QList<std::uint32_t> &values, std::uint32_t value)
{
    return int(values.indexOf(value));
}

void CVarnexExeApp::SetListColumnWidths(QWidget *window, int id, const QList<std::uint32_t> &percentages)
{
    auto *list = qobject_cast<QTreeView *>(platform::findControl(window, id));
    if (!list)
        return;
    const double clientWidth = list->viewport()->width();
    for (qsizetype i = 0; i < percentages.size(); ++i) {
        const auto width = std::int64_t(double(percentages[i]) * (clientWidth * 0.01));
        if (i < list->header()->count())
            list->setColumnWidth(int(i), int(width & 0xFFFF));
    }
}

int CVarnexExeApp::WideToAnsi(const char16_t *text, char **out)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (!text)
        return -1;
    const QStringView wide(text);
    const std::size_t capacity = 2 * (std::size_t(wide.size()) + 1);
    bool allMapped = true;
    const QByteArray ansi = platform::toWindows1252(wide, 'x', &allMapped, true);
    if (std::size_t(ansi.size()) + 1 > capacity)
        return -1;
    char *buffer = static_cast<char *>(std::malloc(capacity));
    if (!buffer)
        return -1;
    std::memcpy(buffer, ansi.constData(), std::size_t(ansi.size()));
    buffer[ansi.size()] = '\0';
    *out = buffer;
    return allMapped ? 0 : 1;
}

bool CVarnexExeApp::CheckQtVersion(int major, int minor)
{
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
    for (int i = 0; i < m_documents.RecentFiles().GetSize(); ++i)
        m_commands.add(varnexexe::ID_FILE_MRU_FILE1 + i, [this, i] { m_documents.OnOpenRecentFile(i); },
                       [this, i](platform::CmdUI &ui) { ui.enabled = i < m_documents.RecentFiles().Entries().size(); });
}

void CVarnexExeApp::OnFilePrintSetup()
{
    // The printer (or a PDF file) and its page set-up for the jobs to come;
    // the pages to print are chosen with each job.
    QPrintDialog dialog(&Printer(), m_mainFrame);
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
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void CVarnexExeApp::OnAppAbout()
{
    m_appResources.ShowInfo();
}

void CVarnexExeApp::OnSettingsPrices()
{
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

void CVarnexExeApp::OnHelp()
{
    const QString path = GetHelpFilePath();
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        platform::showMessage(platform::sformat(GetString(varnexexe::IDP_FAILED_TO_LAUNCH_HELP), path),
                              platform::PromptIcon::Warning);
}

void CVarnexExeApp::OnStartbild()
{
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
