/*
 * Runs outside programs for the tests and gathers their exit code and output into a ToolRun.
 * runPythonTool runs a script from exchange/tests/tools with a fixed interpreter path and a
 * 120-second limit, and pythonAvailable lets tests skip when that interpreter is missing.
 */
#include "exchange/testing/outsidetools.h"

#include "platform/testing/outsideprogram.h"
#include "platform/testing/testfiles.h"

#include <QFileInfo>
#include <QProcess>

namespace {
const QString Python = QStringLiteral("/usr/bin/python3");
}

ToolRun runProgram(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ToolRun run;
    testing_support::OutsideProgram process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return run;
    run.started = true;
    // On timeout the process is killed and reaped; started stays true, but exitCode stays -1 and
    // there is no output.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

bool pythonAvailable()
{
    return QFileInfo(Python).isExecutable();
}

ToolRun runPythonTool(const QString &script, const QStringList &arguments)
{
    return runProgram(Python, QStringList{testing_support::sourcePath("exchange/tests/tools/" + script)} + arguments,
                      120000);
}
