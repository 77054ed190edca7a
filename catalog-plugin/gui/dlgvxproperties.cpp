/*
 * Sets up the settings page of the main dialog. The programme, colour and frame combos are handed
 * to a CProgFarbeRahmen, which keeps them consistent with each other. OnInitDialog, called by the
 * main dialog after layout, fills the gang and orientation combos and selects the stored defaults.
 * The save button writes the current choices into a copy of the application settings, and the copy
 * replaces the settings only when saving succeeds. Escape ends the whole main dialog rather than
 * just this page.
 */
#include "catalog-plugin/gui/dlgvxproperties.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace varnex {

namespace {

// Stored orientation values. Only an exact kVertical shows as vertical; any other stored value
// shows as horizontal.
constexpr std::uint32_t kVertical = 0x40000000u;
constexpr std::uint32_t kHorizontal = 0x80000000u;

}  // namespace

CDlgVxProperties::CDlgVxProperties(CVarnexApp &app, CDlgVxMain &main, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_PROPERTIES, parent),
      m_app(app),
      m_main(main),
      m_selection(app.catalog, app.pictures)
{
    // A page inside the main dialog, not a window of its own.
    setWindowFlags(Qt::Widget);
    platform::attachColors(this, &app.scheme);
    // Enter on the page saves nothing.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    auto *programme = control<QComboBox>(vxres::IDC_DEFAULT_PROGRAMME);
    auto *colour = control<QComboBox>(vxres::IDC_DEFAULT_COLOUR);
    auto *frame = control<QComboBox>(vxres::IDC_FRAME);
    m_selection.Wire(programme, colour, frame);
    // Only user choices are followed. The connections are tied to this page, so they end with it.
    m_selection.FollowUserChoices(this);
    if (auto *save = control<QAbstractButton>(vxres::IDC_SAVE_SETTINGS))
        connect(save, &QAbstractButton::clicked, this, [this] { OnSave(); });
}

CDlgVxProperties::~CDlgVxProperties() = default;

void CDlgVxProperties::OnInitDialog()
{
    m_app.TranslateDialog(this, QStringLiteral("DlgVxProperties"));
    auto *gangs = control<QComboBox>(vxres::IDC_DEFAULT_GANGS);
    auto *orientation = control<QComboBox>(vxres::IDC_DEFAULT_ORIENTATION);
    // Clearing first keeps a repeated OnInitDialog from doubling the items.
    gangs->clear();
    gangs->addItem(m_app.GetString(IDS_ONE_GANG));
    // Item index is the gang count minus one: index 0 is one gang and index 4 is five gangs.
    for (int n = 2; n <= 5; ++n)
        gangs->addItem(platform::sformat(m_app.GetString(IDS_GANGS), n));
    orientation->clear();
    orientation->addItem(m_app.GetString(IDS_VERTICAL));
    orientation->addItem(m_app.GetString(IDS_HORIZONTAL));
    if (auto *version = control<QLabel>(vxres::IDC_CATALOG_VERSION))
        version->setText(m_app.catalog.ProductsFile().GetVersionText());

    const CPlugInSettings &s = m_app.settings;
    m_selection.FillProgrammCombo();
    m_selection.SetProgrammFarbe(std::uint32_t(s.insertRangeColourId), std::uint32_t(s.frameRangeColourId));
    // Stored counts outside 1..5 are clamped; a stored 0 shows one gang and a stored 7 shows five.
    gangs->setCurrentIndex(std::clamp(s.insertCount, 1, 5) - 1);
    orientation->setCurrentIndex(s.orientation == kVertical ? 0 : 1);
}

void CDlgVxProperties::OnSave()
{
    // The settings take the new defaults only when the file holds them; the
    // page keeps showing them either way.
    CPlugInSettings s = m_app.settings;
    s.insertRangeColourId = std::int32_t(m_selection.GetProgrammFarbeId());
    s.frameRangeColourId = std::int32_t(m_selection.GetRahmenId());
    // This reverses the mapping used on display: index 2 saves three gangs.
    s.insertCount = control<QComboBox>(vxres::IDC_DEFAULT_GANGS)->currentIndex() + 1;
    s.orientation = control<QComboBox>(vxres::IDC_DEFAULT_ORIENTATION)->currentIndex() == 0 ? kVertical : kHorizontal;
    // If saving fails, m_app.settings keeps its old values while the page still shows the new
    // ones.
    if (s.Save())
        m_app.settings = s;
}

void CDlgVxProperties::reject()
{
    // Escape on the page closes the main dialog with IDCANCEL.
    m_main.CloseDialog(vxres::IDCANCEL);
}

}  // namespace varnex
