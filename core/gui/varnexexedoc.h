#pragma once
// The main program's project document: one per project window. It is a
// document of the window framework (path, title, modified flag, views, save
// question) and a CProjectDocument (the project, its price display and the
// project file), so the host functions find it as the active or target
// document.
//
// New runs the project data dialog, open reads the file and has every
// position refreshed through its plug-in, save and save as start in the
// projects folder. Its commands: project data (ID_PROJECT_DATA,
// ID_PROJECT_INFO), save, save as and close; the project window binds its
// price picture buttons to OnPriceDisplay and OnToggleVat. Every change of
// the project or its price display ends with UpdateViewLists, which refills
// each view's positions list.

#include "core/projectdocument.h"
#include "platform/gui/document.h"

#include <functional>

class AppDialogs;
class CAppContext;
class CGeneralSettings;
class CHostFunctions;

// What a project document works with; the application owns it all, and it
// must outlive the document.
struct ProjectDocumentServices
{
    const CGeneralSettings &Settings;  // the price display of a new project, simple switching
    AppDialogs &Dialogs;
    CHostFunctions &HostFunctions;        // the plug-ins' refresh and renumbering
    const CAppContext &Context;           // the projects folder
    std::function<void()> TranslateMenu;  // the project windows' menu in the current language again
};

class CVarnexExeDoc : public platform::Document, public CProjectDocument
{
    Q_OBJECT
public:
    explicit CVarnexExeDoc(ProjectDocumentServices services);
    ~CVarnexExeDoc() override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString &path) override;
    bool OnSaveDocument(const QString &path) override;
    // The framework's save sequence with the projects folder as the current
    // folder, so the file dialog opens there; the folder before is restored.
    bool DoSave(const QString &path, bool replace = true) override;

    void OnProjectData();
    void OnPriceDisplay();
    void OnToggleVat();
    // The save question, then the project window closes.
    void OnFileClose();

    // Refills the positions list of every view.
    void UpdateViewLists() { UpdateAllViews(); }
    // Renumbers through the plug-ins (CHostFunctions::RenumberPositions).
    void RenumberPositions(bool refreshAll);
    // Removes a position from the project and marks the document modified;
    // the caller renumbers and refills afterwards. False for an index out of
    // range (nothing changes).
    bool DeletePosition(std::uint32_t index);

protected:
    void ProjectRead() override;

private:
    void setupCommands();
    // The menu of project windows in the current language again.
    void translateMenu();

    ProjectDocumentServices m_services;
};
