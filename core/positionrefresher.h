#pragma once
// How renumbering reaches the plug-in that owns a position: callback 4
// ("refresh a position") of plug-in (`plugInTyp`, `subId`).
//
// The program's implementation calls the function registry with
// (plugInTyp, subId, 4, index, address of `data`, address of `size`, 0);
// tests use a fake plug-in.

#include <cstdint>

class PositionRefresher
{
public:
    virtual ~PositionRefresher();

    // On entry `data` and `size` describe the position's current container.
    // On result 0 the plug-in has set them to the rebuilt container, in memory
    // it owns until its next call; the caller copies it at once. Any other
    // result (-1 when no such plug-in is registered) means not refreshed.
    virtual std::int32_t RefreshPosition(std::uint32_t plugInTyp, std::uint32_t subId, std::uint32_t index,
                                         const std::uint8_t *&data, std::uint32_t &size) = 0;
};
