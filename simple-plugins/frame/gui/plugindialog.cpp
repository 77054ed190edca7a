/*
 * Gives the simple plug-ins' dialogs their common run. Each dialog is built from a template over
 * the active window, translated and filled on every non-spontaneous show, and closed by OK only
 * when OnOK agrees. Helpers read and write controls by id and parse edits strictly, refusing bad
 * input with a translated warning. They also tie a check box to the edit for a typed position
 * number.
 */
#include "simple-plugins/frame/gui/plugindialog.h"

#include "platform/gui/templatedialog.h"
#include "simple-plugins/frame/gui/pluginwindowapp.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "plugin-interface/notanumber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>

namespace {

// A message without a string id; the host's table may translate it in section "String".
constexpr char16_t kIntOutOfRange[] = u"Bitte eine ganze Zahl zwischen %d und %d eingeben.";

}  // namespace

CPlugInDialog::CPlugInDialog(const CPlugInWindowApp &app, int templateId, const QString &section, QWidget *parent)
    // The host hands no window: the dialog stands over the host's active one.
    : platform::TemplateDialog(app.Resources(), templateId, parent ? parent : QApplication::activeWindow()),
      m_app(app), m_section(section)
{
    platform::attachColors(this, &app.Scheme());
}

void CPlugInDialog::showEvent(QShowEvent *event)
{
    // The window system's own show events (a restored window) are no new run.
    if (!event->spontaneous()) {
        // Translation runs before OnInitDialog, so texts a subclass sets there are not replaced by
        // the section's.
        if (!m_section.isEmpty())
            m_app.TranslateDialog(this, m_section);
        OnInitDialog();
    }
    platform::TemplateDialog::showEvent(event);
}

void CPlugInDialog::accept()
{
    // A false OnOK leaves the dialog open, for example after ReadNumber refused an edit.
    if (OnOK())
        platform::TemplateDialog::accept();
}

QString CPlugInDialog::ItemText(int id) const
{
    return platform::controlText(this, id);
}

void CPlugInDialog::SetItemText(int id, const QString &text)
{
    platform::setControlText(this, id, text);
}

bool CPlugInDialog::IsChecked(int id) const
{
    // When the id yields no button, the box reads as unchecked.
    const auto *button = control<QAbstractButton>(id);
    return button && button->isChecked();
}

void CPlugInDialog::SetChecked(int id, bool checked)
{
    if (auto *button = control<QAbstractButton>(id))
        button->setChecked(checked);
}

void CPlugInDialog::EnableItem(int id, bool enable)
{
    if (QWidget *w = control(id))
        w->setEnabled(enable);
}

void CPlugInDialog::OnClicked(int id, const std::function<void()> &handler)
{
    // The handler is captured by value, so the caller's function object need not outlive this
    // call.
    if (auto *button = control<QAbstractButton>(id))
        connect(button, &QAbstractButton::clicked, this, [handler] { handler(); });
}

bool CPlugInDialog::ReadNumber(int editId, double *value)
{
    const QString text = ItemText(editId);
    double number = 0;
    if (!platform::parseDoubleExact(text, &number)) {
        // The translated message gets the trimmed text as its argument, so the user sees what was
        // typed.
        Refuse(editId, platform::sformat(m_app.Translate(QString::fromUtf16(kNotANumberText), QStringLiteral("String")),
                                         text.trimmed()));
        return false;
    }
    *value = number;
    return true;
}

bool CPlugInDialog::ReadInt(int editId, int low, int high, int *value)
{
    std::int64_t number = 0;
    // Parses into 64 bits first, so a value beyond int is refused by the range test instead of
    // wrapping. With low 1 and high 99, the inputs 0, 100 and "abc" all get the same message.
    if (!platform::parseIntExact(ItemText(editId), &number) || number < low || number > high) {
        Refuse(editId,
               platform::sformat(m_app.Translate(QString::fromUtf16(kIntOutOfRange), QStringLiteral("String")), low, high));
        return false;
    }
    *value = int(number);
    return true;
}

void CPlugInDialog::Refuse(int editId, const QString &message)
{
    platform::showMessage(message, platform::PromptIcon::Warning);
    // Only a line edit gets its text selected for retyping; with other controls the message is all
    // that happens.
    if (auto *edit = control<QLineEdit>(editId))
        platform::selectForRetyping(*edit);
}

void CPlugInDialog::UseManualNumber(int checkId, int editId)
{
    // ShowManualNumber, ManualNumberFlag and ManualNumber use these ids; before this call both are
    // -1.
    m_manualCheck = checkId;
    m_manualEdit = editId;
    // Each click enables or disables the edit from the box's new state.
    OnClicked(checkId, [this] { EnableItem(m_manualEdit, IsChecked(m_manualCheck)); });
}

void CPlugInDialog::ShowManualNumber(bool manual, const QString &number)
{
    SetChecked(m_manualCheck, manual);
    // Unticked, the edit is emptied so that no stale number shows.
    SetItemText(m_manualEdit, manual ? number : QString());
    EnableItem(m_manualEdit, manual);
}

bool CPlugInDialog::ManualNumberFlag() const
{
    return IsChecked(m_manualCheck);
}

QString CPlugInDialog::ManualNumber() const
{
    return ManualNumberFlag() ? ItemText(m_manualEdit) : QString();
}
