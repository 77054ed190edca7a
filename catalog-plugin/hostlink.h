#pragma once
// The catalog plug-in's line to the host's functions: CallFunction(0, 0,
// command, a, b, c, d) of the host function table. The plug-in's entry
// implements it over the table the host hands to "LoadPlugIn"; tests put a
// fake host behind it.
//
// Words are intptr_t. Where a host function writes through a pointer, an
// address is written as an intptr_t, a size as a std::int32_t, a price as a
// double and a PriceMode as a std::uint32_t.

#include <cstdint>

namespace varnex {

enum HostCommand : std::uint32_t {
    HostAddPosition = 1,
    HostReplacePosition = 2,
    HostGetPositionNumber = 9,
    HostPriceArticle = 10,
    HostProjectPriceMode = 11,
    HostTranslate = 12,
};

class HostLink
{
public:
    virtual ~HostLink();
    // The host function's result; -1 when the host has no such function.
    virtual std::intptr_t CallHost(std::uint32_t command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                   std::intptr_t d) = 0;
};

}  // namespace varnex
