/*
 * Turns menu item templates into QActions on a QMenuBar or QMenu, tagging each command action with
 * its id in a dynamic property. commandId and findCommand use that property later to map actions
 * and command ids both ways. fillMenu recurses into pop-ups, filling each sub-menu before adding
 * its menu action.
 */
#include "platform/gui/templatemenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

namespace {

const char kCommandProperty[] = "varnexCommandId";

// Takes a QWidget, so fillMenu serves menu bars and menus alike through QWidget::addAction.
void addAction(QWidget *menu, QAction *action)
{
    menu->addAction(action);
}

}  // namespace

void fillMenu(QWidget *menu, const std::vector<MenuItemTemplate> &items, const SubMenuFactory &newSubMenu)
{
    for (const MenuItemTemplate &item : items) {
        switch (item.kind) {
        case MenuItemTemplate::Separator: {
            auto *sep = new QAction(menu);
            sep->setSeparator(true);
            addAction(menu, sep);
            break;
        }
        case MenuItemTemplate::Command: {
            auto *a = new QAction(item.text, menu);
            a->setProperty(kCommandProperty, item.id);
            a->setEnabled(!(item.style & StyleGrayed));
            if (item.style & StyleChecked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            addAction(menu, a);
            break;
        }
        case MenuItemTemplate::Popup: {
            // A factory from the caller lets sub-menus be a derived QMenu type, and it is passed
            // down to nested pop-ups; without one, each sub-menu is a plain QMenu parented to the
            // menu.
            QMenu *sub = newSubMenu ? newSubMenu(menu) : new QMenu(menu);
            sub->setTitle(item.text);
            fillMenu(sub, item.items, newSubMenu);
            QAction *a = sub->menuAction();
            a->setEnabled(!(item.style & StyleGrayed));
            addAction(menu, a);
            break;
        }
        }
    }
}

int commandId(const QAction *action)
{
    // A null action, or one without the property, gives 0, because an invalid QVariant converts to
    // 0.
    return action ? action->property(kCommandProperty).toInt() : 0;
}

// Searches depth first in menu order, checking each action before its sub-menu, so a match inside
// an earlier sub-menu wins over a later top-level one; a.menu() is null for plain actions, which
// ends that branch.
QAction *findCommand(const QWidget *menu, int id)
{
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions()) {
        if (commandId(a) == id)
            return a;
        if (QAction *inner = findCommand(a->menu(), id))
            return inner;
    }
    return nullptr;
}

}  // namespace platform
