#pragma once
// The project file (".spr"): one binary image, little-endian.
//
// Offset 0: the 16 signature bytes "QZWKPROJECTXXXXX"; 16: u32 file version
// (3 written); 20: u32 CRC (CMemStream::Crc32) of every byte from 24 on;
// 24: eight header texts (project number, project description, salutation,
// name 1, name 2, street, postcode, city); u32 price level; u32 position count
// and per position u32 size and its container bytes; then, optional, u32 rule
// count and per rule u32 level, pattern, u32 start, u32 step, separator; and,
// optional, u32 typed-number step. Version 1 stores header and rule texts in
// the ANSI form; version 2 files ask OpenFileVersionQuestion.

#include "core/projectdata.h"

#include "plugin-interface/memstream.h"

constexpr std::uint32_t kProjectFileVersion = 3;

// Empties the target and writes the whole file image.
void WriteProject(const CProjectData &project, CMemStream &target);

// Reads a whole file image into the project: removes its positions and
// rules first (header texts, price level and typed-number step are kept
// until the file replaces them). Shows its own messages through the prompt
// (IDS_ERR_FILE_DAMAGED to IDS_ERR_FILE_CRC) and asks the version question. False when refused.
bool ReadProject(CProjectData &project, CMemStream &source);
// The part from offset 16 on: version, version question, CRC, content.
bool ReadProjectContent(CProjectData &project, CMemStream &source);
