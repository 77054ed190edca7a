#include "platform/gui/commandui.h"

#include "platform/gui/templatemenu.h"

#include <QAction>

namespace platform {

QString commandPrompt(const QString &text)
{
    const qsizetype lineFeed = text.indexOf(u'\n');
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

}  // namespace platform
