#pragma once
// Dialogs built from dialog templates.
//
// Every control is created at its template place (dialog units of the dialog
// font turned into pixels) and keeps its numeric id, so the dialog's code and
// the translation find it by id. Kinds become: static QLabel (word-wrapped,
// "&x" focuses the next control), picture QLabel with the module's bitmap,
// frame QFrame, groupbox a QGroupBox behind the others (its frame half a
// line below its top, the caption on the frame line), button CColorButton,
// checkbox QCheckBox, radio QRadioButton ("group" starts a new exclusive
// group), edit QLineEdit or, "multiline", QPlainTextEdit, combobox
// CFlatComboBox, listbox QListWidget, listctrl CColorListCtrl, indicator
// CColorIndicator, custom a plain QWidget.
//
// A TemplateDialog ends with 1 for its button 1 (OK) and with 2 for its button
// 2 (Cancel), Escape and the window's close button, as dialog results 1 and 2.

#include "platform/gui/dialogunits.h"
#include "platform/resourcescript.h"

#include <QDialog>

#include <optional>

class CColorScheme;
class QLineEdit;

namespace platform {

class ResourceModule;

// Creates the controls of `t` as children of `host`, whose font must already
// be the dialog font; `module` serves the pictures (may be null).
void createTemplateControls(QWidget *host, const DialogTemplate &t, const ResourceModule *module);
// The control with the id among the host's children; null when none.
QWidget *findControl(const QWidget *host, int id);
// The text of the control with the id (edit, multi-line edit, label or button);
// empty when there is none.
QString controlText(const QWidget *host, int id);
// Sets it; an edit shows its beginning. Nothing when there is no such control.
void setControlText(const QWidget *host, int id, const QString &text);
// Gives a refused entry back to the user: the edit takes the focus with its
// text selected, to be typed over.
void selectForRetyping(QLineEdit &edit);
// A template control's id; -1 for other widgets and for static texts without one.
int controlId(const QWidget *control);
// Gives the scheme to every colour button, flat combo box and colour list of the host.
void attachColors(QWidget *host, const CColorScheme *scheme);

class TemplateDialog : public QDialog
{
    Q_OBJECT
public:
    // Builds dialog `templateId` of the module; an unknown id gives an empty
    // dialog and hasTemplate() false.
    TemplateDialog(const ResourceModule &module, int templateId, QWidget *parent = nullptr);

    bool hasTemplate() const { return m_hasTemplate; }
    int templateId() const { return m_templateId; }
    const DialogUnits &units() const { return m_units; }

    QWidget *control(int id) const { return findControl(this, id); }
    template <typename T>
    T *control(int id) const
    {
        return qobject_cast<T *>(control(id));
    }

    void accept() override { done(1); }
    void reject() override { done(2); }

    // The background of every template dialog built afterwards, with black
    // text; no value restores the system colours. The application sets it at
    // start when the colour scheme has a dialog background.
    static void SetDialogBkColor(std::optional<QColor> color);

private:
    int m_templateId;
    bool m_hasTemplate = false;
    DialogUnits m_units;
};

}  // namespace platform
