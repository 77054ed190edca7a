/*
 * Lets the user pick a device change from a per-language change file and apply it in bulk. On
 * first show the dialog translates itself, checks the marked-positions option and loads the file.
 * The file fills a main-action combo, and each main action's id selects the sub-actions shown in
 * the second combo. Run passes the rules of the chosen main and sub action to the app's bulk walk,
 * for marked or for all positions, and reports failures in one message.
 */
#include "catalog-plugin/gui/dlgvxchangedevice.h"

#include "catalog-plugin/bulkwalk.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QShowEvent>

namespace varnex {

CDlgVxChangeDevice::CDlgVxChangeDevice(CVarnexApp &app, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), vxres::IDD_VX_CHANGE_DEVICE, parent), m_app(app)
{
    platform::attachColors(this, &app.scheme);
    if (auto *main = control<QComboBox>(vxres::IDC_MAIN_ACTION))
        connect(main, &QComboBox::activated, this, [this] { FillSubActions(); });
    if (auto *run = control<QAbstractButton>(vxres::IDC_RUN_DEVICE_CHANGE))
        connect(run, &QAbstractButton::clicked, this, [this] { OnRun(); });
}

CDlgVxChangeDevice::~CDlgVxChangeDevice() = default;

void CDlgVxChangeDevice::showEvent(QShowEvent *event)
{
    // Runs once, on the first show that comes from the program rather than the window system.
    if (!event->spontaneous() && !m_initialised) {
        m_initialised = true;
        m_app.TranslateDialog(this, QStringLiteral("DlgVxChangeDevice"));
        if (auto *marked = control<QAbstractButton>(vxres::IDC_APPLY_MARKED))
            marked->setChecked(true);
        // Loaded after translation, so the file path uses the translated language sign.
        LoadChangeFile();
    }
    platform::TemplateDialog::showEvent(event);
}

void CDlgVxChangeDevice::LoadChangeFile()
{
    const QString path = CChangeFile::FilePath(m_app.Folder(), m_app.TranslateKey(QStringLiteral("%language_sign")));
    // A missing or malformed file leaves both combos empty, and OnRun then returns without doing
    // anything.
    switch (m_file.Load(path)) {
    case CChangeFile::Missing:
        platform::showMessage(m_app.GetString(vxres::IDS_CHANGE_FILE_MISSING), platform::PromptIcon::Warning);
        return;
    case CChangeFile::Malformed:
        platform::showMessage(platform::sformat(m_app.GetString(vxres::IDS_CHANGE_FILE_MALFORMED), path,
                                                m_file.ErrorLine()),
                              platform::PromptIcon::Warning);
        return;
    case CChangeFile::Loaded: break;
    }
    auto *main = control<QComboBox>(vxres::IDC_MAIN_ACTION);
    if (!main)
        return;
    for (const ChangeAction &action : m_file.MainActions())
        main->addItem(action.text, action.id);
    main->setCurrentIndex(main->count() > 0 ? 0 : -1);
    FillSubActions();
}

void CDlgVxChangeDevice::FillSubActions()
{
    const auto *main = control<QComboBox>(vxres::IDC_MAIN_ACTION);
    auto *sub = control<QComboBox>(vxres::IDC_SUB_ACTION);
    if (!main || !sub)
        return;
    sub->clear();
    // Cleared first, so a main action without sub-actions shows none rather than the previous
    // ones.
    if (main->currentIndex() < 0)
        return;
    for (const ChangeAction &action : m_file.SubActions(main->currentData().toInt()))
        sub->addItem(action.text, action.id);
    sub->setCurrentIndex(sub->count() > 0 ? 0 : -1);
}

void CDlgVxChangeDevice::OnRun()
{
    const auto *main = control<QComboBox>(vxres::IDC_MAIN_ACTION);
    const auto *sub = control<QComboBox>(vxres::IDC_SUB_ACTION);
    if (!main || !sub || main->currentIndex() < 0 || sub->currentIndex() < 0)
        return;
    const auto *all = control<QAbstractButton>(vxres::IDC_APPLY_ALL);
    // Changes are restricted to marked positions unless the all button exists and is checked.
    const bool markedOnly = !(all && all->isChecked());
    const CBulkWalk::Result result = m_app.RunBulkWalk(
        markedOnly, CBulkWalk::ChangeDevices(m_file.Rules(main->currentData().toInt(), sub->currentData().toInt())));
    // One message for the whole run; the positions it could not change are named.
    if (result.Failed()) {
        const QString failures = CBulkWalk::FailureText(result);
        // The message reads just "Error" when the failure text is empty.
        platform::showMessage(failures.isEmpty() ? QStringLiteral("Error") : QStringLiteral("Error\n") + failures,
                              platform::PromptIcon::Error);
    }
}

}  // namespace varnex
