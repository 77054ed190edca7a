#pragma once
// Test support for the simple plug-ins: a host that keeps a project as a
// list of containers and answers host functions 1, 2, 5, 9 and 12 as the
// main program does, and screenshots of the plug-ins' dialogs.

#include "platform/gui/testing/modaldialogs.h"
#include "plugin-interface/testing/fakehosttable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

using testing_support::onNextDialog;

class ProjectHost : public FakeHostTable
{
public:
    QList<QByteArray> positions;     // the project's containers in order
    QHash<int, QString> numbers;     // host function 9's answers by index; others have none
    bool refuseChanges = false;      // host functions 1 and 2 answer 1
    QHash<QString, QString> translations;  // host function 12 by "section|text"; others answer the text
    QStringList calls;               // "add 7", "insert 2", "replace 3 0", "get 4", "number 2"

    std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                       std::intptr_t d) override;

private:
    QByteArray m_answer;       // host-owned answer buffers, valid until the next call
    std::u16string m_translation;
};

// Saves the window as <name>.png into the folder VARNEX_SCREENSHOT_DIR names, if any.
void screenshot(QWidget &window, const QString &name);

