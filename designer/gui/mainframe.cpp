/*
 * Builds and runs the designer's main window. LoadFrame loads both menus into hidden menu bars,
 * then creates the MDI area, tool bar, dialog bar, status bar, accelerators and command handlers,
 * and it must run before the other methods, which rely on those members. Menus, tool bar, dialog
 * bar buttons and keys all reach OnCommand, which routes the id along commandChain and then calls
 * UpdateCommandUI to refresh the title and the enabled and checked states. Activating a form
 * window swaps the displayed menu. The dialog bar's page and mode buttons write the application's
 * DesignerState, which every view reads, and zoom and page changes update all open forms.
 */
#include "designer/gui/mainframe.h"

#include "designer/designerstate.h"
#include "designer/gui/formwerkapp.h"
#include "designer/gui/formwerkdialog.h"
#include "designer/gui/formwerkdoc.h"
#include "designer/gui/formwerkresources.h"
#include "designer/gui/resourceids.h"
#include "designer/pagegeometry.h"
#include "platform/gui/commandui.h"
#include "platform/gui/document.h"
#include "platform/gui/documentmanager.h"
#include "platform/gui/templatemenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace formwerk {

namespace {

// Tool bar 128: command ids in button order, 0 a separator, with the
// pictures the desktop theme has for them.
struct ToolButton
{
    // 0 marks a separator.
    int id;
    // The icon name looked up in the desktop theme.
    const char *themeIcon;
    // The style's picture, used when the theme has no icon of that name.
    QStyle::StandardPixmap fallback;
};
// Separator rows carry no name, and their pixmap is never used because the loop skips them.
constexpr ToolButton kToolBarButtons[] = {
    {formwerkid::ID_FILE_NEW, "document-new", QStyle::SP_FileIcon},
    {formwerkid::ID_FILE_OPEN, "document-open", QStyle::SP_DialogOpenButton},
    {formwerkid::ID_FILE_SAVE, "document-save", QStyle::SP_DialogSaveButton},
    {0, nullptr, QStyle::SP_CustomBase},
    {formwerkid::ID_EDIT_CUT, "edit-cut", QStyle::SP_DialogDiscardButton},
    {formwerkid::ID_EDIT_COPY, "edit-copy", QStyle::SP_FileDialogContentsView},
    {formwerkid::ID_EDIT_PASTE, "edit-paste", QStyle::SP_FileDialogDetailedView},
    {0, nullptr, QStyle::SP_CustomBase},
    {formwerkid::ID_FILE_PRINT, "document-print", QStyle::SP_ComputerIcon},
    {0, nullptr, QStyle::SP_CustomBase},
    {formwerkid::ID_APP_ABOUT, "help-about", QStyle::SP_MessageBoxInformation},
};

// The first page button is checked at start.
constexpr int kPageButtons[] = {formwerkid::IDC_FIRST_SITE, formwerkid::IDC_FOLLOWED_SITES};
// modeChosen scans these in order and takes the first checked button.
constexpr std::pair<int, EditMode> kModeButtons[] = {
    {formwerkid::IDC_MODE_POSITION, EditMode::Position}, {formwerkid::IDC_MODE_SIZE, EditMode::Size},
    {formwerkid::IDC_MODE_CONTENTS, EditMode::Contents}, {formwerkid::IDC_MODE_NEW, EditMode::New},
    {formwerkid::IDC_MODE_DELETE, EditMode::Delete},
};

}  // namespace

CMainFrame::CMainFrame(CFormwerkApp &app) : m_app(app)
{
    setObjectName(QStringLiteral("MainFrame"));
}

CMainFrame::~CMainFrame()
{
    // The area reports its windows going while the base class destroys it.
    if (m_area)
        disconnect(m_area, nullptr, this, nullptr);
}

bool CMainFrame::LoadFrame()
{
    // Both menus are needed. If either fails, nothing else is built.
    m_frameMenu = loadMenu(formwerkid::IDR_MAINFRAME);
    m_documentMenu = loadMenu(formwerkid::IDR_FORMTYPE);
    if (!m_frameMenu || !m_documentMenu)
        return false;

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_area);
    createToolBar();
    // A missing dialog bar fails the load even though the tool bar has already been added.
    if (!createDialogBar())
        return false;
    // Stretch factor 1 gives the message pane the status bar's free width.
    m_messagePane = new QLabel(FormwerkResources().string(formwerkid::AFX_IDS_IDLEMESSAGE), statusBar());
    m_messagePane->setObjectName(QStringLiteral("MessagePane"));
    // The lock-key panes are left out: Qt cannot read the state of Caps, Num and Scroll Lock.
    statusBar()->addWidget(m_messagePane, 1);

    // A disabled command does not run from its keys either.
    platform::loadAccelerators(this, FormwerkResources(), formwerkid::IDR_MAINFRAME, [this](int command) {
        // The enabled state is asked when the key is pressed, along the same chain the menus use.
        if (platform::routeCommandState(commandChain(), command).enabled)
            OnCommand(command);
    });
    // The handlers use m_toolBar and m_area, which now exist.
    setupCommands();
    // This also fires with no window when the last form window closes, which brings back the frame
    // menu.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] {
        showMenuFor(m_area->currentSubWindow() != nullptr);
        UpdateCommandUI();
    });
    // No form is open yet, so the frame menu shows.
    showMenuFor(false);
    UpdateCommandUI();
    return true;
}

void CMainFrame::setupCommands()
{
    m_commands.add(formwerkid::ID_VIEW_TOOLBAR, [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); },
                   [this](platform::CmdUI &ui) { ui.checked = m_toolBar->isVisible(); });
    m_commands.add(formwerkid::ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
                   [this](platform::CmdUI &ui) { ui.checked = statusBar()->isVisible(); });
    // Shared state handler: the window commands are enabled only while a form window exists.
    const auto needsFrame = [this](platform::CmdUI &ui) { ui.enabled = m_area->currentSubWindow() != nullptr; };
    m_commands.add(formwerkid::ID_WINDOW_CASCADE, [this] { m_area->cascadeSubWindows(); }, needsFrame);
    m_commands.add(formwerkid::ID_WINDOW_TILE_HORZ, [this] { m_area->tileSubWindows(); }, needsFrame);
    m_commands.add(formwerkid::ID_WINDOW_NEW, [this] { m_app.Documents().OnWindowNew(); }, needsFrame);
    m_commands.add(formwerkid::ID_APP_EXIT, [this] { close(); });
    // The handlers read which button is checked rather than the id. By the time clicked fires, the
    // exclusive group has already moved the check.
    for (int id : kPageButtons)
        m_commands.add(id, [this] { pageChosen(); });
    for (const auto &[id, mode] : kModeButtons)
        m_commands.add(id, [this] { modeChosen(); });
    // One zoom step in or out for every open form.
    m_commands.add(formwerkid::IDC_ZOOM_IN, [this] { zoomAll(1); });
    m_commands.add(formwerkid::IDC_ZOOM_OUT, [this] { zoomAll(-1); });
}

QMenuBar *CMainFrame::loadMenu(int id)
{
    // Besides the menu id, the call gets a prompt source, a command runner and a hook run before a
    // submenu shows. The hook refreshes the recent-file entries in both holders and the submenu's
    // enabled and checked states.
    return platform::loadFrameMenu(
        this, FormwerkResources(), id, [this](int command) { return messageString(command); },
        [this](int command) { OnCommand(command); },
        [this](QMenu *sub) {
            for (QMenuBar *holder : {m_frameMenu, m_documentMenu})
                m_app.Documents().RecentFiles().UpdateMenu(holder, formwerkid::ID_FILE_MRU_FILE1,
                                                           [this](int id) { OnCommand(id); });
            updateActions(sub->actions());
        });
}

void CMainFrame::createToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setWindowTitle(toolTipText(formwerkid::ID_VIEW_TOOLBAR));
    m_toolBar->setIconSize(QSize(16, 15));
    for (const ToolButton &button : kToolBarButtons) {
        if (!button.id) {
            m_toolBar->addSeparator();
            continue;
        }
        // Falls back to the style's standard icon when the theme has none.
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(button.themeIcon), style()->standardIcon(button.fallback));
        QAction *a = m_toolBar->addAction(icon, toolTipText(button.id));
        // The command id lets updateCommandActions find the action's state.
        platform::setCommandId(a, button.id);
        a->setStatusTip(messageString(button.id));
        const int id = button.id;
        // The id is captured by value, since button is the loop's element.
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

bool CMainFrame::createDialogBar()
{
    // Without the dialog template nothing is created.
    if (!FormwerkResources().dialog(formwerkid::IDD_DIALOGBAR))
        return false;
    // Made without a parent. addWidget reparents it into the bar.
    m_dialogBarPage = new CFormwerkPage(formwerkid::IDD_DIALOGBAR, nullptr);
    m_dialogBar = new QToolBar(this);
    m_dialogBar->setObjectName(QStringLiteral("DialogBar"));
    m_dialogBar->addWidget(m_dialogBarPage);
    addToolBar(Qt::TopToolBarArea, m_dialogBar);

    // Two groups of push buttons that stay pressed: the page and the edit mode.
    auto *pages = new QButtonGroup(this);
    auto *modes = new QButtonGroup(this);
    // QButtonGroup is exclusive by default, so one button per group stays checked.
    for (int id : kPageButtons)
        pages->addButton(DialogBarButton(id));
    for (const auto &[id, mode] : kModeButtons)
        modes->addButton(DialogBarButton(id));
    for (QButtonGroup *group : {pages, modes})
        for (QAbstractButton *button : group->buttons())
            button->setCheckable(true);
    DialogBarButton(formwerkid::IDC_FIRST_SITE)->setChecked(true);
    DialogBarButton(formwerkid::IDC_MODE_POSITION)->setChecked(true);
    // Set directly because setChecked does not emit clicked, so the handlers would not run.
    m_app.State().Page = DisplayedPage::First;
    m_app.State().Mode = EditMode::Position;

    // Every button on the page sends its control id as a command, including ones outside the two
    // groups.
    for (QAbstractButton *button : m_dialogBarPage->findChildren<QAbstractButton *>()) {
        const int id = platform::controlId(button);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    return true;
}

QAbstractButton *CMainFrame::DialogBarButton(int id) const
{
    // Null when no control has the id or the control is not a button.
    return qobject_cast<QAbstractButton *>(platform::findControl(m_dialogBarPage, id));
}

void CMainFrame::pageChosen()
{
    DesignerState &state = m_app.State();
    // If neither button is checked, the page stays as it was.
    if (DialogBarButton(formwerkid::IDC_FIRST_SITE)->isChecked())
        state.Page = DisplayedPage::First;
    else if (DialogBarButton(formwerkid::IDC_FOLLOWED_SITES)->isChecked())
        state.Page = DisplayedPage::Following;
    // The page is program-wide, so every form repaints.
    updateAllViews();
}

void CMainFrame::modeChosen()
{
    // No repaint is needed: the mode only governs mouse handling and the drag preview.
    for (const auto &[id, mode] : kModeButtons)
        if (DialogBarButton(id)->isChecked()) {
            m_app.State().Mode = mode;
            return;
        }
}

void CMainFrame::zoomAll(int steps)
{
    // Each form steps from its own zoom.
    for (platform::Document *document : m_app.Documents().Documents()) {
        // This assumes every document is a form.
        auto *form = static_cast<CFormwerkDoc *>(document);
        form->SetZoom(PageGeometry::Stepped(form->Zoom(), steps));
        form->UpdateAllViews();
    }
}

void CMainFrame::updateAllViews()
{
    for (platform::Document *document : m_app.Documents().Documents())
        document->UpdateAllViews();
}

QString CMainFrame::messageString(int id) const
{
    // Built from the string-table entry whose id is the command's.
    return platform::commandPrompt(FormwerkResources().string(id));
}

QString CMainFrame::toolTipText(int id) const
{
    return platform::commandToolTip(FormwerkResources().string(id));
}

std::vector<const platform::CommandMap *> CMainFrame::commandChain() const
{
    // The order is active view, its document, this frame, then the application. A missing view or
    // document leaves a null entry.
    platform::View *view = m_app.Documents().ActiveView();
    platform::Document *document = m_app.Documents().ActiveDocument();
    return {view ? &view->Commands() : nullptr, document ? &document->Commands() : nullptr, &m_commands,
            &m_app.Commands()};
}

bool CMainFrame::OnCommand(int id)
{
    // The UI is refreshed after every command, handled or not.
    const bool handled = platform::routeCommand(commandChain(), id);
    UpdateCommandUI();
    return handled;
}

void CMainFrame::updateActions(const QList<QAction *> &actions)
{
    platform::updateCommandActions(actions, commandChain());
}

void CMainFrame::UpdateCommandUI()
{
    updateTitle();
    // The tool bar is null until createToolBar has run.
    if (m_toolBar)
        updateActions(m_toolBar->actions());
    // The work area belongs to a form: without one the button rests.
    if (QAbstractButton *workArea = DialogBarButton(formwerkid::IDC_WORKAREA))
        workArea->setEnabled(m_app.Documents().ActiveDocument() != nullptr);
}

void CMainFrame::showMenuFor(bool documentActive)
{
    QMenuBar *wanted = documentActive ? m_documentMenu : m_frameMenu;
    // Showing the same menu again skips the rebuild.
    if (wanted == m_shownMenu)
        return;
    m_shownMenu = wanted;
    // The holders keep their actions, so either menu can be shown again later.
    menuBar()->clear();
    menuBar()->addActions(wanted->actions());
}

void CMainFrame::updateTitle()
{
    const platform::Document *document = m_app.Documents().ActiveDocument();
    const QString title = FormwerkResources().string(formwerkid::IDR_MAINFRAME);
    // For example, "Formwerk - [Form1]" while a form is active. Only the resource title shows when
    // none is.
    setWindowTitle(document ? title + QStringLiteral(" - [") + document->GetTitle() + u']' : title);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // If any save is refused, the window stays open with every form.
    if (!m_app.Documents().SaveAllModified()) {
        event->ignore();
        return;
    }
    // All forms close before the window does.
    m_app.Documents().CloseAllDocuments();
    QMainWindow::closeEvent(event);
}

}  // namespace formwerk
