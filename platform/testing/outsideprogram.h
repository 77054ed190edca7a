#pragma once
// An outside program a test starts to read back what we wrote (LibreOffice,
// poppler's tools, python3, nm, Xvfb): it runs in the C.UTF-8 locale,
// whatever the user's locale, so that the numbers and texts it prints do not
// change with the desktop's language. The program under test keeps the user's
// locale; only the reference is pinned.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

class OutsideProgram : public QProcess
{
public:
    OutsideProgram();

    // QProcess::execute in the pinned locale: the exit code, -2 when the
    // program did not start, -1 when it crashed.
    static int execute(const QString &program, const QStringList &arguments);
};

}  // namespace testing_support
