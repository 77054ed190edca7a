#pragma once
// The main program's top-level window: a QMainWindow whose central widget is
// the QMdiArea of the project windows, with the menu bar (menu IDR_MAINFRAME
// while no project window is open, the document template's menu while one
// is), the accelerators and tool bar IDR_MAINFRAME with the pictures of "toolbar.bmp",
// the status bar, and dock bars in the colour scheme.
//
// Commands of menus, tool bar and accelerators go along the chain: active
// view, its document, the frame, the application. A command no one handles
// is disabled. Status-bar prompts and tool tips are the command's text in the
// current language, split at its line feed ("Projektdaten anzeigen\nProjektdaten").

#include "platform/gui/commandmap.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

class CColorScheme;
class CColorToolBar;
class CGeneralSettings;
class ProgramResources;
class QLabel;
class QMdiArea;
class QMenuBar;
namespace platform {
class DocumentManager;
}

// What the main frame works with; the application owns it all, and it must
// outlive the frame.
struct MainFrameServices
{
    const ProgramResources &Resources;
    const CColorScheme &Colors;
    const CGeneralSettings &Settings;  // the window size at start
    platform::DocumentManager &Documents;
    const platform::CommandMap &AppCommands;  // the end of the command chain
    QString Title;                            // the application title
};

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Mask colour of the tool bar pictures: the classic button face.
    static const QColor ButtonFaceColor;

    explicit CMainFrame(const MainFrameServices &services);
    ~CMainFrame() override;

    // Builds the window from resource `resourceId` (menu, accelerators, tool
    // bar) and `documentMenuId` (the document template's menu; 0 for none).
    // False when the menu or the status bar cannot be made.
    bool LoadFrame(int resourceId, int documentMenuId);
    // Shows the window: maximised for "WindowSize" 0, else in the size the
    // setting chose (the system's default size for 1 and unknown values).
    void ShowWindow();

    // Window size of a "WindowSize" value: maximised, or the normal size
    // (an empty size for the system's default).
    static bool IsMaximizedSize(int windowSize);
    static QSize NormalSize(int windowSize);

    // The text of a command id split at its first line feed (one after the
    // first character): the prompt before it, the tool tip after it (at most
    // 79 characters); without one the whole text serves as both.
    QString GetMessageString(int id) const;
    QString GetToolTipText(int id) const;

    // Runs a command along the chain; false when no one handles it.
    bool OnCommand(int id);
    // Enables, disables and checks the items of menus and tool bar.
    void UpdateCommandUI();
    void UpdateRecentFileMenus();
    // Both menus in the current language.
    void TranslateMenus();
    // The document menu in the current language again.
    void TranslateDocumentMenu();

    // The window title: the application title, and " - <title>" of the
    // active project when there is one, whether its window is maximised or not.
    QString FrameTitle() const;

    // The menu bar of menu IDR_MAINFRAME or of the document menu; the visible bar shows one of them.
    QMenuBar *FrameMenu() const { return m_frameMenu; }
    QMenuBar *DocumentMenu() const { return m_documentMenu; }
    QMdiArea *MdiArea() const { return m_area; }
    CColorToolBar *ToolBar() const { return m_toolBar; }
    QLabel *MessagePane() const { return m_messagePane; }
    platform::CommandMap &Commands() { return m_commands; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool OnCreate(int resourceId);
    void PreCreateWindow();
    void EnableDocking();
    QMenuBar *loadMenu(int id);
    void showMenuFor(bool documentActive);
    void updateTitle();
    void updateActions(const QList<QAction *> &actions);
    std::vector<const platform::CommandMap *> commandChain() const;

    MainFrameServices m_services;
    QMdiArea *m_area = nullptr;
    CColorToolBar *m_toolBar = nullptr;
    QLabel *m_messagePane = nullptr;
    QMenuBar *m_frameMenu = nullptr;     // hidden holders of the two menus
    QMenuBar *m_documentMenu = nullptr;
    QMenuBar *m_shownMenu = nullptr;
    bool m_maximized = false;
    QPointer<QMdiSubWindow> m_lastActive;  // the project window active last
    bool m_lastActiveMaximized = false;    // and whether it was maximised
    platform::CommandMap m_commands;
};
