/*
 * Counts each RefreshPositions and returns 0 only when a is zero. AddPosition with a and b zero
 * copies d bytes from address c, unless that attempt is refused, which returns 1. Anything else
 * gets -1.
 */
#include "exchange/testing/recordinghost.h"

std::intptr_t RecordingHost::Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::intptr_t d)
{
    if (command == HostCommand::RefreshPositions) {
        ++refreshes;
        return a == 0 ? 0 : 1;
    }
    if (command != HostCommand::AddPosition || a != 0 || b != 0)
        return -1;
    if (refused.contains(attempts++))
        return 1;
    added.append(QByteArray(reinterpret_cast<const char *>(c), qsizetype(d)));
    return 0;
}
