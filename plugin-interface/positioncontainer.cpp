/*
 * Parses a position container: the header words and the private-data slice come first, then, only
 * when a body is asked for, the body with its text entries, its optional units and the trailing
 * typed number. The helpers each read one piece from the shared CMemStream and rely on its failed
 * flag, so a short read anywhere makes the caller return false. Each count is checked against the
 * remaining bytes before its loop. The string mode is chosen once from the container version and
 * passed to every string read.
 */
#include "plugin-interface/positioncontainer.h"

namespace {

// The fewest bytes one text entry and one unit can take: every string at
// least its count word. Counts are checked against these before any loop, so
// a damaged count fails at once instead of running on.
constexpr std::uint32_t kMinUnitBytes = 4 + 8 + 4 + 4 * 4 + 4 + 8 + 4 + 4;

// Reduces a stored state with several bits to one value, with faulty before incomplete before
// complete: stored 6 gives POSSTATE_FAULTY, 5 gives POSSTATE_INCOMPLETE, and bits outside the
// three give 0.
std::uint32_t stateFromStored(std::uint32_t stored)
{
    if (stored & POSSTATE_FAULTY)
        return POSSTATE_FAULTY;
    if (stored & POSSTATE_INCOMPLETE)
        return POSSTATE_INCOMPLETE;
    if (stored & POSSTATE_COMPLETE)
        return POSSTATE_COMPLETE;
    return 0;
}

// Both outputs are reset first, so the one not read stays 0 or empty; the flag picks a string or a
// u32, the same choice writeUnitWord makes when writing.
void readUnitWord(CMemStream &s, bool asText, int mode, std::uint32_t &code, QString &text)
{
    code = 0;
    text.clear();
    if (asText)
        s.ReadString(text, mode);
    else
        s.ReadDWord(code);
}

bool readTexts(CMemStream &s, std::uint32_t version, int mode, QList<PositionText> &texts)
{
    std::uint32_t n = 0;
    s.ReadDWord(n);
    // Each string needs at least its 4-byte count word, so n above Remaining / 16 (or / 12 before
    // version 3) cannot be real and fails before any allocation.
    const std::uint32_t stringsPerEntry = version >= 3 ? 4 : 3;
    if (s.Failed() || n > s.Remaining() / (4 * stringsPerEntry))
        return false;
    texts.reserve(qsizetype(n));
    for (std::uint32_t i = 0; i < n && !s.Failed(); ++i) {
        PositionText entry;
        s.ReadString(entry.Texts[0], mode);
        // Entries before version 3 have no text without article numbers, so the description stands
        // in for it.
        if (version >= 3)
            s.ReadString(entry.Texts[1], mode);
        else
            entry.Texts[1] = entry.Texts[0];
        s.ReadString(entry.Texts[2], mode);
        s.ReadString(entry.Texts[3], mode);
        texts.append(std::move(entry));
    }
    return !s.Failed();
}

bool readUnits(CMemStream &s, int mode, QList<PositionUnit> &units)
{
    std::uint32_t m = 0;
    s.ReadDWord(m);
    // With kMinUnitBytes at 56, a stream with 100 bytes left allows at most one unit; m = 2 fails
    // here.
    if (s.Failed() || m > s.Remaining() / kMinUnitBytes)
        return false;
    units.reserve(qsizetype(m));
    for (std::uint32_t i = 0; i < m && !s.Failed(); ++i) {
        PositionUnit u;
        s.ReadDWord(u.UnitFlags);
        s.ReadDouble(u.Quantity);
        s.ReadDWord(u.QuantityDecimals);
        s.ReadString(u.Producer, mode);
        s.ReadString(u.RefNr, mode);
        s.ReadString(u.EAN, mode);
        s.ReadString(u.Description, mode);
        s.ReadDWord(u.Count);
        s.ReadDouble(u.ListPrice);
        s.ReadString(u.PriceGroup, mode);
        // The unit's own UnitFlags, read a few fields earlier, decide whether its unit is a string
        // or a code.
        readUnitWord(s, u.UnitFlags & POSFLAG_UNIT_TEXT, mode, u.UnitCode, u.UnitText);
        units.append(std::move(u));
    }
    return !s.Failed();
}

}  // namespace

bool ReadPositionContainer(CMemStream &source, PositionIds *ids, PositionBody *body, CMemStream *privateData,
                           QList<PositionUnit> *units)
{
    // Outputs are cleared before any check, so a failure never leaves the texts or units of an
    // earlier position in them.
    if (units)
        units->clear();
    if (body)
        body->Texts.clear();

    // Reading always starts at 0 with the failed flag reset, so a stream left at its end or failed
    // by an earlier read can be parsed again.
    source.Seek(0);
    source.ClearFailed();
    std::uint32_t version = 0;
    source.ReadDWord(version);
    if (source.Failed() || version > kPositionContainerVersion)
        return false;
    // Mode 1 is the ANSI form of version 1; versions 0, 2 and 3 use mode 2.
    const int mode = version == 1 ? 1 : 2;

    PositionIds storedIds;
    source.ReadDWord(storedIds.PlugInTyp);
    source.ReadDWord(storedIds.SubId);
    source.ReadDWord(storedIds.PlugInPositionID);
    std::uint32_t privateSize = 0;
    std::uint32_t bodySize = 0;
    source.ReadDWord(privateSize);
    source.ReadDWord(bodySize);
    // The private-data size is checked before the slice is taken, so SetContent never reads past
    // the source.
    if (source.Failed() || privateSize > source.Remaining())
        return false;
    if (ids)
        *ids = storedIds;
    if (privateData)
        privateData->SetContent(source.GetData() + source.GetPosition(), privateSize);
    source.Skip(privateSize);

    // Without a body, bodySize is not checked and the units are never read.
    if (!body)
        return true;
    if (bodySize > source.Remaining())
        return false;

    const std::uint32_t bodyStart = source.GetPosition();
    std::uint32_t bodyVersion = 0;
    source.ReadDWord(bodyVersion);
    if (source.Failed() || bodyVersion != kPositionBodyVersion)
        return false;

    PositionBody b;
    std::uint32_t storedState = 0;
    source.ReadDWord(b.Flags);
    source.ReadDWord(storedState);
    // The state is normalised here, so a body passed back through SetBody writes the single value,
    // not the stored bit mix.
    b.State = stateFromStored(storedState);
    source.ReadDWord(b.RangeFirst);
    source.ReadDouble(b.Price);
    source.ReadDWord(b.PriceDecimals);
    source.ReadDouble(b.Quantity);
    source.ReadDWord(b.QuantityDecimals);
    // The position's Flags, just read, decide whether the unit is text or a code.
    readUnitWord(source, b.Flags & POSFLAG_UNIT_TEXT, mode, b.UnitCode, b.UnitText);
    if (source.Failed() || !readTexts(source, version, mode, b.Texts))
        return false;

    QList<PositionUnit> readUnitsList;
    // Units exist in the bytes only with POSFLAG_HAS_UNITS; without it the list stays empty.
    if ((b.Flags & POSFLAG_HAS_UNITS) && !readUnits(source, mode, readUnitsList))
        return false;

    // The typed number was added to the body later: older bodies end before it.
    const std::uint64_t used = source.GetPosition() - bodyStart;
    // The typed number needs one flag byte and at least a 4-byte string count: with bodySize 60
    // and 55 used, 60 >= 60 and it is read; with bodySize 59 it is skipped and the number stays
    // empty.
    if (std::uint64_t(bodySize) >= used + 5) {
        std::uint8_t flag = 0;
        source.ReadByte(flag);
        // Any byte other than 1 counts as 0.
        b.ManualNumberFlag = flag == 1 ? 1 : 0;
        source.ReadString(b.ManualNumber, mode);
        if (source.Failed())
            return false;
    }

    *body = std::move(b);
    if (units)
        *units = std::move(readUnitsList);
    return true;
}
