#pragma once
// The report of a program fault (not a user error): IDS_PROGRAM_FAULT with the name of
// the reporting source file and the line number in decimal, with the stop
// icon. When the message cannot be built or shown, "Error: try
// CVarnexExeApp::ErrorMessage" is shown instead; nothing propagates.

#include <QStringView>

void ReportProgramFault(QStringView sourceFile, int line);
