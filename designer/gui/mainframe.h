#pragma once
// The designer's top-level window: the MDI area of the form windows, the
// menu bar (menu 128 while no form is open, 129 while one is), the
// accelerators 128, the tool bar 128, the dialog bar 128 (displayed page,
// zoom, work area, edit mode) and the status bar. In namespace formwerk: the
// main program has a main frame of the same name.
//
// Commands of menus, tool bar, dialog bar and accelerators go along the
// chain active view, its document, the frame, the application; a command no
// one handles is disabled.

#include "platform/gui/commandmap.h"

#include <QMainWindow>

class CFormwerkApp;
class QAbstractButton;
class QLabel;
class QMdiArea;
class QMenuBar;
class QToolBar;

namespace formwerk {

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CFormwerkApp &app);
    ~CMainFrame() override;

    // Builds menus, bars and the MDI area. False when a menu or the dialog bar is missing.
    bool LoadFrame();

    // Runs a command along the chain; false when no one handles it.
    bool OnCommand(int id);
    void UpdateCommandUI();

    QMdiArea *MdiArea() const { return m_area; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QToolBar *DialogBar() const { return m_dialogBar; }
    // A button of the dialog bar by its id; null when there is none.
    QAbstractButton *DialogBarButton(int id) const;
    QMenuBar *FrameMenu() const { return m_frameMenu; }
    QMenuBar *DocumentMenu() const { return m_documentMenu; }
    platform::CommandMap &Commands() { return m_commands; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QMenuBar *loadMenu(int id);
    bool createDialogBar();
    void createToolBar();
    void setupCommands();
    void showMenuFor(bool documentActive);
    void updateTitle();
    void updateActions(const QList<QAction *> &actions);
    // The dialog bar's page and mode buttons changed: the program-wide state follows.
    void pageChosen();
    void modeChosen();
    void zoomAll(int steps);
    void updateAllViews();
    QString messageString(int id) const;
    QString toolTipText(int id) const;
    std::vector<const platform::CommandMap *> commandChain() const;

    CFormwerkApp &m_app;
    QMdiArea *m_area = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_dialogBar = nullptr;
    QWidget *m_dialogBarPage = nullptr;
    QLabel *m_messagePane = nullptr;
    QMenuBar *m_frameMenu = nullptr;  // hidden holders of the two menus
    QMenuBar *m_documentMenu = nullptr;
    QMenuBar *m_shownMenu = nullptr;
    platform::CommandMap m_commands;
};

}  // namespace formwerk
