#pragma once
// The commands of one project window's view: puts the add menu 137 and its
// commands, the tool bar's add and confirm commands, the form's buttons
// (add, insert, edit, delete, the catalog's bulk changes), cut, copy and
// paste into the view's command map, and handles the list's clicks (mark
// the selection and select all rows of the marked positions) and double
// clicks (edit, except in the column "Anzahl"). The work is done by
// CProjectWindowCommands on the view's document and the system clipboard.
//
// Every command is enabled while the project window is active; paste only
// while the clipboard holds positions.

#include "window/gui/systempositionclipboard.h"
#include "window/projectwindowcommands.h"

#include <QObject>

#include <memory>

class CVarnexExeView;
struct ProjectViewServices;
class QMenu;
class QModelIndex;

class CProjectViewCommands : public QObject
{
    Q_OBJECT
public:
    // The view must have its document; `view` and `services` outlive the object.
    CProjectViewCommands(CVarnexExeView &view, const ProjectViewServices &services);
    ~CProjectViewCommands() override;

    CProjectWindowCommands &Commands() { return *m_commands; }

    // Remembers the add mode of the button and shows the add menu at the cursor.
    void ShowAddMenu(CProjectWindowCommands::AddMode mode);
    // The pop-up that ShowAddMenu shows, owned by `owner` (the caller deletes
    // `owner`): owner-drawn in the menu colours when the colour scheme has
    // them, else translated. Null when the module has no menu 137 or it has
    // no pop-up.
    QMenu *CreateAddMenu(std::unique_ptr<QMenu> &owner) const;

    void OnClickList();
    void OnDblclkList(const QModelIndex &index);
    // "Bearbeiten": the first selected row.
    void OnButtonEdit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<std::uint32_t> selected() const;
    void updateCommandUI() const;
    void addCommand(int id, std::function<void()> run);

    CVarnexExeView &m_view;
    const ProjectViewServices &m_services;
    CSystemPositionClipboard m_clipboard;
    std::unique_ptr<CProjectWindowCommands> m_commands;
};
