#pragma once
// How commands show in a main frame: the prompt and the tool tip a command's
// string-table text holds, and the state its menu items and tool buttons take
// from the command maps.

#include "platform/gui/commandmap.h"

#include <QList>
#include <QString>

#include <vector>

class QAction;

namespace platform {

// A command's text is "prompt\ntool tip" (a line feed after the first
// character); without one the whole text serves as both. Tool tips are cut
// to 79 characters.
QString commandPrompt(const QString &text);
QString commandToolTip(const QString &text);

// Every action that carries a command id (and is no pop-up) is enabled,
// disabled and checked as the first map of `chain` that has its id says.
void updateCommandActions(const QList<QAction *> &actions, const std::vector<const CommandMap *> &chain);

}  // namespace platform
