/*
 * Implements the project document: command handlers bound in the constructor, and the new, open
 * and save steps around the framework's own. It also holds the handlers of the project data dialog
 * and the price display, each ending by refilling the views' lists. The framework's base method
 * runs first for new and open and last for save. Open keeps the document modified until
 * ProjectRead clears the flag.
 */
#include "core/gui/varnexexedoc.h"

#include "core/appcontext.h"
#include "core/appdialogs.h"
#include "core/generalsettings.h"
#include "core/gui/resources/commandids.h"
#include "core/hostfunctions.h"
#include "core/registryrefresher.h"
#include "platform/gui/waitcursor.h"

#include <QDir>

#include <utility>

CVarnexExeDoc::CVarnexExeDoc(ProjectDocumentServices services) : m_services(std::move(services))
{
    setupCommands();
}

CVarnexExeDoc::~CVarnexExeDoc() = default;

void CVarnexExeDoc::setupCommands()
{
    Commands().add(varnexexe::ID_PROJECT_DATA, [this] { OnProjectData(); });
    // Project info runs the same dialog as project data.
    Commands().add(varnexexe::ID_PROJECT_INFO, [this] { OnProjectData(); });
    Commands().add(varnexexe::ID_FILE_CLOSE, [this] { OnFileClose(); });
    Commands().add(varnexexe::ID_FILE_SAVE, [this] { DoFileSave(); });
    // An empty path makes the framework ask for one.
    Commands().add(varnexexe::ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
}

bool CVarnexExeDoc::OnNewDocument()
{
    if (!platform::Document::OnNewDocument())
        return false;
    // The new project takes the settings' standard price mode.
    NewProject(std::uint32_t(m_services.Settings.StandardPriceMode));
    bool numberingChanged = false;
    // Cancel abandons the new project: the framework discards the window.
    if (m_services.Dialogs.RunProjectData(Project(), numberingChanged) != AppDialogs::Ok)
        return false;
    // An accepted new project counts as modified, so closing asks to save it.
    SetModifiedFlag();
    translateMenu();
    return true;
}

bool CVarnexExeDoc::OnOpenDocument(const QString &path)
{
    if (!platform::Document::OnOpenDocument(path))
        return false;
    // Modified while it is read: nothing half read may pass for saved.
    SetModifiedFlag();
    {
        const platform::WaitCursor wait;
        // The refresher and the wait cursor last only for the read; both end before the menu is
        // translated.
        CRegistryRefresher plugins(m_services.HostFunctions, *this);
        // On failure false goes back with the document still marked modified.
        if (!OpenProjectFile(path, std::uint32_t(m_services.Settings.StandardPriceMode), plugins))
            return false;
    }
    translateMenu();
    return true;
}

void CVarnexExeDoc::ProjectRead()
{
    SetModifiedFlag(false);
}

bool CVarnexExeDoc::OnSaveDocument(const QString &path)
{
    {
        const platform::WaitCursor wait;
        // The project file is written first; the framework's save step runs only on success.
        if (!SaveProjectFile(path))
            return false;
    }
    return platform::Document::OnSaveDocument(path);
}

bool CVarnexExeDoc::DoSave(const QString &path, bool replace)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_services.Context.GetProgramFolder() + m_services.Context.GetBranding().ProjectsFolder);
    const bool saved = platform::Document::DoSave(path, replace);
    QDir::setCurrent(previous);
    return saved;
}

void CVarnexExeDoc::OnProjectData()
{
    bool numberingChanged = false;
    const bool ok = m_services.Dialogs.RunProjectData(Project(), numberingChanged) == AppDialogs::Ok;
    // The numbering rules change at once inside the dialog, whatever its answer.
    if (ok || numberingChanged)
        SetModifiedFlag();
    // Renumbers without refreshing every position (false).
    if (numberingChanged)
        RenumberPositions(false);
    UpdateViewLists();
}

void CVarnexExeDoc::OnPriceDisplay()
{
    // Simple switching steps to the next price mode without the dialog.
    if (m_services.Settings.SimplePriceModeSwitch) {
        StepPriceMode();
        UpdateViewLists();
        return;
    }
    // The dialog starts at choice 0 with the current VAT state; cancel leaves the mode unchanged.
    std::uint32_t choice = 0;
    bool withVat = (PriceMode & PRICEMODE_WITH_VAT) != 0;
    if (m_services.Dialogs.RunPriceMode(choice, withVat) != AppDialogs::Ok)
        return;
    SetPriceModeChoice(choice, withVat);
    UpdateViewLists();
}

void CVarnexExeDoc::OnToggleVat()
{
    // Views refill only when ToggleVat reports a change.
    if (ToggleVat())
        UpdateViewLists();
}

void CVarnexExeDoc::OnFileClose()
{
    // False from the save question (cancel) keeps the window open.
    if (SaveModified())
        OnCloseDocument();
}

void CVarnexExeDoc::translateMenu()
{
    if (m_services.TranslateMenu)
        m_services.TranslateMenu();
}

void CVarnexExeDoc::RenumberPositions(bool refreshAll)
{
    m_services.HostFunctions.RenumberPositions(*this, refreshAll ? 1 : 0);
}

bool CVarnexExeDoc::DeletePosition(std::uint32_t index)
{
    // Only a result of 1 counts as removed; anything else leaves the modified flag alone.
    if (Project().DeletePosition(index) != 1)
        return false;
    SetModifiedFlag();
    return true;
}
