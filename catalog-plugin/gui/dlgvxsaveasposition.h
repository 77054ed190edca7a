#pragma once
// "Sofort als Position speichern ?" (dialog 9019): the device dialog asks it
// before it stores a complete device as a position. exec() gives 1 for "Ja"
// with Quantity() and KeepChoice() read; a quantity that is not a whole
// number or is negative is refused and a quantity of 0 needs a confirmation,
// and the dialog stays open for each.

#include "platform/gui/templatedialog.h"

namespace varnex {

class CVarnexApp;

class CDlgVxSaveAsPosition : public platform::TemplateDialog
{
    Q_OBJECT
public:
    explicit CDlgVxSaveAsPosition(CVarnexApp &app, QWidget *parent = nullptr);
    ~CDlgVxSaveAsPosition() override;

    double Quantity() const { return m_quantity; }
    bool KeepChoice() const { return m_keepChoice; }

    void accept() override;

private:
    CVarnexApp &m_app;
    double m_quantity = 1;
    bool m_keepChoice = true;
};

}  // namespace varnex
