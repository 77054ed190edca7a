/*
 * Routes the plain C entry points of one static HostFunctionTable to whichever FakeHostTable is
 * alive, through the g_fake global that the constructor sets and the destructor clears.
 */
#include "plugin-interface/testing/fakehosttable.h"

#include <gtest/gtest.h>

namespace {

FakeHostTable *g_fake = nullptr;

std::intptr_t refuseRegistration(std::intptr_t, std::intptr_t, std::intptr_t, PlugInFunction)
{
    return 1;
}

std::intptr_t callFake(std::intptr_t owner, std::intptr_t sub, std::intptr_t function, std::intptr_t a,
                       std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    // Only owner 0 with sub id 0 reaches the fake; other calls, or calls with no fake alive,
    // answer -1.
    if (owner != 0 || sub != 0 || !g_fake)
        return -1;
    return g_fake->Call(HostCommand(function), a, b, c, d);
}

const HostFunctionTable kTable = {refuseRegistration, callFake};

}  // namespace

FakeHostTable::FakeHostTable()
{
    EXPECT_EQ(g_fake, nullptr) << "a second fake host table while one is alive";
    g_fake = this;
}

FakeHostTable::~FakeHostTable()
{
    // Clears the global only when it still points at this fake.
    if (g_fake == this)
        g_fake = nullptr;
}

const HostFunctionTable *FakeHostTable::Table() const
{
    return &kTable;
}

// Writes through the two addresses the plug-in handed in as b and c.
void FakeHostTable::AnswerBlock(std::intptr_t addressVariable, std::intptr_t sizeVariable, const QByteArray &bytes)
{
    *reinterpret_cast<std::intptr_t *>(addressVariable) = std::intptr_t(bytes.constData());
    *reinterpret_cast<PlugInSize *>(sizeVariable) = PlugInSize(bytes.size());
}
