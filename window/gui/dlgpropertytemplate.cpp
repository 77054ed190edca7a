/*
 * Manages the form list in a dialog. m_forms is loaded from the file when the dialog opens, and
 * New, Edit and Delete change only that copy, redrawing the list after each change. OnOK writes
 * the copy back to the file. The list rows follow the order of m_forms.Entries, so a row number is
 * also the entry index that Edit and Delete use.
 */
#include "window/gui/dlgpropertytemplate.h"

#include "core/stringtable.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "window/gui/dlgtemplateedit.h"
#include "core/resources/stringids.h"
#include "window/gui/resources/dialogids.h"

#include <QListWidget>

using namespace varnexexe;

namespace {
constexpr char16_t kSaveFailed[] = u"Fehler beim Speichern";
}

CDlgPropertyTemplate::CDlgPropertyTemplate(const DialogEnvironment &env, const CAppContext &context, QWidget *parent)
    : CVarnexDialog(env, IDD_PROPERTY_TEMPLATE, QStringLiteral("DlgPropertyTemplate"), parent), m_context(context), m_forms(context)
{
    OnButton(IDC_TEMPLATE_NEW, [this] { OnNew(); });
    OnButton(IDC_TEMPLATE_EDIT, [this] { OnEdit(); });
    OnButton(IDC_TEMPLATE_DELETE, [this] { OnDelete(); });
    if (auto *list = control<QListWidget>(IDC_TEMPLATE_LIST))
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
}

void CDlgPropertyTemplate::OnInitDialog()
{
    m_forms.Load();
    FillList();
}

bool CDlgPropertyTemplate::OnOK()
{
    if (m_forms.Save())
        return true;
    // Untranslated, as the form list always said it.
    platform::showMessage(QString::fromUtf16(kSaveFailed), platform::PromptIcon::Error);
    return false;
}

void CDlgPropertyTemplate::FillList()
{
    auto *list = control<QListWidget>(IDC_TEMPLATE_LIST);
    if (!list)
        return;
    list->clear();
    for (const FormEntry &entry : m_forms.Entries)
        list->addItem(entry.Name);
    // Nothing stays selected after a refill, so Edit and Delete always need a fresh selection.
    list->setCurrentRow(-1);
    list->clearSelection();
}

int CDlgPropertyTemplate::SelectedForm() const
{
    const auto *list = control<QListWidget>(IDC_TEMPLATE_LIST);
    const QList<QListWidgetItem *> selected = list ? list->selectedItems() : QList<QListWidgetItem *>();
    const int row = selected.isEmpty() ? -1 : list->row(selected.first());
    // A selected row that has no matching entry counts as no selection.
    if (row < 0 || row >= m_forms.Entries.size()) {
        Message(GetString(IDS_NO_FORM_SELECTED));
        return -1;
    }
    return row;
}

void CDlgPropertyTemplate::OnNew()
{
    CDlgTemplateEdit edit(Environment(), m_context);
    // Only an edit dialog closed with 1 adds the entry; Cancel leaves the list as it was.
    if (edit.exec() != 1)
        return;
    m_forms.Entries.append(edit.GetFormEntry());
    FillList();
}

void CDlgPropertyTemplate::OnEdit()
{
    const int row = SelectedForm();
    if (row < 0)
        return;
    CDlgTemplateEdit edit(Environment(), m_context);
    // The edit dialog gets a copy of the entry, and the stored entry is replaced only when that
    // dialog closes with 1.
    edit.SetFormEntry(m_forms.Entries[row]);
    if (edit.exec() != 1)
        return;
    m_forms.Entries[row] = edit.GetFormEntry();
    FillList();
}

void CDlgPropertyTemplate::OnDelete()
{
    const int row = SelectedForm();
    if (row < 0)
        return;
    const QString question = platform::sformat(GetString(IDS_DELETE_FORM), m_forms.Entries[row].Name);
    // Any answer other than Yes keeps the entry.
    if (platform::prompt().ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Question) !=
        platform::AnswerYes)
        return;
    m_forms.Entries.removeAt(row);
    FillList();
}
