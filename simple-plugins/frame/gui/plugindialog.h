#pragma once
// The base of the simple plug-ins' dialogs: built from the library's own
// template, its colour buttons on the library's scheme, translated in its
// section through the host each time it opens (an empty section: never).
//
// Subclasses fill their controls in OnInitDialog and decide in OnOK whether
// OK closes the dialog. exec() answers 1 (OK) or 2 (Cancel, Escape, the
// close box).

#include "platform/gui/templatedialog.h"

#include <QString>

#include <functional>

class CPlugInWindowApp;

class CPlugInDialog : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CPlugInDialog(const CPlugInWindowApp &app, int templateId, const QString &section, QWidget *parent = nullptr);

    void accept() override;

protected:
    virtual void OnInitDialog() {}
    // True closes the dialog with 1.
    virtual bool OnOK() { return true; }

    void showEvent(QShowEvent *event) override;

    const CPlugInWindowApp &App() const { return m_app; }

    QString ItemText(int id) const;
    void SetItemText(int id, const QString &text);
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void EnableItem(int id, bool enable);
    // Runs `handler` whenever the check box or button is clicked.
    void OnClicked(int id, const std::function<void()> &handler);

    // The edit's whole text as one number with "." as separator (blanks
    // around it allowed); anything else is refused with a message, the edit
    // gets the focus and the result is false.
    bool ReadNumber(int editId, double *value);
    // The same for an integer from `low` to `high`.
    bool ReadInt(int editId, int low, int high, int *value);

    // The typed position number: the check box enables the edit.
    void UseManualNumber(int checkId, int editId);
    void ShowManualNumber(bool manual, const QString &number);
    // The number when the box is ticked, else empty.
    bool ManualNumberFlag() const;
    QString ManualNumber() const;

private:
    void Refuse(int editId, const QString &message);

    const CPlugInWindowApp &m_app;
    QString m_section;
    int m_manualCheck = -1;
    int m_manualEdit = -1;
};
