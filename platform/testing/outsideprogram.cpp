#include "platform/testing/outsideprogram.h"

#include <QProcessEnvironment>

namespace testing_support {

OutsideProgram::OutsideProgram()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL wins over every LC_* and LANG; LANG too for programs that read only it.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    setProcessEnvironment(environment);
}

int OutsideProgram::execute(const QString &program, const QStringList &arguments)
{
    OutsideProgram process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -2;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace testing_support
