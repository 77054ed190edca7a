#pragma once
// Test support for the simple plug-ins: a host that keeps a project as a
// list of containers and answers host functions 1, 2, 5, 9 and 12 as the
// main program does, and a driver for the plug-ins' modal dialogs.

#include "plugin-interface/testing/fakehosttable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QDialog;
class QWidget;

class ProjectHost : public FakeHostTable
{
public:
    QList<QByteArray> positions;     // the project's containers in order
    QHash<int, QString> numbers;     // host function 9's answers by index; others have none
    bool refuseChanges = false;      // host functions 1 and 2 answer 1
    QStringList calls;               // "add 0 0", "insert 1 2", "replace 3 0", "get 4", "number 2"
    // Called after every change, as the host renumbers and refreshes then.
    std::function<void()> afterChange;

    std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                       std::intptr_t d) override;

private:
    QByteArray m_answer;       // host-owned answer buffers, valid until the next call
    std::u16string m_translation;
};

// Saves the window as <name>.png into the folder VARNEX_SCREENSHOT_DIR names, if any.
void screenshot(QWidget &window, const QString &name);

// Runs `fill` on the next modal dialog once it shows; `fill` ends it
// (accept(), reject() or a click). Call before the code that runs the dialog.
void onNextDialog(const std::function<void(QDialog &)> &fill);
