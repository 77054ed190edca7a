// The position container reader on arbitrary bytes. What it accepts must
// write back and read again to the same bytes (the second write equals the first).
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include <cstdlib>
#include <cstring>

namespace {

bool rewrite(CMemStream &source, CMemStream &out)
{
    PositionIds ids;
    PositionBody body;
    CMemStream priv;
    QList<PositionUnit> units;
    if (!ReadPositionContainer(source, &ids, &body, &priv, &units))
        return false;
    CPositionRecord r;
    r.SetIds(ids.PlugInTyp, ids.SubId, ids.PlugInPositionID);
    r.SetBody(body, units);
    r.WriteContainer(out, &priv);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    CMemStream in;
    in.SetContent(data, std::uint32_t(size));
    CMemStream first;
    if (!rewrite(in, first))
        return 0;
    CMemStream second;
    if (!rewrite(first, second) || first.GetLength() != second.GetLength()
        || std::memcmp(first.GetData(), second.GetData(), first.GetLength()) != 0)
        std::abort();
    return 0;
}
