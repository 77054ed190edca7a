/*
 * Reads a whole position container into a DecodedPosition, giving nothing when
 * ReadPositionContainer fails; private data is skipped.
 */
#include "core/decodedposition.h"

#include "plugin-interface/positioncontainer.h"

std::optional<DecodedPosition> DecodePositionContainer(CMemStream &source)
{
    DecodedPosition position;
    if (!ReadPositionContainer(source, &position.Ids, &position.Body, nullptr, &position.Units))
        return std::nullopt;
    return position;
}
