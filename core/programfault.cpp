#include "core/programfault.h"

#include "core/stringtable.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

void ReportProgramFault(QStringView sourceFile, int line)
{
    platform::showMessage(platform::sformat(GetString(4028), sourceFile, platform::formatInt(line)),
                          platform::PromptIcon::Error);
}
