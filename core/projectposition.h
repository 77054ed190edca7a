#pragma once
// One entry of the project's position list: the position's container (the
// only copy of the position) and what renumbering derives from it.

#include "core/decodedposition.h"

#include "plugin-interface/bytebuffer.h"

#include <QString>

#include <cstdint>

struct ProjectPosition
{
    CByteBuffer Container;
    QString Number;                     // from the last renumbering; empty without a number
    bool Changed = false;               // inserted or replaced, not yet seen by a renumbering
    bool Marked = false;                // marked in the project window for a bulk operation
    bool Valid = true;                  // false when its plug-in failed to refresh it
    std::int32_t ManualNumberFlag = 0;  // copies of the body's typed number, taken at each renumbering
    QString ManualNumber;

    // The container as CProjectData::DecodePosition read it the first time it
    // was asked, so a refill of the list and the renumbering before it read
    // each container once; emptied with every new container.
    struct DecodeCache
    {
        bool Read = false;
        std::optional<DecodedPosition> Position;
    };
    mutable DecodeCache Decoded;
};
