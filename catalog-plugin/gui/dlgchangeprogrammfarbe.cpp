/*
 * Wires the programme, colour and frame combos and the frame picture label to a shared selection
 * helper, which fills them from the app's defaults on the first show. Each run hands the chosen
 * range-colour and frame ids to a bulk walk over the project's positions. accept is redirected to
 * the run, so OK does not close the dialog.
 */
#include "catalog-plugin/gui/dlgchangeprogrammfarbe.h"

#include "catalog-plugin/bulkwalk.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/pluginstrings.h"

#include "platform/prompt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QShowEvent>

namespace varnex {

CDlgChangeProgrammFarbe::CDlgChangeProgrammFarbe(CVarnexApp &app, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_CHANGE_RANGE_COLOR, parent),
      m_app(app),
      m_selection(app.catalog, app.pictures)
{
    platform::attachColors(this, &app.scheme);
    auto *programme = control<QComboBox>(vxres::IDC_PROGRAMME);
    auto *colour = control<QComboBox>(vxres::IDC_COLOUR);
    auto *frame = control<QComboBox>(vxres::IDC_FRAME);
    m_selection.Wire(programme, colour, frame, control<QLabel>(vxres::IDC_CHANGE_FRAME_PICTURE));
    m_selection.FollowUserChoices(this);
    if (auto *run = control<QAbstractButton>(vxres::IDC_RUN_CHANGE))
        connect(run, &QAbstractButton::clicked, this, [this] { OnRun(); });
}

CDlgChangeProgrammFarbe::~CDlgChangeProgrammFarbe() = default;

void CDlgChangeProgrammFarbe::showEvent(QShowEvent *event)
{
    // Only the first non-spontaneous show fills the combos, so showing the dialog again keeps the
    // user's choices.
    if (!event->spontaneous() && !m_initialised) {
        m_initialised = true;
        m_app.TranslateDialog(this, QStringLiteral("DlgVxChangeRangeColor"));
        m_selection.FillProgrammCombo();
        m_selection.SetProgrammFarbe(m_app.defaults.insertRangeColour, m_app.defaults.frameRangeColour);
        if (auto *marked = control<QAbstractButton>(vxres::IDC_APPLY_MARKED))
            marked->setChecked(true);
    }
    platform::TemplateDialog::showEvent(event);
}

void CDlgChangeProgrammFarbe::OnRun()
{
    const auto *all = control<QAbstractButton>(vxres::IDC_APPLY_ALL);
    // Without the "all" button, or with it unchecked, only the marked positions are changed.
    const bool markedOnly = !(all && all->isChecked());
    const CBulkWalk::Result result = m_app.RunBulkWalk(
        markedOnly, CBulkWalk::ChangeRangeColours(m_selection.GetProgrammFarbeId(), m_selection.GetRahmenId()));
    // Failed positions produce a warning with the bulk walk's text, and a failed refresh produces
    // a separate error; both can appear in one run.
    if (result.failed != 0)
        platform::showMessage(CBulkWalk::FailureText(result), platform::PromptIcon::Warning);
    if (result.refreshFailed)
        ErrorMessage(u"DlgChangeProgrammFarbe", __LINE__);
}

}  // namespace varnex
