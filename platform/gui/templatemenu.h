#pragma once
// Menus from menu templates: commands become actions that carry their command
// id, pop-ups become sub-menus, separators separators; "grayed" items are
// disabled and "checked" ones checked. Item texts stay as the template has
// them, "&" mnemonics and the tab before a shortcut text included ("&Neu\tStrg+N"),
// so translation finds them under that text.

#include "platform/resourcescript.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace platform {

// Creates a sub-menu for a pop-up item; the default makes a plain QMenu.
using SubMenuFactory = std::function<QMenu *(QWidget *parent)>;

// Appends the items to `menu`, a QMenuBar or a QMenu (sub-menus are owned by it).
void fillMenu(QWidget *menu, const std::vector<MenuItemTemplate> &items, const SubMenuFactory &newSubMenu = {});

// The command id an action carries; 0 for separators, pop-ups and foreign actions.
int commandId(const QAction *action);
// The first action with the command id in `menu` or its sub-menus; null when none.
QAction *findCommand(const QWidget *menu, int id);

}  // namespace platform
