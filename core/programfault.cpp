/*
 * Shows the program fault message with the source file and line filled in. If building or showing
 * it throws, a fixed fallback text is shown, and anything that throws then is swallowed.
 */
#include "core/programfault.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

void ReportProgramFault(QStringView sourceFile, int line)
{
    // Building the message reads the string table and formats text, and either step may throw.
    try {
        platform::showMessage(
            platform::sformat(GetString(varnexexe::IDS_PROGRAM_FAULT), sourceFile, platform::formatInt(line)),
            platform::PromptIcon::Error);
    } catch (...) {
        // The fallback uses a literal, so it needs no string table and no formatting.
        try {
            platform::showMessage(QStringLiteral("Error: try CVarnexExeApp::ErrorMessage"),
                                  platform::PromptIcon::Warning);
        } catch (...) {
        }
    }
}
