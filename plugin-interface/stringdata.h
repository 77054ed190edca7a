#pragma once
// Private position data that is one versioned string: the article number of a
// catalog single part, the text of a text line.
//
// Layout: u32 version (2 written; 1 means the ANSI form, 0 and 2 the current
// form), then the string.

#include "plugin-interface/memstream.h"

constexpr std::uint32_t kStringDataVersion = 2;

// Empties the stream first; true.
bool WriteStringData(CMemStream &stream, QStringView text);
// False for a version above 2 or a string that does not fit the stream.
bool ReadStringData(CMemStream &stream, QString &text);
