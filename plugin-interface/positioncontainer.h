#pragma once
// The position container: one position as bytes, the same in the project,
// the project file, the clipboard and between host and plug-ins.
//
// Layout (little-endian): u32 container version (3 written, 0 to 3 read),
// u32 PlugInTyp, u32 sub id, u32 PlugInPositionID, u32 D, u32 B, D bytes of
// the plug-in's private data, B bytes of the body. Version 1 stores every
// body string in the ANSI form; versions below 3 store three strings per text
// entry (the second is then a copy of the first). The body: u32 version 1,
// Flags, State, RangeFirst, f64 Price, PriceDecimals, f64 Quantity,
// QuantityDecimals, the unit (string with POSFLAG_UNIT_TEXT, else u32), u32 n
// and n text entries, with POSFLAG_HAS_UNITS u32 m and m units, then, when at
// least 5 bytes of the body remain, the manual-number flag byte and string.

#include "plugin-interface/memstream.h"
#include "plugin-interface/positionbody.h"

constexpr std::uint32_t kPositionContainerVersion = 3;
constexpr std::uint32_t kPositionBodyVersion = 1;

// Parses the container from position 0 and fills what was asked for (each
// output may be null; the private data becomes the whole content of its
// stream, at position 0). Units are read only together with the body.
// False for a container version above 3, a body version other than 1,
// or a count or size beyond the bytes present; the outputs may then be partly
// filled and are to be discarded.
bool ReadPositionContainer(CMemStream &source, PositionIds *ids, PositionBody *body, CMemStream *privateData,
                           QList<PositionUnit> *units);
