#pragma once
// The "Fenster" menu of a multi-document frame over a QMdiArea: cascading
// the windows, arranging the minimised ones, and the numbered list of the
// open windows that the menu shows below its own items.

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace platform {

// "Ueberlappend": every window that is not minimised is restored and, from
// the back to the front, placed one step (a title bar's height) lower and
// to the right of the one before, all of one size: the area less the steps
// of the windows, but not less than two thirds of the area, and never more
// than the area. A window that would leave the area starts a new run at the
// top, one step further right. The window in front stays active.
void cascadeSubWindows(QMdiArea *area);

// "Symbole anordnen": the minimised windows in a row along the bottom of
// the area, left to right in the order the windows were made; a full row
// goes on in a row above.
void arrangeMinimizedSubWindows(QMdiArea *area);

// Replaces the window list at the end of `menu`: a separator and one item
// per window in the order the windows were made, "&1 <title>" to "&9 <title>",
// then "10 <title>" and so on; the active window's item is checked. Choosing
// an item activates its window, restoring it first when it is minimised.
// Without windows the list and its separator go.
void updateWindowListMenu(QMenu *menu, QMdiArea *area);

// The window an item of the window list stands for; null for other items.
QMdiSubWindow *windowOfListItem(const QAction *item);

}  // namespace platform
