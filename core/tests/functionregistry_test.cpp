/*
 * Tests the process-wide function registry through its host function table. Entries are keyed by
 * owner id, sub id and function id, and a call passes four words to the callback. The fixture
 * clears the singleton registry before and after each test, because every test shares it. The
 * tests cover duplicate and null registrations, unknown keys, exceptions inside a callback, and
 * registering from inside a running callback. The last test checks that the host's own entries are
 * removed when the CHostFunctions object that registered them is destroyed.
 */
#include "core/testing/hostfixture.h"

#include <stdexcept>

using namespace testing_support;

namespace {

// Each constant callback returns a different value, so a test can tell which one a key reached.
std::intptr_t answerSeven(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return 7;
}

std::intptr_t answerEight(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return 8;
}

// Returns the sum of all four words, so one call shows that each word arrived: 1 + 20 + 300 - 4000
// gives -3679.
std::intptr_t sumOfArguments(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    return a + b + c + d;
}

// The call through the table must not let this exception out; the test expects the call to answer
// 1 instead.
std::intptr_t throwing(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    throw std::runtime_error("callback failed");
}

// Registers many entries while it is being called, as a plug-in's "LoadPlugIn"
// may do from inside a call of the host.
std::intptr_t registeringMany(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    // Registers function ids 1000 to 1199 under owner 9 and sub 9 while the outer call is still
    // running; the test then calls 1199, the last one added.
    for (std::intptr_t i = 0; i < 200; ++i)
        CFunctionRegistry::GetHostFunctionTable()->RegisterFunction(9, 9, 1000 + i, answerSeven);
    return 5;
}

class FunctionRegistryTest : public ::testing::Test
{
protected:
    // The registry is a singleton, so clearing it on both construction and destruction keeps
    // entries from leaking between tests.
    FunctionRegistryTest() { CFunctionRegistry::Instance().Clear(); }
    ~FunctionRegistryTest() override { CFunctionRegistry::Instance().Clear(); }

    // Every call in these tests goes through the table pointer, just as a plug-in's calls would.
    const HostFunctionTable &table = *CFunctionRegistry::GetHostFunctionTable();
};

}  // namespace

TEST_F(FunctionRegistryTest, DuplicateIsRefusedAndTheFirstCallbackKept)
{
    EXPECT_EQ(table.RegisterFunction(2, 1, 4, answerSeven), 0);
    // A second registration under the same key answers -1 and leaves the first callback in place.
    EXPECT_EQ(table.RegisterFunction(2, 1, 4, answerEight), -1);
    EXPECT_EQ(table.RegisterFunction(2, 2, 4, answerEight), 0);  // another sub id is another key
    EXPECT_EQ(table.CallFunction(2, 1, 4, 0, 0, 0, 0), 7);
    EXPECT_EQ(table.CallFunction(2, 2, 4, 0, 0, 0, 0), 8);
    EXPECT_EQ(CFunctionRegistry::Instance().GetCount(), 2);
}

TEST_F(FunctionRegistryTest, CallsPassTheFourWordsAndUnknownKeysAnswerMinusOne)
{
    table.RegisterFunction(3, 1, 1, sumOfArguments);
    // Unknown function ids and unknown owners both answer -1 rather than failing.
    EXPECT_EQ(table.CallFunction(3, 1, 1, 1, 20, 300, -4000), -3679);
    EXPECT_EQ(table.CallFunction(3, 1, 2, 0, 0, 0, 0), -1);
    EXPECT_EQ(table.CallFunction(1, 1, 1, 0, 0, 0, 0), -1);
    // A null callback is refused with 1 and never stored, so a call under that key still answers
    // -1.
    EXPECT_EQ(table.RegisterFunction(3, 1, 5, nullptr), 1);
    EXPECT_EQ(table.CallFunction(3, 1, 5, 0, 0, 0, 0), -1);
}

TEST_F(FunctionRegistryTest, NoExceptionLeavesACall)
{
    table.RegisterFunction(4, 1, 2, throwing);
    // The exception is caught inside the call, which then answers 1.
    EXPECT_EQ(table.CallFunction(4, 1, 2, 0, 0, 0, 0), 1);
}

TEST_F(FunctionRegistryTest, ACallbackMayRegisterWhileItRuns)
{
    table.RegisterFunction(1, 1, 1, registeringMany);
    EXPECT_EQ(table.CallFunction(1, 1, 1, 0, 0, 0, 0), 5);
    // The entries registered during the call can be reached afterwards.
    EXPECT_EQ(table.CallFunction(9, 9, 1199, 0, 0, 0, 0), 7);
}

TEST_F(FunctionRegistryTest, HostFunctionsAreRegisteredInAscendingOrderWithoutEight)
{
    FakeHostContext context;
    CAppContext appContext;
    CPriceSettings prices(appContext);
    {
        CHostFunctions host(context, prices, appContext.GetTranslation());
        host.RegisterHostFunctions();
        std::vector<std::intptr_t> keys;
        // Every host entry sits under owner 0 and sub 0, and GetEntries yields them sorted by
        // function id.
        for (const FunctionEntry &entry : CFunctionRegistry::Instance().GetEntries()) {
            EXPECT_EQ(entry.OwnerId, 0);
            EXPECT_EQ(entry.SubId, 0);
            keys.push_back(entry.FunctionId);
        }
        EXPECT_EQ(keys, (std::vector<std::intptr_t>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
        // Function id 8 is left out of the host's set, so calling it answers -1 like any unknown
        // key.
        EXPECT_EQ(table.CallFunction(0, 0, 8, 0, 0, 0, 0), -1);
        EXPECT_EQ(table.CallFunction(0, 0, 3, 0, 0, 0, 0), 0);
    }
    // The host's entries lead to the host: they go with it.
    EXPECT_EQ(CFunctionRegistry::Instance().GetCount(), 0);
}
