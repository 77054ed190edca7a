#pragma once
// The content of the private clipboard format "kvtvx4" (MIME type
// "application/x-kvtvx4"): copied positions as their containers.
//
// Layout: u32 version (2 written, 0 to 2 read), u32 count, then per position
// u32 size and the container bytes. Bytes after the last container are
// ignored (a clipboard block may be larger than what was written).

#include "plugin-interface/bytebuffer.h"
#include "plugin-interface/memstream.h"

#include <QList>

constexpr std::uint32_t kClipboardPositionsVersion = 2;
inline constexpr char kClipboardPositionsMimeType[] = "application/x-kvtvx4";

// Empties the target first.
void WriteClipboardPositions(CMemStream &target, const QList<CByteBuffer> &containers);

// Replaces `containers` by the stored ones. False for a version above 2
// or a count or size beyond the bytes present (`containers` is then empty).
bool ReadClipboardPositions(CMemStream &source, QList<CByteBuffer> &containers);
