#pragma once
// A position container read whole: who owns the position, its body and its
// single parts. What the host reads of a position without its plug-in.

#include "plugin-interface/positionbody.h"

#include <QList>

#include <optional>

class CMemStream;

struct DecodedPosition
{
    PositionIds Ids;
    PositionBody Body;
    QList<PositionUnit> Units;
};

// Reads the container in `source` from its start; nothing when it cannot be
// read (a version it does not know, a count or size beyond its bytes).
std::optional<DecodedPosition> DecodePositionContainer(CMemStream &source);
