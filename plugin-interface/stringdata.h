#pragma once
// Private position data that is one versioned string: the article number of a
// catalog single part, the text of a text line.
//
// Layout: u32 version (2 written; 1 means the ANSI form, 0 and 2 the current
// form), then the string.

#include "plugin-interface/memstream.h"

constexpr std::uint32_t kStringDataVersion = 2;

// Empties the stream first; 1.
int WriteStringData(CMemStream &stream, QStringView text);
// 1 success; 0 for a version above 2 or a string that does not fit the stream.
int ReadStringData(CMemStream &stream, QString &text);
