#pragma once
// "Programm und Farbe aendern" (dialog 9011, callback 22): a new insert
// programme and colour and a new frame for the marked or all combination
// positions of the project. "Ausfuehren" may run any number of times; the
// dialog stays open until "Schliessen".

#include "catalog-plugin/gui/progfarberahmen.h"

#include "platform/gui/templatedialog.h"

namespace varnex {

class CVarnexApp;

class CDlgChangeProgrammFarbe : public platform::TemplateDialog
{
    Q_OBJECT
public:
    explicit CDlgChangeProgrammFarbe(CVarnexApp &app, QWidget *parent = nullptr);
    ~CDlgChangeProgrammFarbe() override;

    CProgFarbeRahmen &Selection() { return m_selection; }
    void OnRun();

    void accept() override { OnRun(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CVarnexApp &m_app;
    CProgFarbeRahmen m_selection;
    bool m_initialised = false;
};

}  // namespace varnex
