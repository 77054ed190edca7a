/*
 * Asks which version wrote a version-2 project file. Each choice button stores its value and
 * closes the dialog. OpenFileVersionDialogQuestion runs the dialog modally and returns GetResult.
 */
#include "window/gui/dlgopenfileversion.h"
#include "window/gui/resources/dialogids.h"

#include <QApplication>

CDlgOpenFileVersion::CDlgOpenFileVersion(const DialogEnvironment &env, QWidget *parent)
    : CVarnexDialog(env, varnexexe::IDD_OPEN_FILE_VERSION, QStringLiteral("DlgOpenFileVersion"), parent)
{
    OnButton(varnexexe::IDC_BEFORE_VERSION_2015, [this] { Choose(OpenFileVersionQuestion::BeforeVersion2015); });
    OnButton(varnexexe::IDC_FROM_VERSION_2015, [this] { Choose(OpenFileVersionQuestion::FromVersion2015); });
}

void CDlgOpenFileVersion::OnInitDialog()
{
    // Reset on each start, so a close without a choice gives Refused.
    m_result = OpenFileVersionQuestion::Refused;
}

void CDlgOpenFileVersion::Choose(int result)
{
    m_result = result;
    // Ends exec; the code 1 does not matter, since callers read GetResult.
    done(1);
}

int OpenFileVersionDialogQuestion::AskOpenFileVersion()
{
    CDlgOpenFileVersion dialog(m_env, QApplication::activeWindow());
    dialog.exec();
    return dialog.GetResult();
}
