#pragma once
// The base of the main program's modal dialogs: the dialog is built from the
// program's template, its colour buttons, flat combo boxes and lists take the
// program's colour scheme, and it translates its caption and controls with
// its dialog key the first time it opens.
//
// Subclasses fill their controls in OnInitDialog, which runs each time the
// dialog is shown, and decide in OnOK whether OK (and Enter) closes it.
// exec() answers 1 (OK) or 2 (Cancel, Escape, the close box) unless a
// subclass ends the dialog itself.

#include "platform/gui/keyeddialog.h"
#include "window/gui/dialogenvironment.h"

#include <functional>
#include <optional>

class QLineEdit;

class CVarnexDialog : public platform::KeyedDialog
{
    Q_OBJECT
public:
    CVarnexDialog(const DialogEnvironment &env, int templateId, const QString &dialogKey, QWidget *parent);

    void accept() override;
    void reject() override;

protected:
    // True closes the dialog with 1.
    virtual bool OnOK() { return true; }
    // Runs before the dialog closes with 2.
    virtual void OnCancel() {}

    const DialogEnvironment &Environment() const { return m_env; }
    // A message text without a string id, translated in section "String".
    QString Text(QStringView german) const;
    // Shows a warning through the prompt.
    void Message(const QString &text) const;

    // Runs `handler` when the button with the id is clicked; nothing when there is none.
    void OnButton(int id, std::function<void()> handler);
    QString ItemText(int id) const;
    void SetItemText(int id, const QString &text);

    // The edit's text as one decimal number with "." as separator, blanks
    // around it allowed. Anything else ("19,5", "1.3x", an empty field) shows
    // a refusal, puts the focus on the edit and gives nothing.
    std::optional<double> ReadNumber(int editId);
    // Shows the refusal of what the edit holds and puts the focus on it, its text selected.
    void RefuseEdit(int editId, const QString &message);

private:
    DialogEnvironment m_env;
};
