#pragma once
// A host for the import's position writers: keeps every appended container,
// counts the refreshes, and refuses the appends whose number (0-based, in
// the order they were asked for) is in `refused`.

#include "plugin-interface/testing/fakehosttable.h"

#include <QByteArray>
#include <QList>
#include <QSet>

class RecordingHost : public FakeHostTable
{
public:
    std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                       std::intptr_t d) override;

    QList<QByteArray> added;
    int refreshes = 0;
    QSet<int> refused;
    int attempts = 0;
};
