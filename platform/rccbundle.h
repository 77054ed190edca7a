#pragma once
// Checks a binary resource bundle (rcc format, versions 1 to 3) before it is
// handed to Qt's resource system.
//
// Qt reads a registered bundle without bounds checks, so a bundle from outside
// (a language module "<program>.lng") is walked here first: every tree node,
// name and data block must lie inside the bytes, names must be usable path
// segments (not empty, ".", "..", nor holding "/"), the tree must be at most 16
// levels deep and reach at most 4096 nodes (counted along every path, so a
// tree that shares sub-trees cannot multiply them), compressed entries must be
// zlib with an unpacked size of at most 16 MiB (zstd entries are refused). A bundle that
// passes can be registered from these very bytes and read safely.

#include <QByteArrayView>

namespace platform {

bool isSafeRccBundle(QByteArrayView bytes);

}  // namespace platform
