#pragma once
// The plug-in host without a window: a host context over plain documents and
// a fixture with the host functions registered.

#include "core/appcontext.h"
#include "core/functionregistry.h"
#include "core/hostfunctions.h"
#include "core/pricesettings.h"
#include "core/projectdocument.h"

#include "platform/testing/scriptedprompt.h"

#include <gtest/gtest.h>

namespace testing_support {

class FakeHostContext : public HostContext
{
public:
    CProjectDocument *GetActiveDocument() override { return active; }
    bool GetMarkedPositions(QList<std::uint32_t> &indexes) override
    {
        indexes = marked;
        return hasProjectView;
    }
    void SetModifiedFlag(CProjectDocument &document) override { modified.push_back(&document); }
    void UpdateViewLists(CProjectDocument &document) override { viewUpdates.push_back(&document); }

    CProjectDocument *active = nullptr;
    bool hasProjectView = true;
    QList<std::uint32_t> marked;
    std::vector<CProjectDocument *> modified;  // one entry per call
    std::vector<CProjectDocument *> viewUpdates;
};

// The host functions registered, acting on `doc` as the active document, with
// empty price settings and translation tables.
class HostFixture : public ::testing::Test
{
protected:
    HostFixture()
    {
        host.RegisterHostFunctions();
        doc.NewProject(0);
        context.active = &doc;
    }

    static std::intptr_t call(HostCommand command, std::intptr_t a = 0, std::intptr_t b = 0, std::intptr_t c = 0,
                              std::intptr_t d = 0)
    {
        return CFunctionRegistry::GetHostFunctionTable()->CallFunction(0, 0, std::intptr_t(command), a, b, c, d);
    }

    platform::ScriptedPrompt prompt;
    FakeHostContext context;
    CAppContext appContext;
    CPriceSettings prices{appContext};
    CHostFunctions host{context, prices, appContext.GetTranslation()};
    CProjectDocument doc;
};

}  // namespace testing_support
