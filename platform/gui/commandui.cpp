/*
 * Splits a command's string into its prompt and tool tip, refreshes action states from the command
 * maps, and builds a frame's menu bar and shortcuts from module resources. Each connection uses
 * the frame as its context, so it ends when the frame is destroyed. The callbacks are copied into
 * the lambdas because the references passed in do not outlive the call.
 */
#include "platform/gui/commandui.h"

#include "platform/gui/templatemenu.h"
#include "platform/resourcemodule.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace platform {

QString commandPrompt(const QString &text)
{
    const qsizetype lineFeed = text.indexOf(u'\n');
    // A line feed at index 0 does not count, so "\nOpen" stays whole. "Open a file\nOpen" gives
    // the prompt "Open a file" and the tip "Open".
    return lineFeed > 0 ? text.left(lineFeed) : text;
}

QString commandToolTip(const QString &text)
{
    constexpr qsizetype kMaxToolTip = 79;
    const qsizetype lineFeed = text.indexOf(u'\n');
    return (lineFeed > 0 ? text.mid(lineFeed + 1) : text).left(kMaxToolTip);
}

void updateCommandActions(const QList<QAction *> &actions, const std::vector<const CommandMap *> &chain)
{
    for (QAction *a : actions) {
        const int id = commandId(a);
        // Id 0 and pop-up menus are left alone. An action whose updater sets no check keeps its
        // checkable state unchanged.
        if (!id || a->menu())
            continue;
        const CmdUI ui = routeCommandState(chain, id);
        a->setEnabled(ui.enabled);
        if (ui.checked) {
            a->setCheckable(true);
            a->setChecked(*ui.checked);
        }
    }
}

QMenuBar *loadFrameMenu(QWidget *frame, const ResourceModule &module, int id,
                        const std::function<QString(int)> &prompt, const std::function<void(int)> &run,
                        const std::function<void(QMenu *)> &aboutToShow)
{
    const MenuTemplate *menu = module.menu(id);
    if (!menu)
        return nullptr;
    auto *bar = new QMenuBar(frame);
    bar->hide();
    fillMenu(bar, menu->items);
    // Breadth-first walk: each pop-up appends its actions, so items at every nesting level are
    // reached.
    QList<QAction *> pending = bar->actions();
    while (!pending.isEmpty()) {
        QAction *a = pending.takeFirst();
        if (QMenu *sub = a->menu()) {
            pending.append(sub->actions());
            QObject::connect(sub, &QMenu::aboutToShow, frame, [aboutToShow, sub] { aboutToShow(sub); });
            continue;
        }
        if (const int command = commandId(a)) {
            a->setStatusTip(prompt(command));
            QObject::connect(a, &QAction::triggered, frame, [run, a] { run(commandId(a)); });
        }
    }
    return bar;
}

void loadAccelerators(QWidget *frame, const ResourceModule &module, int id, const std::function<void(int)> &run)
{
    const AcceleratorTable *table = module.accelerators(id);
    if (!table)
        return;
    for (const AcceleratorEntry &entry : table->entries) {
        auto *shortcut = new QShortcut(QKeySequence(entry.keys), frame);
        const int command = entry.command;
        QObject::connect(shortcut, &QShortcut::activated, frame, [run, command] { run(command); });
    }
}

}  // namespace platform
