/*
 * Translates a dialog's caption and its controls' texts, and menu items one at a time, through a
 * lookup the caller supplies. TranslateDialog handles the caption and hands every descendant
 * widget to TranslateWindowProc by way of TranslateChildWindows; TranslateMenu walks a menu's
 * actions and recurses into sub-menus, passing each position to TranslateMenuItem. Controls only
 * ever take a non-empty translation, whereas a menu item takes whatever the lookup returns.
 */
#include "platform/gui/windowtranslation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {

// Spin boxes count as edits too, so their value text is never sent for translation.
bool isEdit(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The text a control shows as its window text; null when it has none.
bool windowText(const QWidget *w, QString *text)
{
    // Checked as label, button, group box; any other widget yields false and is left alone,
    // matching the three cases of setWindowText.
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        *text = l->text();
        return true;
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        *text = b->text();
        return true;
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        *text = g->title();
        return true;
    }
    return false;
}

void setWindowText(QWidget *w, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
}

}  // namespace

void TranslateWindowProc(QWidget *child, const QString &section, const TranslateFunction &translate)
{
    QString text;
    // The edit test runs before the text is read, so an edit's content never reaches the lookup;
    // empty texts are not asked either.
    if (!child || isEdit(child) || !windowText(child, &text) || text.isEmpty())
        return;
    const QString translated = translate(text, section);
    // An empty result keeps the source text, so a table row without a translation does no harm to
    // controls.
    if (!translated.isEmpty())
        setWindowText(child, translated);
}

void TranslateChildWindows(QWidget *window, const QString &section, const TranslateFunction &translate)
{
    if (!window)
        return;
    for (QWidget *child : window->findChildren<QWidget *>())
        TranslateWindowProc(child, section, translate);
}

void TranslateDialog(QWidget *window, const QString &section, const TranslateFunction &translate)
{
    if (!window)
        return;
    // Unlike a control's text, the caption is looked up even when it is empty.
    const QString caption = translate(window->windowTitle(), section);
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    TranslateChildWindows(window, section, translate);
}

void TranslateMenuItem(QWidget *menu, int position, const TranslateFunction &translate)
{
    if (!menu)
        return;
    const QList<QAction *> actions = menu->actions();
    if (position < 0 || position >= actions.size())
        return;
    QAction *item = actions[position];
    // Separators have empty text and end here without a lookup, though they still take up a
    // position.
    if (item->text().isEmpty())
        return;
    QString key = item->text();
    // Example: New, tab, Ctrl+N is asked as New, backslash, t, Ctrl+N, the form in which table
    // texts store the tab.
    key.replace(u'\t', QStringLiteral("\\t"));
    QString translated = translate(key, QStringLiteral("Menu"));
    translated.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    // A pop-up's item is its menu's action: its title follows the text.
    if (QMenu *sub = item->menu(); sub && sub->menuAction() == item)
        sub->setTitle(translated);
    else
        item->setText(translated);
}

void TranslateMenu(QWidget *menu, const TranslateFunction &translate)
{
    if (!menu)
        return;
    // The list is taken once; a sub-menu is translated right after its own item.
    const QList<QAction *> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        TranslateMenuItem(menu, i, translate);
        if (actions[i]->menu())
            TranslateMenu(actions[i]->menu(), translate);
    }
}

}  // namespace platform
