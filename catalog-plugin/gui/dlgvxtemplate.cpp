/*
 * Lets the user manage named combination templates in a single-selection list. The list works on a
 * copy of the settings' templates that is taken at the first show. Add, rename and delete change
 * only that copy and mark it changed. OnApply and OnClose write the copy through StoreIfChanged
 * before ending the dialog; OnApply also puts the selected template's string into m_data. Row i of
 * the list always shows m_templates[i], and SelectedRow depends on that.
 */
#include "catalog-plugin/gui/dlgvxtemplate.h"

#include "catalog-plugin/gui/dlgvxtemplatename.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/varnexapp.h"

#include "platform/gui/colorlistctrl.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QShowEvent>

namespace varnex {

using namespace vxres;

CDlgVxTemplate::CDlgVxTemplate(CVarnexApp &app, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), IDD_VX_TEMPLATE, parent), m_app(app)
{
    platform::attachColors(this, &app.scheme);
    // Pairs each button id with its handler. Buttons missing from the template are simply not
    // connected.
    const struct { int id; void (CDlgVxTemplate::*handler)(); } buttons[] = {
        {IDC_TEMPLATE_ADD, &CDlgVxTemplate::OnAdd},
        {IDC_TEMPLATE_RENAME, &CDlgVxTemplate::OnRename},
        {IDC_TEMPLATE_DELETE, &CDlgVxTemplate::OnDelete},
        {IDC_TEMPLATE_CLOSE, &CDlgVxTemplate::OnClose},
    };
    for (const auto &b : buttons)
        if (auto *button = control<QAbstractButton>(b.id))
            connect(button, &QAbstractButton::clicked, this, [this, handler = b.handler] { (this->*handler)(); });
}

CDlgVxTemplate::~CDlgVxTemplate() = default;

void CDlgVxTemplate::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !m_initialised) {
        m_initialised = true;
        m_app.TranslateDialog(this, QStringLiteral("DlgVxTemplate"));
        if (auto *list = control<CColorListCtrl>(IDC_TEMPLATE_LIST)) {
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setHeaderHidden(true);
            list->setRootIsDecorated(false);
            list->InsertColumn(0, QString());
        }
        // The copy is taken at the first show, so changes to the settings before then are still
        // included.
        m_templates = m_app.settings.templates;
        FillList();
    }
    platform::TemplateDialog::showEvent(event);
}

void CDlgVxTemplate::FillList()
{
    auto *list = control<CColorListCtrl>(IDC_TEMPLATE_LIST);
    if (!list)
        return;
    list->DeleteAllItems();
    // Rows are rebuilt in vector order, which keeps each row index equal to its template index.
    for (std::size_t i = 0; i < m_templates.size(); ++i)
        list->InsertItem(int(i), m_templates[i].name);
    list->resizeColumnToContents(0);
}

int CDlgVxTemplate::SelectedRow() const
{
    const auto *list = control<CColorListCtrl>(IDC_TEMPLATE_LIST);
    // Only a current item that is also selected counts. Otherwise the result is -1 and the row
    // actions do nothing.
    if (!list || !list->currentItem() || !list->currentItem()->isSelected())
        return -1;
    const int row = list->indexOfTopLevelItem(list->currentItem());
    // A row beyond the vector also gives -1, so callers can index m_templates without another
    // check.
    return row >= 0 && std::size_t(row) < m_templates.size() ? row : -1;
}

void CDlgVxTemplate::OnAdd()
{
    CDlgVxTemplateName name(m_app, this);
    if (name.exec() != IDOK)
        return;
    // The new template stores m_data, the caller's current combination string, under the entered
    // name.
    m_templates.push_back({name.Name(), m_data});
    FillList();
    m_changed = true;
}

void CDlgVxTemplate::OnRename()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CDlgVxTemplateName name(m_app, this);
    name.SetName(m_templates[std::size_t(row)].name);
    if (name.exec() != IDOK)
        return;
    m_templates[std::size_t(row)].name = name.Name();
    FillList();
    m_changed = true;
}

void CDlgVxTemplate::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Erasing shifts the later templates up one place, and FillList renumbers the rows to match.
    m_templates.erase(m_templates.begin() + row);
    FillList();
    m_changed = true;
}

void CDlgVxTemplate::StoreIfChanged()
{
    // An unchanged list writes nothing to the settings file.
    if (!m_changed)
        return;
    CPlugInSettings changed = m_app.settings;
    changed.templates = m_templates;
    QString reason;
    // TrySave fills `reason`, which the prompt shows with the file path. Retry tries again; any
    // other answer leaves m_app.settings and m_changed as they were.
    while (!changed.TrySave(&reason)) {
        // The user may make the file writable meanwhile; giving up keeps the settings as the file holds them.
        const QString text = platform::sformat(m_app.GetString(IDS_ASK_RETRY_TEMPLATES_SAVE), changed.Path(), reason);
        if (platform::prompt().ask(text, QString(), platform::PromptButtons::RetryCancel, platform::PromptIcon::Warning)
            != platform::AnswerRetry)
            return;
    }
    m_app.settings = changed;
    m_changed = false;
}

void CDlgVxTemplate::OnApply()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The chosen template's string is taken even when saving was given up.
    StoreIfChanged();
    m_data = m_templates[std::size_t(row)].data;
    done(IDOK);
}

void CDlgVxTemplate::OnClose()
{
    StoreIfChanged();
    // Closing ends with IDCANCEL even when the list was saved, so callers read Data() only after
    // IDOK.
    done(IDCANCEL);
}

}  // namespace varnex
