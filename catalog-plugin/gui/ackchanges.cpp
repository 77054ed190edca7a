/*
 * Asks the acknowledge question in the app's template dialog and treats only a result of 1 as yes.
 * It then runs a bulk walk with the acknowledge action and gathers any failure and any refresh
 * failure into a single error message.
 */
#include "catalog-plugin/gui/ackchanges.h"

#include "catalog-plugin/bulkwalk.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"

#include "platform/gui/templatedialog.h"
#include "platform/prompt.h"

#include <QApplication>

namespace varnex {

bool CAckChanges::Ask(CVarnexApp &app, QWidget *parent)
{
    platform::TemplateDialog dialog(app.Resources(), vxres::IDD_VX_ACK_CHANGES, parent);
    platform::attachColors(&dialog, &app.scheme);
    app.TranslateDialog(&dialog, QStringLiteral("DlgVxAckChanges"));
    return dialog.exec() == 1;
}

void CAckChanges::Run()
{
    if (!Ask(m_app, QApplication::activeWindow()))
        return;
    // The first argument false means every position, not only the marked ones, as the markedOnly
    // flag of the range-colour dialog shows.
    const CBulkWalk::Result result = m_app.RunBulkWalk(false, CBulkWalk::AckChanges());
    // One message for the whole run.
    QStringList report;
    if (result.failed != 0)
        report << QStringLiteral("Ein Fehler ist aufgetreten") << CBulkWalk::FailureText(result);
    if (result.refreshFailed)
        report << QStringLiteral("Aktualisieren der Positionen ist Fehlgeschlagen");
    if (!report.isEmpty())
        platform::showMessage(report.join(u'\n'), platform::PromptIcon::Error);
}

}  // namespace varnex
