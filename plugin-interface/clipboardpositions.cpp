/*
 * Serializes copied positions for the clipboard as a version word, a count word, then each
 * container as a size word followed by its bytes. The reader starts from position 0 with the
 * failed flag cleared, and rejects a newer version or a count or size that the remaining bytes
 * cannot hold.
 */
#include "plugin-interface/clipboardpositions.h"

void WriteClipboardPositions(CMemStream &target, const QList<CByteBuffer> &containers)
{
    target.Truncate(0);
    target.WriteDWord(kClipboardPositionsVersion);
    target.WriteDWord(std::uint32_t(containers.size()));
    for (const CByteBuffer &container : containers) {
        target.WriteDWord(container.GetSize());
        target.Write(container.GetData(), container.GetSize());
    }
}

bool ReadClipboardPositions(CMemStream &source, QList<CByteBuffer> &containers)
{
    containers.clear();
    source.Seek(0);
    // Failed is tested after the header reads, so a flag left over from earlier use of the stream
    // would reject good data.
    source.ClearFailed();
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    source.ReadDWord(version);
    source.ReadDWord(count);
    // Every position takes at least its size word.
    if (source.Failed() || version > kClipboardPositionsVersion || count > source.Remaining() / 4)
        return false;
    // Filled aside and moved in only on success, so every early return leaves `containers` empty.
    QList<CByteBuffer> read;
    read.reserve(qsizetype(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        source.ReadDWord(size);
        // A size is checked before use: with 10 bytes left, a size of 12 returns false.
        if (source.Failed() || size > source.Remaining())
            return false;
        CByteBuffer container;
        if (!container.Set(source.GetData() + source.GetPosition(), size))
            return false;
        source.Skip(size);
        read.append(std::move(container));
    }
    containers = std::move(read);
    return true;
}
