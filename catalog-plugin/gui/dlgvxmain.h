#pragma once
// The plug-in's one modal dialog for new and edited catalog positions
// (dialog 9000): a tab control with the configurator, the catalog single
// parts and the settings. The caller picks the start page and, for an edited
// position, fills the configurator before exec(). exec() answers 1 after
// "Speichern" and 2 after "Abbrechen", Escape or the close box.

#include "platform/gui/templatedialog.h"

#include <array>

class CColorTabCtrl;

namespace varnex {

class CVarnexApp;
class CDlgSubEinzelteile;
class CDlgSubKombination;
class CDlgVxProperties;

class CDlgVxMain : public platform::TemplateDialog
{
    Q_OBJECT
public:
    enum Page { PageConfigurator = 0, PageSingleParts = 1, PageSettings = 2, PageCount = 3 };

    explicit CDlgVxMain(CVarnexApp &app, QWidget *parent = nullptr);
    ~CDlgVxMain() override;

    void SetStartPage(int page) { m_startPage = page; }
    CDlgSubKombination &Configurator() { return *m_configurator; }
    CDlgSubEinzelteile &SingleParts() { return *m_singleParts; }
    CDlgVxProperties &Properties() { return *m_properties; }
    CColorTabCtrl &Tabs() { return *m_tabs; }
    QWidget *PageWidget(int page) const { return m_pages[std::size_t(page)]; }

    void ShowPage(int page);
    // Ends the modal run with the code after the pages have closed.
    void CloseDialog(int code);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OnInitDialog();

    CVarnexApp &m_app;
    CColorTabCtrl *m_tabs;
    CDlgSubKombination *m_configurator;
    CDlgSubEinzelteile *m_singleParts;
    CDlgVxProperties *m_properties;
    std::array<QWidget *, PageCount> m_pages{};
    int m_startPage = PageConfigurator;
    bool m_initialised = false;
};

}  // namespace varnex
