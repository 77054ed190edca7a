/*
 * Lets dialogs and template pages reach controls by id and read typed numbers. Each field reader
 * parses the control's whole text. It returns the value when it fits; otherwise it shows a
 * warning, moves the focus to the field and returns no value, so the caller can stop. Pages build
 * their controls from a template and size themselves in that template's dialog units.
 */
#include "designer/gui/formwerkdialog.h"

#include "platform/gui/templatedialog.h"
#include "designer/designertext.h"
#include "designer/gui/formwerkresources.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

void ControlAccess::OnButton(int id, std::function<void()> handler) const
{
    // A missing id, or a control that is not a button, connects nothing. Passing m_host as context
    // ends the connection when the host is destroyed.
    if (auto *button = qobject_cast<QAbstractButton *>(platform::findControl(m_host, id)))
        QObject::connect(button, &QAbstractButton::clicked, m_host, [handler = std::move(handler)] { handler(); });
}

QString ControlAccess::ItemText(int id) const
{
    return platform::controlText(m_host, id);
}

void ControlAccess::SetItemText(int id, const QString &text) const
{
    platform::setControlText(m_host, id, text);
}

std::optional<int> ControlAccess::UnsignedField(int id, int min, int max) const
{
    std::int64_t value = 0;
    // A negative max means no upper bound, so the check uses INT_MAX.
    const int upper = max < 0 ? std::numeric_limits<int>::max() : max;
    const QString text = ItemText(id);
    // The 64-bit value is checked against the bounds before it is narrowed, so "3000000000" fails
    // instead of wrapping. A leading minus is refused even for "-0".
    if (platform::parseIntExact(text, &value) && !text.trimmed().startsWith(u'-') && value >= min && value <= upper)
        return int(value);
    QString message = DesignerText(u"Please enter a positive integer.");
    // With min 1 and max 10, the text "12" gives "Please enter an integer between 1 and 10."
    if (max >= 0) {
        message = DesignerText(u"Please enter an integer between %1 and %2.");
        message.replace(QStringLiteral("%1"), platform::formatInt(min));
        message.replace(QStringLiteral("%2"), platform::formatInt(max));
    }
    platform::showMessage(message, platform::PromptIcon::Warning);
    if (QWidget *w = platform::findControl(m_host, id))
        w->setFocus();
    return std::nullopt;
}

std::optional<double> ControlAccess::NumberField(int id) const
{
    double value = 0;
    if (platform::parseDoubleExact(ItemText(id), &value))
        return value;
    platform::showMessage(DesignerText(u"Please enter a number."), platform::PromptIcon::Warning);
    if (QWidget *w = platform::findControl(m_host, id))
        w->setFocus();
    return std::nullopt;
}

CFormwerkDialog::CFormwerkDialog(int templateId, QWidget *parent)
    : platform::TemplateDialog(FormwerkResources(), templateId, parent), ControlAccess(this)
{
}

CFormwerkPage::CFormwerkPage(int templateId, QWidget *parent) : QWidget(parent), ControlAccess(this)
{
    // An unknown template id leaves the page without controls and at its default size.
    if (const platform::DialogTemplate *t = FormwerkResources().dialog(templateId)) {
        // The font is set first because the size below converts dialog units with font().
        setFont(platform::dialogFont(*t));
        platform::createTemplateControls(this, *t, &FormwerkResources());
        setFixedSize(platform::DialogUnits(font()).toPixels(0, 0, t->cx, t->cy).size());
    }
}
