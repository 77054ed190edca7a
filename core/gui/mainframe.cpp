/*
 * Builds and runs the main window. LoadFrame sizes it from the WindowSize setting, loads the frame
 * menu and the optional document menu, creates the MDI area, tool bar, status bar, dock bars,
 * accelerators and shortcuts, registers the frame's own commands and starts tracking the active
 * project window. Menu items, tool bar buttons and accelerator keys all go through OnCommand,
 * which offers the command along the chain of the active view, active document, frame and
 * application command maps, and then refreshes the title and the tool bar's states. The menu bar
 * shows the document menu while a project window is active and the frame menu otherwise. Closing
 * first asks the document manager to save modified documents.
 */
#include "core/gui/mainframe.h"

#include "core/generalsettings.h"
#include "core/gui/appresources.h"
#include "core/gui/programresources.h"
#include "core/gui/resources/commandids.h"
#include "core/resources/stringids.h"
#include "platform/gui/colordockbar.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/colortoolbar.h"
#include "platform/gui/commandui.h"
#include "platform/gui/documentmanager.h"
#include "platform/gui/document.h"
#include "platform/gui/mdiwindows.h"
#include "platform/gui/templatemenu.h"
#include "platform/resourcemodule.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

#include <algorithm>

namespace {

// Tool bar IDR_MAINFRAME: command ids in button order, 0 a separator. The
// picture strip holds one 16 x 15 picture per button in this order.
constexpr int kToolBarButtons[] = {
    varnexexe::ID_FILE_NEW, varnexexe::ID_FILE_OPEN, varnexexe::ID_FILE_SAVE, 0,
    varnexexe::ID_INSERT_TITLE, varnexexe::ID_INSERT_COMBINATION, varnexexe::ID_INSERT_TITLE_SUM, 0,
    varnexexe::ID_CONFIRM_CHANGES, 0,
    varnexexe::ID_EDIT_CUT, varnexexe::ID_EDIT_COPY, varnexexe::ID_EDIT_PASTE, 0,
    varnexexe::ID_FILE_PRINT_PREVIEW, varnexexe::ID_FILE_PRINT, 0,
    varnexexe::ID_PROJECT_DATA, varnexexe::ID_SINGLE_PARTS_LIST, 0,
    varnexexe::ID_APP_ABOUT};
constexpr QSize kButtonPicture(16, 15);

}  // namespace

const QColor CMainFrame::ButtonFaceColor(192, 192, 192);

CMainFrame::CMainFrame(const MainFrameServices &services) : m_services(services)
{
    setObjectName(QStringLiteral("MainFrame"));
}

// Without this, a subWindowActivated signal sent during the base class's destruction would run the
// lambda on a partly destroyed frame, touching m_lastActive and the menus.
CMainFrame::~CMainFrame()
{
    // The area reports its windows going while the base class destroys it.
    if (m_area)
        disconnect(m_area, nullptr, this, nullptr);
}

bool CMainFrame::IsMaximizedSize(int windowSize)
{
    return windowSize == 0;
}

// Sizes 2 to 6 are fixed; 0, 1 and any other value give an empty size, which PreCreateWindow
// replaces by three quarters of the screen.
QSize CMainFrame::NormalSize(int windowSize)
{
    switch (windowSize) {
    case 2: return {640, 480};
    case 3: return {800, 600};
    case 4: return {1024, 768};
    case 5: return {1280, 1024};
    case 6: return {1600, 1200};
    default: return {};
    }
}

void CMainFrame::PreCreateWindow()
{
    const int windowSize = m_services.Settings.WindowSize;
    m_maximized = IsMaximizedSize(windowSize);
    // A maximised start still gets a normal size, which the window uses when restored. For
    // example, WindowSize 3 gives 800 x 600, and WindowSize 1 on a 1920 x 1040 available area
    // gives 1440 x 780.
    QSize normalSize = NormalSize(windowSize);
    if (normalSize.isEmpty()) {
        // The system's default: three quarters of the screen, as a new
        // overlapped window gets it.
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Without a screen, the 1024 x 768 fallback gives 768 x 576.
        const QSize available = screen ? screen->availableGeometry().size() : QSize(1024, 768);
        normalSize = available * 3 / 4;
    }
    resize(normalSize);
}

bool CMainFrame::LoadFrame(int resourceId, int documentMenuId)
{
    PreCreateWindow();
    m_frameMenu = loadMenu(resourceId);
    if (!m_frameMenu)
        return false;
    // A documentMenuId of 0 means no document menu, and showMenuFor then shows the frame menu for
    // project windows too.
    if (documentMenuId) {
        m_documentMenu = loadMenu(documentMenuId);
        if (!m_documentMenu)
            return false;
    }
    // OnCreate must run before the commands and the connect below, which use m_area and m_toolBar.
    if (!OnCreate(resourceId))
        return false;

    // The state function of each toggle command reports the bar's visibility as the check mark.
    m_commands.add(varnexexe::ID_VIEW_TOOLBAR,
                   [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); UpdateCommandUI(); },
                   [this](platform::CmdUI &ui) { ui.checked = m_toolBar->isVisible(); });
    m_commands.add(varnexexe::ID_VIEW_STATUS_BAR,
                   [this] { statusBar()->setVisible(!statusBar()->isVisible()); UpdateCommandUI(); },
                   [this](platform::CmdUI &ui) { ui.checked = statusBar()->isVisible(); });
    // The window commands are enabled only while a project window is active; ID_WINDOW_NEW itself
    // is carried out by the document manager.
    const auto needsFrame = [this](platform::CmdUI &ui) { ui.enabled = m_area->currentSubWindow() != nullptr; };
    m_commands.add(varnexexe::ID_WINDOW_CASCADE, [this] { platform::cascadeSubWindows(m_area); }, needsFrame);
    m_commands.add(varnexexe::ID_WINDOW_TILE_HORZ, [this] { m_area->tileSubWindows(); }, needsFrame);
    m_commands.add(varnexexe::ID_WINDOW_ARRANGE, [this] { platform::arrangeMinimizedSubWindows(m_area); }, needsFrame);
    m_commands.add(
        varnexexe::ID_WINDOW_NEW, [this] { m_services.Documents.OnWindowNew(); }, needsFrame);
    // Exit goes through close(), so closeEvent asks about saving, just as the window's close
    // button does.
    m_commands.add(varnexexe::ID_APP_EXIT, [this] { close(); });

    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) {
        // A maximised window that closes leaves the next one maximised, as
        // switching between windows does.
        const bool lastGone = !m_lastActive || !m_lastActive->isVisible();
        // For example, if maximised window A closes and B is activated, A is no longer visible and
        // m_lastActiveMaximized is still true, so B is maximised. Switching away from a visible A
        // does not take this branch.
        if (active && active != m_lastActive && lastGone && m_lastActiveMaximized && !active->isMaximized())
            active->showMaximized();
        if (active && active != m_lastActive) {
            m_lastActive = active;
            m_lastActiveMaximized = active->isMaximized();
            // The property marks a window that is already connected, so activating it again adds
            // no second windowStateChanged connection.
            if (!active->property("varnexStateWatched").toBool()) {
                active->setProperty("varnexStateWatched", true);
                connect(active, &QMdiSubWindow::windowStateChanged, this,
                        [this, active](Qt::WindowStates, Qt::WindowStates now) {
                            // Only the current window's state changes update the flag, so
                            // restoring a background window leaves it alone.
                            if (active == m_lastActive)
                                m_lastActiveMaximized = now.testFlag(Qt::WindowMaximized);
                        });
            }
        }
        // Runs on every activation, including a null one when the last window closes, which brings
        // back the frame menu.
        showMenuFor(m_area->currentSubWindow() != nullptr);
        updateTitle();
        UpdateCommandUI();
    });
    // No project window exists yet, so the frame menu is shown first.
    showMenuFor(false);
    UpdateCommandUI();
    return true;
}

QMenuBar *CMainFrame::loadMenu(int id)
{
    // The last callback, given a sub-menu, refreshes the recent-file items of both menu bars, the
    // window list and the enabled and checked states of that sub-menu's items.
    return platform::loadFrameMenu(
        this, m_services.Resources.ResourceModule(), id, [this](int command) { return GetMessageString(command); },
        [this](int command) { OnCommand(command); },
        [this](QMenu *sub) {
            UpdateRecentFileMenus();
            // The "Fenster" menu lists the open windows below its own items.
            const QList<QAction *> items = sub->actions();
            // The window menu is recognised by holding ID_WINDOW_CASCADE rather than by its
            // caption, so this works whatever the translation.
            if (std::any_of(items.cbegin(), items.cend(), [](const QAction *item) {
                    return platform::commandId(item) == varnexexe::ID_WINDOW_CASCADE;
                }))
                platform::updateWindowListMenu(sub, m_area);
            updateActions(sub->actions());
        });
}

bool CMainFrame::OnCreate(int resourceId)
{
    // The area is created first because FrameTitle and the command state functions read m_area.
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_area);

    m_toolBar = new CColorToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setWindowTitle(GetToolTipText(varnexexe::ID_VIEW_TOOLBAR));
    m_toolBar->SetColors(&m_services.Colors);
    // A 0 entry adds a separator. Every other id becomes an action that carries its command id,
    // which updateActions uses to find its state, plus its tip and status text from the string
    // table.
    for (int id : kToolBarButtons) {
        if (!id) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *a = m_toolBar->addAction(GetToolTipText(id));
        platform::setCommandId(a, id);
        a->setToolTip(GetToolTipText(id));
        a->setStatusTip(GetMessageString(id));
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    // With 15 buttons, the strip holds 15 pictures of 16 x 15, 240 pixels wide in all.
    m_toolBar->SetBitmap(m_services.Resources.Pictures().LoadBitmapFile(QStringLiteral("toolbar.bmp")));

    // Status bar: the message pane. The lock-key panes are left out: the
    // state of Caps, Num and Scroll Lock cannot be read through Qt.
    m_messagePane = new QLabel(m_services.Resources.GetString(varnexexe::IDS_IDLE_MESSAGE), statusBar());
    m_messagePane->setObjectName(QStringLiteral("MessagePane"));
    statusBar()->addWidget(m_messagePane, 1);

    // Dock bars for all four sides follow, so the tool bar can be moved to any of the sides it is
    // allowed.
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    EnableDocking();

    m_toolBar->CreateImageLists(kButtonPicture, ButtonFaceColor);

    // Only a color scheme with a bar background repaints the status bar; otherwise it keeps the
    // style's color.
    if (m_services.Colors.HasBarBk) {
        QPalette palette = statusBar()->palette();
        palette.setColor(QPalette::Window, platform::toQColor(m_services.Colors.BarBkColor));
        statusBar()->setPalette(palette);
        statusBar()->setAutoFillBackground(true);
    }

    // A disabled command does not run from its keys either.
    platform::loadAccelerators(this, m_services.Resources.ResourceModule(), resourceId, [this](int command) {
        // The state is read along the same chain the command would take, so a key works exactly
        // when the menu item would be enabled.
        if (platform::routeCommandState(commandChain(), command).enabled)
            OnCommand(command);
    });
    // Ctrl+F6 and Ctrl+Shift+F6 step through the project windows, as do
    // Ctrl+Tab and Ctrl+Shift+Tab, which the area handles itself.
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), this);
    connect(next, &QShortcut::activated, m_area, &QMdiArea::activateNextSubWindow);
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), this);
    connect(previous, &QShortcut::activated, m_area, &QMdiArea::activatePreviousSubWindow);
    return true;
}

void CMainFrame::EnableDocking()
{
    for (Qt::ToolBarArea side : {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        auto *bar = new CColorDockBar;
        bar->SetColors(&m_services.Colors);
        bar->Create(this, side);
    }
}

void CMainFrame::ShowWindow()
{
    // m_maximized was set in PreCreateWindow, from WindowSize 0.
    if (m_maximized)
        showMaximized();
    else
        show();
}

QString CMainFrame::GetMessageString(int id) const
{
    return platform::commandPrompt(m_services.Resources.GetString(id));
}

QString CMainFrame::GetToolTipText(int id) const
{
    return platform::commandToolTip(m_services.Resources.GetString(id));
}

std::vector<const platform::CommandMap *> CMainFrame::commandChain() const
{
    platform::View *view = m_services.Documents.ActiveView();
    platform::Document *document = m_services.Documents.ActiveDocument();
    // A missing view or document leaves a null entry in its place, so the order stays view,
    // document, frame, application.
    return {view ? &view->Commands() : nullptr, document ? &document->Commands() : nullptr, &m_commands,
            &m_services.AppCommands};
}

bool CMainFrame::OnCommand(int id)
{
    const bool handled = platform::routeCommand(commandChain(), id);
    // Runs whether or not the command was handled, since a command can change the title or what
    // the buttons allow.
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
    // m_toolBar is null until OnCreate has run.
    if (m_toolBar)
        updateActions(m_toolBar->actions());
}

void CMainFrame::UpdateRecentFileMenus()
{
    // Both bars are updated, so the recent files are current whichever bar is shown next;
    // m_documentMenu is null without a document menu.
    for (QMenuBar *bar : {m_frameMenu, m_documentMenu})
        if (bar)
            m_services.Documents.RecentFiles().UpdateMenu(bar, varnexexe::ID_FILE_MRU_FILE1,
                                                          [this](int id) { OnCommand(id); });
}

void CMainFrame::TranslateMenus()
{
    const platform::TranslateFunction translate = m_services.Resources.Translator();
    // Each top-level caption and each popup is translated in both menu bars, whether or not that
    // bar is shown.
    for (QMenuBar *bar : {m_frameMenu, m_documentMenu}) {
        if (!bar)
            continue;
        const QList<QAction *> items = bar->actions();
        for (int i = 0; i < items.size(); ++i) {
            platform::TranslateMenuItem(bar, i, translate);
            if (QMenu *popup = items[i]->menu())
                platform::TranslateMenu(popup, translate);
        }
    }
    menuBar()->update();
}

void CMainFrame::TranslateDocumentMenu()
{
    if (!m_documentMenu)
        return;
    platform::TranslateMenu(m_documentMenu, m_services.Resources.Translator());
    menuBar()->update();
}

void CMainFrame::showMenuFor(bool documentActive)
{
    QMenuBar *wanted = documentActive && m_documentMenu ? m_documentMenu : m_frameMenu;
    // Rebuilding only on a change keeps the bar from being cleared and refilled on every
    // activation.
    if (wanted == m_shownMenu)
        return;
    m_shownMenu = wanted;
    menuBar()->clear();
    // The shown bar holds the same QAction objects as the chosen menu bar, not copies.
    menuBar()->addActions(wanted->actions());
}

QString CMainFrame::FrameTitle() const
{
    // Before the area exists, and while no document is active, the title is the application title
    // alone; otherwise it reads like "Title - Project1".
    const platform::Document *document = m_area ? m_services.Documents.ActiveDocument() : nullptr;
    return document ? m_services.Title + QStringLiteral(" - ") + document->GetTitle() : m_services.Title;
}

void CMainFrame::updateTitle()
{
    const QString title = FrameTitle();
    // Setting the title only when it changes avoids a WindowTitleChange event that changeEvent
    // would answer with another updateTitle.
    if (windowTitle() != title)
        setWindowTitle(title);
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A project window that is maximised or restored, or renamed while
    // maximised, writes "<title> - [<its title>]" into this window's title;
    // the title reads the same in every state.
    if (event->type() == QEvent::WindowTitleChange)
        updateTitle();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // If saving is refused or fails, the close is ignored and every document stays open.
    if (!m_services.Documents.SaveAllModified()) {
        event->ignore();
        return;
    }
    m_services.Documents.CloseAllDocuments();
    QMainWindow::closeEvent(event);
}
