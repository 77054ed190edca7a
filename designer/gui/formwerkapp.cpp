/*
 * Starts and ends the designer. The constructor wires the framework's string lookup and the
 * application commands. InitInstance reads the recent list, registers the form template, builds
 * the main frame and opens any form named on the command line. ExitInstance or the destructor
 * closes every document before the frame is deleted. UseMessageBoxes installs a prompt that this
 * object owns and withdraws again on destruction.
 */
#include "designer/gui/formwerkapp.h"

#include "designer/gui/aboutdlg.h"
#include "designer/gui/formwerkdoctemplate.h"
#include "designer/gui/formwerkicon.h"
#include "designer/gui/formwerkresources.h"
#include "designer/gui/mainframe.h"
#include "designer/gui/resourceids.h"
#include "platform/gui/messageboxprompt.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Formwerk's string of each text of the document framework.
int frameworkStringId(platform::FrameworkText text)
{
    switch (text) {
    case platform::FrameworkText::OpenFileCaption: return formwerkid::AFX_IDS_OPENFILE;
    case platform::FrameworkText::SaveFileCaption: return formwerkid::AFX_IDS_SAVEFILE;
    case platform::FrameworkText::AllFilesFilter: return formwerkid::AFX_IDS_ALLFILTER;
    case platform::FrameworkText::AskToSave: return formwerkid::AFX_IDP_ASK_TO_SAVE;
    }
    // Reached only by a value outside the four cases; the lookup then asks for string id 0.
    return 0;
}

}  // namespace

CFormwerkApp::CFormwerkApp()
{
    m_documents.SetStringLookup(
        [](platform::FrameworkText text) { return FormwerkResources().string(frameworkStringId(text)); });
    setupCommands();
}

CFormwerkApp::~CFormwerkApp()
{
    m_documents.CloseAllDocuments();
    // Objects queued by deleteLater while the documents closed are destroyed here, so they are
    // gone before the main frame is deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // m_mainFrame is a QPointer: after ExitInstance or a failed LoadFrame it is already null, and
    // this delete does nothing.
    delete m_mainFrame;
    // The global prompt is cleared before m_prompt is destroyed with this object, so it never
    // points at the freed message box.
    if (m_prompt)
        platform::setPrompt(nullptr);
}

void CFormwerkApp::setupCommands()
{
    m_commands.add(formwerkid::ID_APP_ABOUT, [this] { OnAppAbout(); });
    m_commands.add(formwerkid::ID_FILE_NEW, [this] { m_documents.OnFileNew(); });
    m_commands.add(formwerkid::ID_FILE_OPEN, [this] { m_documents.OnFileOpen(); });
    // One command per slot of the recent list, each enabled only while its slot holds an entry:
    // with four slots and two entries, slots 0 and 1 are enabled and slots 2 and 3 are disabled.
    for (int i = 0; i < m_documents.RecentFiles().GetSize(); ++i)
        m_commands.add(formwerkid::ID_FILE_MRU_FILE1 + i, [this, i] { m_documents.OnOpenRecentFile(i); },
                       [this, i](platform::CmdUI &ui) { ui.enabled = i < m_documents.RecentFiles().Entries().size(); });
}

void CFormwerkApp::UseMessageBoxes()
{
    m_prompt = std::make_unique<platform::MessageBoxPrompt>();
    m_prompt->setTitle(FormwerkResources().string(formwerkid::AFX_IDS_APP_TITLE));
    platform::setPrompt(m_prompt.get());
}

QString CFormwerkApp::CommandLinePath(const QStringList &arguments)
{
    // "/p" (print) is the one option that can look like a path; any other
    // argument beginning with "/" is an absolute path.
    for (const QString &argument : arguments)
        if (argument.startsWith(u'-') || argument == u"/p")
            return QString();
    // Only the first argument counts; later non-option arguments are ignored.
    return arguments.isEmpty() ? QString() : arguments.front();
}

bool CFormwerkApp::InitInstance(const QStringList &arguments)
{
    // 1. The recent forms, under the built-in title.
    m_documents.RecentFiles().SetSettings(QString::fromLatin1(RegistryKey),
                                          FormwerkResources().string(formwerkid::AFX_IDS_APP_TITLE));
    m_documents.RecentFiles().ReadList();

    // 2. The form template.
    m_documents.AddDocTemplate(std::make_unique<CFormwerkDocTemplate>(m_state));

    // 3. The main window.
    auto *frame = new formwerk::CMainFrame(*this);
    m_mainFrame = frame;
    // On failure the frame is deleted here, and the QPointer member becomes null with it.
    if (!frame->LoadFrame()) {
        delete frame;
        return false;
    }
    // The MDI area is handed over before any document opens, so the command-line form gets a child
    // window.
    m_documents.SetMdiArea(frame->MdiArea());
    frame->setWindowIcon(FormwerkIcon());
    frame->resize(1024, 768);

    // 4. The command line: a form to open, or nothing.
    const QString path = CommandLinePath(arguments);
    // A missing file still succeeds, because it opens as a new form. A false result, as when the
    // user declines a file, ends start-up with the frame still hidden.
    if (!path.isEmpty() && !m_documents.OpenDocumentFile(path))
        return false;

    // 5. The default font of new objects.
    m_state.DefaultFont = DesignerState::StartFont();

    // 6. The main window shows.
    frame->show();
    // Command states are computed once the frame is visible, so menu items such as the recent
    // files start with the right enabled state.
    frame->UpdateCommandUI();
    return true;
}

int CFormwerkApp::ExitInstance()
{
    m_documents.CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_mainFrame;
    // Written last, after every document has closed and the frame is gone.
    m_documents.RecentFiles().WriteList();
    return 0;
}

void CFormwerkApp::OnAppAbout()
{
    CAboutDlg about(m_mainFrame);
    about.exec();
}
