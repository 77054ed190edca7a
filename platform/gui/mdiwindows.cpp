/*
 * Helpers for the window menu of a QMdiArea: they cascade the visible windows that are not
 * minimised into one shared size, pack the minimised ones in rows from the bottom, and rebuild the
 * numbered window list at the end of a menu. Every separator and item the list adds carries a
 * dynamic property, so the next rebuild finds and deletes them. Each item keeps a guarded pointer
 * to its window, and windowOfListItem reads that pointer back. A closed window leaves its item
 * with a null window.
 */
#include "platform/gui/mdiwindows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace platform {

namespace {

// Marks the separator and items that updateWindowListMenu adds, so its next call deletes only
// those.
const char *const kWindowListProperty = "varnexWindowList";

// An item of the window list: it knows its window for as long as the window lives.
class WindowListItem : public QAction
{
public:
    WindowListItem(const QString &text, QMdiSubWindow *window, QObject *parent)
        : QAction(text, parent), m_window(window)
    {
        setProperty(kWindowListProperty, true);
    }
    QMdiSubWindow *window() const { return m_window; }

private:
    // QPointer turns null once the sub-window is destroyed, so window() gives null rather than a
    // dangling pointer.
    QPointer<QMdiSubWindow> m_window;
};

// The height of a sub-window's title bar: the step of the cascade.
int titleBarStep(const QMdiSubWindow *window)
{
    QStyleOptionTitleBar option;
    option.initFrom(window);
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
    const int frame = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    // The minimum of 8 pixels keeps windows apart under a style that reports zero metrics, and
    // keeps the divisions by step in cascadeSubWindows off zero.
    return std::max(titleBar + frame, 8);
}

}  // namespace

void cascadeSubWindows(QMdiArea *area)
{
    if (!area)
        return;
    QMdiSubWindow *active = area->activeSubWindow();
    QList<QMdiSubWindow *> windows;
    // StackingOrder runs from back to front, so the front window is placed last, lowest and
    // furthest right.
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::StackingOrder))
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    if (windows.isEmpty())
        return;

    const QSize domain = area->viewport()->size();
    const int step = titleBarStep(windows.front());
    const int n = int(windows.size());
    // Example: available 900, n 4, step 30 gives 900 - 90 = 810, inside [600, 900]. With n 20 it
    // gives 330, which is raised to 600. The upper bound of at least 1 keeps the bounds ordered
    // for an empty viewport.
    const auto extent = [n, step](int available) {
        return std::clamp(available - (n - 1) * step, available * 2 / 3, std::max(available, 1));
    };
    const QSize size(extent(domain.width()), extent(domain.height()));
    // How many windows one run down and to the right holds inside the area.
    const int perRun = std::max(1, std::min((domain.width() - size.width()) / step, (domain.height() - size.height()) / step) + 1);

    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *window = windows[i];
        // The window is first made normal, so the geometry set below is its normal geometry.
        if (window->isMaximized() || window->isShaded())
            window->showNormal();
        const int run = i / perRun;
        const int k = i % perRun;
        // Example: 4 per run, i = 5 gives run 1, k 1, so x = 60 and y = 30. x is capped so no
        // window passes the right edge.
        const int x = std::min((k + run) * step, std::max(0, domain.width() - size.width()));
        window->setGeometry(QRect(QPoint(x, k * step), size));
    }
    if (active && windows.contains(active))
        area->setActiveSubWindow(active);
}

void arrangeMinimizedSubWindows(QMdiArea *area)
{
    if (!area)
        return;
    const QSize domain = area->viewport()->size();
    int x = 0;
    int bottom = domain.height();
    int rowHeight = 0;
    // The x > 0 test below lets a window wider than the area take a row of its own instead of
    // starting an empty row.
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > domain.width()) {
            // The next row sits above the finished one by that row's tallest window. Example: in a
            // 300-wide area, two 160-wide icons take two rows.
            bottom -= rowHeight;
            x = 0;
            rowHeight = 0;
        }
        window->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

void updateWindowListMenu(QMenu *menu, QMdiArea *area)
{
    if (!menu)
        return;
    // actions() returns a copy, so deleting items during the loop does not disturb it; a deleted
    // action leaves the menu.
    for (QAction *a : menu->actions())
        if (a->property(kWindowListProperty).toBool())
            delete a;
    // A null area only removes the old list.
    if (!area)
        return;
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    QAction *separator = menu->addSeparator();
    separator->setProperty(kWindowListProperty, true);
    QMdiSubWindow *active = area->activeSubWindow();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows[i];
        QString title = window->windowTitle();
        // Doubled ampersands show as a literal "&" instead of marking a shortcut letter.
        title.replace(u'&', QStringLiteral("&&"));
        // Only the first nine items get a shortcut digit; the tenth window reads "10 <title>".
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        auto *item = new WindowListItem(number + u' ' + title, window, menu);
        // Only the active window's item shows a mark, a check mark.
        item->setCheckable(window == active);
        item->setChecked(window == active);
        // The handler does nothing once the area or the chosen window is gone; it lives as long as
        // the menu.
        QPointer<QMdiArea> owner(area);
        QObject::connect(item, &QAction::triggered, menu, [owner, item] {
            QMdiSubWindow *chosen = item->window();
            if (!owner || !chosen)
                return;
            if (chosen->isMinimized())
                chosen->showNormal();
            owner->setActiveSubWindow(chosen);
        });
        menu->addAction(item);
    }
}

// dynamic_cast yields null for any other action, the list's separator included.
QMdiSubWindow *windowOfListItem(const QAction *item)
{
    const auto *listItem = dynamic_cast<const WindowListItem *>(item);
    return listItem ? listItem->window() : nullptr;
}

}  // namespace platform
