// The clipboard reader on arbitrary bytes, then the container reader on every
// position it returns, as a paste does.
#include "plugin-interface/clipboardpositions.h"
#include "plugin-interface/positioncontainer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    CMemStream in;
    in.SetContent(data, std::uint32_t(size));
    QList<CByteBuffer> containers;
    if (!ReadClipboardPositions(in, containers))
        return 0;
    std::uint64_t total = 0;
    for (const CByteBuffer &container : containers) {
        total += container.GetSize();
        CMemStream s;
        s.LoadFrom(container);
        PositionIds ids;
        PositionBody body;
        QList<PositionUnit> units;
        ReadPositionContainer(s, &ids, &body, nullptr, &units);
    }
    if (total > size)
        std::abort();
    return 0;
}
