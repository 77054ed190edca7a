/*
 * Shared behaviour of the export dialogs. OnInitDialog fills the form combo from m_forms, and
 * accept runs the subclass's Export. Helpers read controls, show messages and ask for the save
 * path. AskSavePath keeps the chosen file in m_savePath; accept clears it before each run and uses
 * it afterwards to remember the folder of the last export. A subclass must therefore get its path
 * through AskSavePath.
 */
#include "exchange/gui/exportdialog.h"

#include "core/appcontext.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/filedialogs.h"
#include "platform/prompt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>

#include <algorithm>

namespace {

// The form combo has this id in every export template, so OnInitDialog and SelectedForm serve all
// three dialogs.
constexpr int kFormCombo = 1129;
// The default installation's form laid out for the exports.
const QString kExportFormName = QStringLiteral("Export");

}  // namespace

CExportDialog::CExportDialog(const ExportEnvironment &env, const CProjectData &project, int templateId,
                             const QString &dialogKey, QWidget *parent)
    : CExchangeDialog(env, templateId, dialogKey, parent), m_project(project), m_forms(env.Context)
{
}

void CExportDialog::accept()
{
    // Cleared so that a path from an earlier, unsuccessful run cannot set the last export folder.
    m_savePath.clear();
    if (Export() != 1)
        return;
    // The folder is remembered only after a successful export; a failed or cancelled run leaves
    // the previous folder.
    Environment().Context.SetLastExportFolder(QFileInfo(m_savePath).absolutePath());
    CExchangeDialog::accept();
}

void CExportDialog::OnInitDialog()
{
    auto *combo = control<QComboBox>(kFormCombo);
    if (!combo)
        return;
    combo->clear();
    // The list is loaded again on each opening, so forms changed in the meantime appear.
    m_forms.Load();
    for (const FormEntry &form : m_forms.Entries)
        combo->addItem(form.Name);
    if (combo->count() > 0)
        combo->setCurrentIndex(std::max(0, combo->findText(kExportFormName, Qt::MatchExactly)));
    else
        Message(GetString(varnexexe::IDS_ERR_NO_FORM_DEFINED));
}

std::optional<FormEntry> CExportDialog::SelectedForm() const
{
    const int index = ComboSelection(kFormCombo);
    // The index is checked against m_forms as well, since the combo only matches the entries when
    // OnInitDialog filled it.
    if (index < 0 || index >= m_forms.Entries.size()) {
        Message(GetString(varnexexe::IDS_NO_FORM_SELECTED));
        return std::nullopt;
    }
    return m_forms.Entries[index];
}

QString CExportDialog::Text(const QString &german) const
{
    // The German text serves both as the translation key and as the fallback.
    return Environment().Context.TranslateOrDefault(german, QStringLiteral("String"), german);
}

void CExportDialog::Message(const QString &text, bool error) const
{
    platform::showMessage(text, error ? platform::PromptIcon::Warning : platform::PromptIcon::Information);
}

void CExportDialog::SuccessMessage() const
{
    Message(Text(QStringLiteral("Export erfolgreich beendet")), false);
}

bool CExportDialog::IsChecked(int id) const
{
    auto *button = control<QAbstractButton>(id);
    return button && button->isChecked();
}

void CExportDialog::FillCombo(int id, std::initializer_list<int> stringIds)
{
    auto *combo = control<QComboBox>(id);
    if (!combo)
        return;
    combo->clear();
    for (int stringId : stringIds)
        combo->addItem(GetString(stringId));
    combo->setCurrentIndex(0);
}

int CExportDialog::ComboSelection(int id) const
{
    auto *combo = control<QComboBox>(id);
    return combo ? combo->currentIndex() : -1;
}

QString CExportDialog::AskSavePath(int filterId, const QString &defaultExtension)
{
    const QString folder = Environment().Context.GetExportFolder(Environment().ProjectFile);
    m_savePath = platform::fileDialogs().getSaveFileName(
        Environment().Owner, QString(), folder + GetString(varnexexe::IDS_EXPORT_FILE_NAME),
        platform::fileDialogFilter(GetString(filterId)), defaultExtension);
    return m_savePath;
}
