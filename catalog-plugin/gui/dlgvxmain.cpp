/*
 * Builds a tab bar and three page widgets inside the template's tab area, or inside a fallback
 * widget the size of the dialog, and shows one page per tab. Tab texts, layout and the pages' own
 * initialisation wait for the first non-spontaneous show, when the area has its final size. The
 * start page set beforehand is then selected. CloseDialog hides every page before ending the modal
 * run with the given code.
 */
#include "catalog-plugin/gui/dlgvxmain.h"

#include "catalog-plugin/gui/colortabctrl.h"
#include "catalog-plugin/gui/dlgsubeinzelteile.h"
#include "catalog-plugin/gui/dlgsubkombination.h"
#include "catalog-plugin/gui/dlgvxproperties.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include <QShowEvent>

namespace varnex {

namespace {

// Tab texts in page order: tab i labels m_pages[i], so this order has to follow the Page enum.
constexpr int kTabTexts[CDlgVxMain::PageCount] = {IDS_CONFIGURATOR, IDS_TAB_CATALOG_PARTS, IDS_TAB_SETTINGS};

}  // namespace

CDlgVxMain::CDlgVxMain(CVarnexApp &app, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_MAIN, parent), m_app(app)
{
    QWidget *area = control(vxres::IDC_MAIN_TAB);
    if (!area) {
        // Without its template the dialog still works: the pages fill it.
        area = new QWidget(this);
        area->setGeometry(rect());
    }
    m_tabs = new CColorTabCtrl(&app.scheme, area);
    m_configurator = new CDlgSubKombination(app, *this, area);
    m_singleParts = new CDlgSubEinzelteile(app, *this, area);
    m_pages[PageConfigurator] = m_configurator;
    m_pages[PageSingleParts] = m_singleParts;
    m_properties = new CDlgVxProperties(app, *this, area);
    m_pages[PageSettings] = m_properties;
    // The tab index is passed straight on as a page number, which works because tabs and pages
    // share one order.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int page) { ShowPage(page); });
}

CDlgVxMain::~CDlgVxMain() = default;

void CDlgVxMain::showEvent(QShowEvent *event)
{
    // Initialisation runs once, so showing the dialog again adds no second set of tabs.
    if (!event->spontaneous() && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    platform::TemplateDialog::showEvent(event);
}

void CDlgVxMain::OnInitDialog()
{
    setWindowTitle(m_app.AppTitle());
    {
        // Without the blocker, adding the first tab emits currentChanged and shows a page before
        // the pages are placed.
        const QSignalBlocker block(m_tabs);
        for (int id : kTabTexts)
            m_tabs->addTab(m_app.GetString(id));
    }
    QWidget *area = m_tabs->parentWidget();
    // The tab bar spans the area at its preferred height, and every page starts just below it at
    // `top`.
    m_tabs->setGeometry(0, 0, area->width(), m_tabs->sizeHint().height());
    const int top = m_tabs->height();
    // Outside edit mode the configurator's combination gets kind 1 before the pages initialise.
    if (!m_configurator->IsEditMode())
        m_configurator->Kombination().SetKind(1);
    for (QWidget *page : m_pages) {
        page->move(0, top);
        // A page is at least as tall as the space below the tab bar. A page that is already taller
        // keeps its height.
        page->resize(area->width(), std::max(page->height(), area->height() - top));
    }
    m_configurator->OnInitDialog();
    m_singleParts->OnInitDialog();
    m_properties->OnInitDialog();
    // An out-of-range start page falls back to the configurator; SetStartPage(5) or
    // SetStartPage(-1) both open page 0.
    const int start = m_startPage >= 0 && m_startPage < PageCount ? m_startPage : PageConfigurator;
    {
        // No signal is emitted while blocked, and none would come if the index were already
        // current, so ShowPage is called explicitly below.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(start);
    }
    ShowPage(start);
}

void CDlgVxMain::ShowPage(int page)
{
    // A page number outside 0..2 hides all pages.
    for (int i = 0; i < PageCount; ++i)
        m_pages[std::size_t(i)]->setVisible(i == page);
}

void CDlgVxMain::CloseDialog(int code)
{
    for (QWidget *page : m_pages)
        page->hide();
    done(code);
}

}  // namespace varnex
