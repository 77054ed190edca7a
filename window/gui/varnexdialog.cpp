#include "window/gui/varnexdialog.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "window/gui/dialogtexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>

CVarnexDialog::CVarnexDialog(const DialogEnvironment &env, int templateId, const QString &dialogKey, QWidget *parent)
    : platform::TemplateDialog(env.Resources, templateId, parent), m_env(env), m_dialogKey(dialogKey)
{
    platform::attachColors(this, env.Scheme);
}

void CVarnexDialog::showEvent(QShowEvent *event)
{
    // The window system's own show events (a restored window) are no new run.
    if (!event->spontaneous()) {
        // A translated text is not translated again when the dialog runs once more.
        if (!m_translated && m_env.Translate) {
            platform::TranslateDialog(this, m_dialogKey, m_env.Translate);
            m_translated = true;
        }
        OnInitDialog();
    }
    platform::TemplateDialog::showEvent(event);
}

void CVarnexDialog::accept()
{
    if (OnOK())
        platform::TemplateDialog::accept();
}

void CVarnexDialog::reject()
{
    OnCancel();
    platform::TemplateDialog::reject();
}

QString CVarnexDialog::Text(QStringView german) const
{
    if (!m_env.Translate)
        return german.toString();
    const QString translated = m_env.Translate(german.toString(), QStringLiteral("String"));
    return translated.isEmpty() ? german.toString() : translated;
}

void CVarnexDialog::Message(const QString &text) const
{
    platform::showMessage(text, platform::PromptIcon::Warning);
}

void CVarnexDialog::OnButton(int id, std::function<void()> handler)
{
    if (auto *button = control<QAbstractButton>(id))
        connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

QString CVarnexDialog::ItemText(int id) const
{
    QWidget *w = control(id);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return edit->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QString();
}

void CVarnexDialog::SetItemText(int id, const QString &text)
{
    QWidget *w = control(id);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
        edit->setPlainText(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
    }
}

std::optional<double> CVarnexDialog::ReadNumber(int editId)
{
    const QString text = ItemText(editId);
    double number = 0;
    if (platform::parseDoubleExact(text, &number))
        return number;
    RefuseEdit(editId, platform::sformat(Text(DialogTexts::NotANumber), text.trimmed()));
    return std::nullopt;
}

void CVarnexDialog::RefuseEdit(int editId, const QString &message)
{
    Message(message);
    if (auto *edit = control<QLineEdit>(editId)) {
        edit->setFocus();
        edit->selectAll();
    }
}
