/*
 * Gives the dialog base its shared behaviour. OK closes only when the subclass's OnOK agrees,
 * while Cancel always runs OnCancel and then closes. Small helpers translate texts, show warnings,
 * connect buttons and read numbers from edits; ReadNumber uses RefuseEdit so that a bad number
 * leaves one warning and the edit ready for retyping.
 */
#include "window/gui/varnexdialog.h"

#include "platform/gui/templatedialog.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "window/gui/dialogtexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CVarnexDialog::CVarnexDialog(const DialogEnvironment &env, int templateId, const QString &dialogKey, QWidget *parent)
    : platform::KeyedDialog(env.Resources, templateId, dialogKey, env.Translate, parent), m_env(env)
{
    platform::attachColors(this, env.Scheme);
}

void CVarnexDialog::accept()
{
    // When OnOK answers false the dialog stays open, so the subclass must show its own reason.
    if (OnOK())
        platform::KeyedDialog::accept();
}

void CVarnexDialog::reject()
{
    OnCancel();
    platform::KeyedDialog::reject();
}

QString CVarnexDialog::Text(QStringView german) const
{
    // Without a translator, or when the translation comes back empty, the German text is used as
    // it is.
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
    // The handler moves into the lambda, and the dialog is the connection's context, so the
    // connection ends with the dialog.
    if (auto *button = control<QAbstractButton>(id))
        connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

QString CVarnexDialog::ItemText(int id) const
{
    return platform::controlText(this, id);
}

void CVarnexDialog::SetItemText(int id, const QString &text)
{
    platform::setControlText(this, id, text);
}

std::optional<double> CVarnexDialog::ReadNumber(int editId)
{
    const QString text = ItemText(editId);
    double number = 0;
    if (platform::parseDoubleExact(text, &number))
        return number;
    // The refusal quotes the trimmed text, so " 1,3 " is shown as '1,3'.
    RefuseEdit(editId, platform::sformat(Text(DialogTexts::NotANumber), text.trimmed()));
    return std::nullopt;
}

void CVarnexDialog::RefuseEdit(int editId, const QString &message)
{
    Message(message);
    // An id that names no line edit still gets the message, but no control takes the focus.
    if (auto *edit = control<QLineEdit>(editId))
        platform::selectForRetyping(*edit);
}
