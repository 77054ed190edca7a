#pragma once
// The project window's view: the form IDD_PROJECT_FORM of the program's
// resources with the positions list, the command buttons, the status lamps,
// the price picture buttons and the project's total with its currency.
//
// The list is rebuilt as a whole from the document's print lines on every
// change (FillPositionList, also OnUpdate); rows map to position indexes
// through the row map, which is valid until the next refill. The form never
// gets smaller than its template: its frame scrolls it instead, and a larger
// window moves and stretches the controls by their anchors.
//
// The form's buttons send their id as a command along the view's command map
// and then its document's (the price buttons are the document's). A button
// whose command nobody handles is disabled.

#include "core/gui/apphostcontext.h"
#include "platform/gui/document.h"
#include "plugin-interface/plugininterface.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class CColorListCtrl;
class CColorScheme;
class CGeneralSettings;
class CHostFunctions;
class CPriceSettings;
class CProjectViewCommands;
class CVarnexExeDoc;
class ProgramResources;

// What a project view works with; the application owns it all, and it must
// outlive the view.
struct ProjectViewServices
{
    const ProgramResources &Resources;  // the form, its pictures and texts
    const CColorScheme &Colors;
    const CGeneralSettings &Settings;       // column widths
    const CPriceSettings &Prices;           // currency and the prices of the list
    std::function<void()> CommandsChanged;  // after a button's command: the main window updates its commands
    // The view's commands reach the plug-ins through these.
    CHostFunctions &HostFunctions;
    HostContext &Host;
    std::function<std::intptr_t(PlugInTyp)> SubIdOf;
};

class CVarnexExeView : public QWidget, public platform::View, public MarkedPositionsView
{
    Q_OBJECT
public:
    // Anchor flags: stretch with the right or bottom edge (resizable
    // controls only), keep the distance to the right or bottom edge.
    enum AnchorFlag : std::uint32_t { StretchRight = 1, StretchBottom = 2, KeepRight = 4, KeepBottom = 8 };

    explicit CVarnexExeView(ProjectViewServices services, QWidget *parent = nullptr);
    ~CVarnexExeView() override;

    CVarnexExeDoc *GetDocument() const;

    // Once: translation ("DlgProject"), anchors, state pictures, columns, then the first fill.
    void OnInitialUpdate() override;
    void OnUpdate() override { FillPositionList(); }
    // Rebuilds list, total, overall lamp and price pictures from the
    // document; selects the rows of marked positions again; after an append
    // the list shows its end, otherwise it keeps its scroll position.
    void FillPositionList();

    // Records the control's place for the resizing; nothing when there is no such control.
    void AddAnchor(int id, bool resizable, std::uint32_t flags);

    // Selects every row of a marked position that is not selected yet.
    void SelectMarkedRows();
    // The selected rows, ascending.
    QList<int> GetSelectedRows() const;
    // The selected rows' positions in row order, each once.
    QList<std::uint32_t> GetMarkedPositions() const override;
    // The position of a list row; -1 for a blank row or no such row.
    int RowPosition(int row) const;

    CColorListCtrl *PositionList() const { return m_list; }
    // The commands of the add menu, the buttons, the list and the clipboard;
    // null before OnInitialUpdate.
    CProjectViewCommands *ViewCommands() const { return m_commands.get(); }
    // The form's size in pixels (its template's size): the least the view takes.
    QSize FormSize() const { return m_formSize; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Anchor
    {
        int id;
        QRect rect;  // at set-up, in view coordinates
        bool resizable;
        std::uint32_t flags;
    };

    void OnSize(int cx, int cy);
    void OnCommand(int id);
    void updateButtons();
    void setColumnWidths();
    void insertColumns();
    void loadStateImages();
    void showPricePictures();

    ProjectViewServices m_services;
    CColorListCtrl *m_list = nullptr;  // owned through Qt's parent
    QSize m_formSize;
    QList<Anchor> m_anchors;
    QList<int> m_rowMap;  // list row -> position index, -1 for blank rows
    QList<QIcon> m_stateImages;
    QFont m_boldFont;
    std::unique_ptr<CProjectViewCommands> m_commands;
};
