/*
 * Checks a Qt rcc binary resource bundle: the header, version and bundle flags, then every node
 * reached from the root, walked depth first with an explicit stack. Each name and each file's data
 * must lie inside the bytes, only uncompressed or zlib data is allowed, and the node count, depth
 * and declared unpacked size are capped, so the walk ends on any input.
 */
#include "platform/rccbundle.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr std::uint16_t FlagCompressed = 0x01;
constexpr std::uint16_t FlagDirectory = 0x02;
constexpr std::uint16_t FlagCompressedZstd = 0x04;

constexpr std::int64_t MaxNodes = 4096;
constexpr int MaxDepth = 16;
constexpr std::int64_t MaxUnpackedSize = 16 * 1024 * 1024;

class Reader
{
public:
    explicit Reader(QByteArrayView b) : m_b(b) {}

    std::int64_t size() const { return m_b.size(); }
    // Written as count <= size - offset so that no sum of two large values can overflow.
    bool has(std::int64_t offset, std::int64_t count) const
    {
        return offset >= 0 && count >= 0 && offset <= size() && count <= size() - offset;
    }
    std::uint32_t u32(std::int64_t o) const
    {
        return std::uint32_t(uchar(m_b[o])) << 24 | std::uint32_t(uchar(m_b[o + 1])) << 16 |
               std::uint32_t(uchar(m_b[o + 2])) << 8 | std::uint32_t(uchar(m_b[o + 3]));
    }
    std::uint16_t u16(std::int64_t o) const { return std::uint16_t(uchar(m_b[o]) << 8 | uchar(m_b[o + 1])); }

private:
    QByteArrayView m_b;
};

}  // namespace

bool isSafeRccBundle(QByteArrayView bytes)
{
    const Reader r(bytes);
    // The fixed header is 20 bytes: the magic, then four big-endian words for version and the
    // tree, data and name offsets.
    if (!r.has(0, 20) || !bytes.startsWith("qres"))
        return false;
    const std::uint32_t version = r.u32(4);
    if (version < 1 || version > 3)
        return false;
    const std::int64_t tree = r.u32(8);
    const std::int64_t data = r.u32(12);
    const std::int64_t names = r.u32(16);
    if (version >= 3) {
        if (!r.has(0, 24))
            return false;
        // The bundle-wide flags say which compressions occur; only zlib is accepted.
        if (r.u32(20) & ~std::uint32_t(FlagCompressed))
            return false;
    }
    const std::int64_t nodeSize = version >= 2 ? 22 : 14;
    if (!r.has(tree, nodeSize))
        return false;
    // Only nodes that fit whole in the bytes after the tree offset can be addressed, and no more
    // than MaxNodes.
    const std::int64_t nodeCount = std::min<std::int64_t>((r.size() - tree) / nodeSize, MaxNodes);

    // A name must lie inside the bytes; below the root it must also be a
    // usable path segment: not empty, ".", ".." or holding "/", each of which
    // would make a folder list itself as its own entry.
    auto nameOk = [&](std::int64_t node) {
        // A node begins with its name offset; the name record has a 16-bit length at 0 and UTF-16
        // characters from 6.
        const std::int64_t at = names + std::int64_t(r.u32(tree + node * nodeSize));
        if (!r.has(at, 6))
            return false;
        const std::int64_t length = r.u16(at);
        if (!r.has(at + 6, 2 * length))
            return false;
        if (node == 0)
            return true;
        int dots = 0;
        for (std::int64_t i = 0; i < length; ++i) {
            const std::uint16_t c = r.u16(at + 6 + 2 * i);
            if (c == u'/')
                return false;
            dots += c == u'.';
        }
        // Example: . and .. are refused, while ... has three dots in three characters and passes.
        return length > 0 && !(dots == length && length <= 2);
    };
    auto fileOk = [&](std::int64_t nodeOffset, std::uint16_t flags) {
        if (flags & FlagCompressedZstd)
            return false;
        // A file node keeps its data offset at byte 10; the data record is a 32-bit length
        // followed by that many bytes.
        const std::int64_t at = data + std::int64_t(r.u32(nodeOffset + 10));
        if (!r.has(at, 4))
            return false;
        const std::int64_t length = r.u32(at);
        if (!r.has(at + 4, length))
            return false;
        // qUncompress's own format: the unpacked size, big-endian, then the zlib stream.
        return !(flags & FlagCompressed) || (length >= 4 && r.u32(at + 4) <= MaxUnpackedSize);
    };

    struct Pending
    {
        std::int64_t node;
        int depth;
    };
    std::vector<Pending> stack{{0, 0}};
    std::int64_t visited = 0;
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        // visited counts every node taken off the stack, so a tree listing the same node under
        // several parents still stops at MaxNodes.
        if (++visited > MaxNodes || p.node >= nodeCount || p.depth > MaxDepth || !nameOk(p.node))
            return false;
        const std::int64_t at = tree + p.node * nodeSize;
        const std::uint16_t flags = r.u16(at + 4);
        if (!(flags & FlagDirectory)) {
            // The root must be a directory.
            if (p.node == 0 || !fileOk(at, flags))
                return false;
            continue;
        }
        const std::int64_t childCount = r.u32(at + 6);
        const std::int64_t firstChild = r.u32(at + 10);
        // Example with nodeCount 8: 5 children from 3 fill nodes 3 to 7 and pass, while from 4 the
        // test 4 > 8 - 5 fails.
        if (childCount > nodeCount || firstChild > nodeCount - childCount)
            return false;
        // Pending nodes count against the cap before they are pushed, so the stack never grows
        // past MaxNodes.
        if (visited + std::int64_t(stack.size()) + childCount > MaxNodes)
            return false;
        for (std::int64_t c = 0; c < childCount; ++c)
            stack.push_back({firstChild + c, p.depth + 1});
    }
    return true;
}

}  // namespace platform
