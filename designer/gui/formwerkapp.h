#pragma once
// The designer's application object: the document framework with the form
// template and the list of four recent forms, the state every view shares
// (default font, displayed page, edit mode), the main frame, start-up and
// the application's commands (New, Open, the recent forms, About).
//
// The command line: its first argument is the form to open; a path that
// does not exist opens a new form under that path. An argument that begins
// with "-", and the argument "/p", is an option, and a command line with an
// option opens nothing.

#include "designer/designerstate.h"
#include "designer/gui/mainframe.h"
#include "platform/gui/commandmap.h"
#include "platform/gui/documentmanager.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace platform {
class MessageBoxPrompt;
}

class CFormwerkApp
{
public:
    // The registry key of the recent-file list (QSettings organisation).
    static constexpr char RegistryKey[] = "Local AppWizard-Generated Applications";

    CFormwerkApp();
    ~CFormwerkApp();
    CFormwerkApp(const CFormwerkApp &) = delete;
    CFormwerkApp &operator=(const CFormwerkApp &) = delete;

    // Start-up with the program's arguments (without the program name).
    // False ends the program: the main frame could not be made, or the form
    // on the command line was declined.
    bool InitInstance(const QStringList &arguments);
    // Shut-down: the recent-file list written. The exit code.
    int ExitInstance();

    // The form to open: the first argument, when no argument is an option.
    static QString CommandLinePath(const QStringList &arguments);

    // Message boxes for the prompt interface, captioned "Formwerk".
    void UseMessageBoxes();

    void OnAppAbout();

    DesignerState &State() { return m_state; }
    platform::DocumentManager &Documents() { return m_documents; }
    platform::CommandMap &Commands() { return m_commands; }
    formwerk::CMainFrame *MainFrame() const { return m_mainFrame; }

private:
    void setupCommands();

    DesignerState m_state;
    platform::DocumentManager m_documents;
    platform::CommandMap m_commands;
    std::unique_ptr<platform::MessageBoxPrompt> m_prompt;
    QPointer<formwerk::CMainFrame> m_mainFrame;
};
