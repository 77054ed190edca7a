#pragma once
// How commands show in a main frame: the prompt and the tool tip a command's
// string-table text holds, and the state its menu items and tool buttons take
// from the command maps.

#include "platform/gui/commandmap.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

class ResourceModule;

// A command's text is "prompt\ntool tip" (a line feed after the first
// character); without one the whole text serves as both. Tool tips are cut
// to 79 characters.
QString commandPrompt(const QString &text);
QString commandToolTip(const QString &text);

// Every action that carries a command id (and is no pop-up) is enabled,
// disabled and checked as the first map of `chain` that has its id says.
void updateCommandActions(const QList<QAction *> &actions, const std::vector<const CommandMap *> &chain);

// Menu `id` of the module in a hidden menu bar owned by `frame`, whose items
// a frame shows in its own bar: each command's status tip is `prompt` of its
// id, choosing it calls `run`, and `aboutToShow` runs before a pop-up opens.
// Null when the module has no such menu.
QMenuBar *loadFrameMenu(QWidget *frame, const ResourceModule &module, int id,
                        const std::function<QString(int)> &prompt, const std::function<void(int)> &run,
                        const std::function<void(QMenu *)> &aboutToShow);
// The module's accelerator table `id` as shortcuts of `frame` that call `run`.
void loadAccelerators(QWidget *frame, const ResourceModule &module, int id, const std::function<void(int)> &run);

}  // namespace platform
