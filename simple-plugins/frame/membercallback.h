#pragma once
// The registry's callback shape around a member of a library's one
// application object: the member takes as many of the four words as it
// names, and no exception leaves the library (it answers 1 instead).
//
//   {PlugInCallbackId::EditPosition, MemberCallback<&CMyApp::OnEditPosition, App>}

#include "plugin-interface/plugininterface.h"

#include <cstdint>
#include <type_traits>

template <auto Method, auto Instance>
std::intptr_t MemberCallback(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    return GuardBoundary([=]() -> std::intptr_t {
        auto &app = Instance();
        using App = decltype(app);
        if constexpr (std::is_invocable_v<decltype(Method), App, std::intptr_t, std::intptr_t>)
            return (app.*Method)(a, b);
        else if constexpr (std::is_invocable_v<decltype(Method), App, std::intptr_t, std::intptr_t, std::intptr_t>)
            return (app.*Method)(a, b, c);
        else
            return (app.*Method)(a, b, c, d);
    });
}

// Callback 3: the simple plug-ins let the host delete any of their positions.
inline std::intptr_t AllowDeleteCallback(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return 3;
}
