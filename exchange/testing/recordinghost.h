#pragma once
// A host for the import's position writers: keeps every appended container,
// counts the refreshes, and refuses the appends from the `refuseFrom`-th on
// (0-based; -1 never).

#include "plugin-interface/testing/fakehosttable.h"

#include <QByteArray>
#include <QList>

class RecordingHost : public FakeHostTable
{
public:
    std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                       std::intptr_t d) override;

    QList<QByteArray> added;
    int refreshes = 0;
    int refuseFrom = -1;
    int attempts = 0;
};
