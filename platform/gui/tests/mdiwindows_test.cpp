// The "Fenster" menu over a QMdiArea: cascading, arranging the minimised
// windows, and the numbered window list.
#include "platform/gui/mdiwindows.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh 800 x 600 area that is shown, so sub-window geometry and the viewport
// rectangle hold real values; the menu starts empty.
class MdiWindows : public ::testing::Test
{
protected:
    MdiWindows()
    {
        area.resize(800, 600);
        area.show();
    }
    // Each added window gets a plain widget and a 200 x 100 size, and is made active, so the last
    // one added sits at the front of the stacking order.
    QMdiSubWindow *add(const QString &title)
    {
        auto *window = area.addSubWindow(new QWidget);
        window->setWindowTitle(title);
        window->resize(200, 100);
        window->show();
        area.setActiveSubWindow(window);
        return window;
    }
    // Collects only the menu entries that windowOfListItem maps to a window, skipping the
    // separator and fixed entries. It appends "*" to the checked one, so a whole menu compares as
    // one list.
    QStringList listed()
    {
        QStringList items;
        for (QAction *a : menu.actions())
            if (platform::windowOfListItem(a))
                items << a->text() + (a->isChecked() ? "*" : "");
        return items;
    }

    QMdiArea area;
    QMenu menu;
};

TEST_F(MdiWindows, CascadeStepsDownFromBackToFrontAtOneUsableSize)
{
    QMdiSubWindow *a = add("A");
    QMdiSubWindow *b = add("B");
    QMdiSubWindow *c = add("C");
    // B is maximised and active, so the cascade has to undo the maximised state and still keep B
    // in front.
    b->showMaximized();
    area.setActiveSubWindow(b);
    platform::cascadeSubWindows(&area);
    const QRect domain = area.viewport()->rect();
    const QList<QMdiSubWindow *> stack = area.subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.back(), b);  // the active window stays in front
    EXPECT_EQ(area.activeSubWindow(), b);
    // stack[0] is the back window; the step is read from the result rather than fixed.
    const int step = stack[1]->x() - stack[0]->x();
    EXPECT_GT(step, 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(stack[i]->isMaximized());
        // With three windows and step s, every window ends where the front one, at (2s, 2s), ends.
        // For s = 20, each window is the viewport less 40 pixels each way.
        EXPECT_EQ(stack[i]->pos(), QPoint(i * step, i * step));
        EXPECT_EQ(stack[i]->size(), domain.size() - QSize(2 * step, 2 * step));
    }
    // Minimised windows stay where they are.
    c->showMinimized();
    const QPoint icon = c->pos();
    platform::cascadeSubWindows(&area);
    EXPECT_EQ(c->pos(), icon);
    EXPECT_TRUE(c->isMinimized());
    // Only A and B are cascaded now, so A is the viewport less one step.
    EXPECT_EQ(a->size(), domain.size() - QSize(step, step));
}

TEST_F(MdiWindows, ManyWindowsCascadeInRunsInsideTheArea)
{
    // Thirty windows stepped in one diagonal run would leave the area or shrink. Passing means the
    // cascade restarts in runs and keeps each window at least two thirds of the viewport.
    for (int i = 0; i < 30; ++i)
        add(QString::number(i));
    platform::cascadeSubWindows(&area);
    const QRect domain = area.viewport()->rect();
    for (QMdiSubWindow *w : area.subWindowList()) {
        EXPECT_TRUE(domain.contains(w->geometry())) << w->windowTitle().toStdString();
        EXPECT_GE(w->width(), domain.width() * 2 / 3);
        EXPECT_GE(w->height(), domain.height() * 2 / 3);
    }
}

TEST_F(MdiWindows, ArrangeLinesTheMinimisedWindowsUpFromTheBottomLeft)
{
    QList<QMdiSubWindow *> windows;
    for (int i = 0; i < 12; ++i) {
        windows << add(QString::number(i));
        windows.back()->showMinimized();
        // Every icon is first moved to one spot, so only the arranging can bring them to their
        // slots.
        windows.back()->move(300, 100);
    }
    QMdiSubWindow *open = add("offen");
    platform::arrangeMinimizedSubWindows(&area);
    const QRect domain = area.viewport()->rect();
    const QSize icon = windows[0]->size();
    const int perRow = domain.width() / icon.width();
    // With between two and eleven per row, the twelve icons fill more than one row and more than
    // one column.
    ASSERT_GT(perRow, 1);
    ASSERT_LT(perRow, 12);
    // Icon i goes to column i % perRow of row i / perRow, counted up from the bottom. With five
    // per row, icon 7 lands in column 2 of the second row, its top at the viewport height less two
    // icon heights.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(windows[i]->geometry().topLeft(),
                  QPoint((i % perRow) * icon.width(), domain.height() - (i / perRow + 1) * icon.height()))
            << i;
    // The window that is not minimised keeps its size.
    EXPECT_EQ(open->size(), QSize(200, 100));
}

TEST_F(MdiWindows, TheListNumbersTheWindowsAndChecksTheActiveOne)
{
    menu.addAction("Ueberlappend");
    platform::updateWindowListMenu(&menu, &area);
    // The fixed entry stays alone.
    EXPECT_EQ(menu.actions().size(), 1);  // no windows: no list, no separator

    QList<QMdiSubWindow *> windows;
    for (int i = 1; i <= 11; ++i)
        windows << add(i == 2 ? "Muster & Sohn" : QStringLiteral("P%1").arg(i));
    area.setActiveSubWindow(windows[2]);
    platform::updateWindowListMenu(&menu, &area);
    // Only the first nine entries get a "&" mnemonic. A "&" in a title is doubled so it shows as
    // text, and the active window is checked.
    EXPECT_EQ(listed(), (QStringList{"&1 P1", "&2 Muster && Sohn", "&3 P3*", "&4 P4", "&5 P5", "&6 P6", "&7 P7", "&8 P8",
                                     "&9 P9", "10 P10", "11 P11"}));
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    // Entries of inactive windows are not checkable at all.
    EXPECT_FALSE(menu.actions()[2]->isCheckable());

    // Again: the old list goes.
    windows[0]->showMinimized();
    platform::updateWindowListMenu(&menu, &area);
    // One fixed entry, the separator and eleven window entries make 13: the earlier list is
    // replaced, not added to.
    EXPECT_EQ(menu.actions().size(), 13);
    QAction *first = menu.actions()[2];
    EXPECT_EQ(platform::windowOfListItem(first), windows[0]);
    // Triggering an entry restores a minimised window and makes it active.
    first->trigger();
    EXPECT_EQ(area.activeSubWindow(), windows[0]);
    EXPECT_FALSE(windows[0]->isMinimized());

    // A window that went before the menu was made again does nothing.
    QAction *last = menu.actions().back();
    delete windows.takeLast();
    // Once its window is deleted, the entry no longer maps to any window.
    EXPECT_EQ(platform::windowOfListItem(last), nullptr);
    last->trigger();
    EXPECT_EQ(area.activeSubWindow(), windows[0]);
}

}  // namespace
