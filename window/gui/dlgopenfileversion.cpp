#include "window/gui/dlgopenfileversion.h"

#include <QApplication>

CDlgOpenFileVersion::CDlgOpenFileVersion(const DialogEnvironment &env, QWidget *parent)
    : CVarnexDialog(env, IDD, QStringLiteral("DlgOpenFileVersion"), parent)
{
    OnButton(1097, [this] { Choose(OpenFileVersionQuestion::BeforeVersion2015); });
    OnButton(1098, [this] { Choose(OpenFileVersionQuestion::FromVersion2015); });
}

void CDlgOpenFileVersion::OnInitDialog()
{
    m_result = OpenFileVersionQuestion::Refused;
}

void CDlgOpenFileVersion::Choose(int result)
{
    m_result = result;
    done(1);
}

int OpenFileVersionDialogQuestion::AskOpenFileVersion()
{
    CDlgOpenFileVersion dialog(m_env, QApplication::activeWindow());
    dialog.exec();
    return dialog.GetResult();
}
