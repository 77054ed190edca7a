#pragma once
// Translation of windows and menus through a lookup the application supplies
// (normally its translation table: text and section in, translation out; the
// source text itself when the table has none).
//
// Dialogs: the caption and the text of every control at every depth are
// looked up in the dialog's section; edit controls (they hold the user's
// data) and controls without text are skipped, and an empty translation
// leaves the text as it was. Texts are labels, button and group box titles.
//
// Menus: every item's text is looked up in section "Menu" with its tab
// written as backslash and "t", so "&Neu\tStrg+N" is found under
// "&Neu\\tStrg+N"; the translation's "\\t" becomes the tab again. An empty
// translation empties the item. Items keep their command id and sub-menu.

#include <QString>

#include <functional>

class QWidget;

namespace platform {

using TranslateFunction = std::function<QString(const QString &text, const QString &section)>;

void TranslateDialog(QWidget *window, const QString &section, const TranslateFunction &translate);
void TranslateChildWindows(QWidget *window, const QString &section, const TranslateFunction &translate);
// The step for one control.
void TranslateWindowProc(QWidget *child, const QString &section, const TranslateFunction &translate);

// `menu` is a QMenuBar or a QMenu; positions count separators too.
void TranslateMenuItem(QWidget *menu, int position, const TranslateFunction &translate);
// Every item of the menu and, recursively, of its sub-menus.
void TranslateMenu(QWidget *menu, const TranslateFunction &translate);

}  // namespace platform
