#pragma once
// The report of a program fault (not a user error): text 4028 with the name of
// the reporting source file and a fixed number for the place of failure.

#include <QStringView>

void ReportProgramFault(QStringView sourceFile, int line);
