#pragma once
// A host function table for plug-in tests: its CallFunction hands every host
// command (owner 0, sub id 0) to the fake's Call. Calls with another owner or
// sub id answer -1 and registrations are refused, as a host without such
// entries would.
//
// The table's functions are plain C functions and find the fake through a
// global: one fake may be alive at a time.

#include "plugin-interface/plugininterface.h"

#include <QByteArray>

#include <cstdint>

class FakeHostTable
{
public:
    FakeHostTable();
    virtual ~FakeHostTable();
    FakeHostTable(const FakeHostTable &) = delete;
    FakeHostTable &operator=(const FakeHostTable &) = delete;

    // What a plug-in receives in "LoadPlugIn"; valid while the fake lives.
    const HostFunctionTable *Table() const;

    // The host function's answer; -1 for a command the fake does not have.
    virtual std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                               std::intptr_t d) = 0;

    // Answers a block as host functions 4, 5 and 9 do: its address into the
    // address variable and its size into the size variable whose addresses
    // the plug-in handed in. The bytes must outlive the plug-in's copy.
    static void AnswerBlock(std::intptr_t addressVariable, std::intptr_t sizeVariable, const QByteArray &bytes);
};
