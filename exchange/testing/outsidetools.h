#pragma once
// Runs the outside readers the tests check our files with.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ToolRun
{
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Debian's /usr/bin/python3 on a script of exchange/tests/tools.
ToolRun runPythonTool(const QString &script, const QStringList &arguments);
bool pythonAvailable();
ToolRun runProgram(const QString &program, const QStringList &arguments, int timeoutMs);
