#pragma once
// "Projekt laden" (dialog IDD_OPEN_FILE_VERSION, key "DlgOpenFileVersion"): asked while a
// project file of version 2 is read. GetResult() is what the reader uses:
// 2 "vor Version 2015" (the positions are read as stored), 3 "ab Version
// 2015" (every container is taken as version 3), 0 when the dialog was
// closed without a choice (the project is not opened). The dialog's own
// result does not matter.

#include "core/openfileversionquestion.h"
#include "window/gui/varnexdialog.h"

class CDlgOpenFileVersion : public CVarnexDialog
{
    Q_OBJECT
public:
    explicit CDlgOpenFileVersion(const DialogEnvironment &env, QWidget *parent = nullptr);

    int GetResult() const { return m_result; }

protected:
    void OnInitDialog() override;

private:
    void Choose(int result);

    int m_result = OpenFileVersionQuestion::Refused;
};

// The project reader's question answered by the dialog: install it with
// setOpenFileVersionQuestion at start.
class OpenFileVersionDialogQuestion : public OpenFileVersionQuestion
{
public:
    explicit OpenFileVersionDialogQuestion(const DialogEnvironment &env) : m_env(env) {}
    int AskOpenFileVersion() override;

private:
    DialogEnvironment m_env;
};
