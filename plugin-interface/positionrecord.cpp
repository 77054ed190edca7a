/*
 * Turns a CPositionRecord into the container layout that ReadPositionContainer parses, and passes
 * containers and translation requests to the host. SetIds and SetBody store copies in the three
 * members. WriteBody writes only the body, and WriteContainer writes it into a scratch stream
 * first so that its length is known for the header. The field order of WriteBody and writeUnit
 * matches the reading side in positioncontainer.cpp, so a change on one side needs the same change
 * on the other. The two static methods use only their arguments and the host table.
 */
#include "plugin-interface/positionrecord.h"

#include "plugin-interface/hostcalls.h"
#include "plugin-interface/positioncontainer.h"

namespace {

// Writes the text when the flag is set, otherwise the code; the other value is dropped.
void writeUnitWord(CMemStream &s, bool asText, std::uint32_t code, const QString &text)
{
    if (asText)
        s.WriteString(text);
    else
        s.WriteDWord(code);
}

// A unit always starts with its own UnitFlags, because the reader needs them to know the form of
// the unit at the end.
void writeUnit(CMemStream &s, const PositionUnit &u)
{
    s.WriteDWord(u.UnitFlags);
    s.WriteDouble(u.Quantity);
    s.WriteDWord(u.QuantityDecimals);
    s.WriteString(u.Producer);
    s.WriteString(u.RefNr);
    // The stored order puts the EAN before the description.
    s.WriteString(u.EAN);
    s.WriteString(u.Description);
    s.WriteDWord(u.Count);
    s.WriteDouble(u.ListPrice);
    s.WriteString(u.PriceGroup);
    writeUnitWord(s, u.UnitFlags & POSFLAG_UNIT_TEXT, u.UnitCode, u.UnitText);
}

}  // namespace

CPositionRecord::CPositionRecord() = default;
CPositionRecord::~CPositionRecord() = default;

void CPositionRecord::SetIds(std::uint32_t plugInTyp, std::uint32_t subId, std::uint32_t plugInPositionId)
{
    m_ids = {plugInTyp, subId, plugInPositionId};
}

void CPositionRecord::SetBody(std::uint32_t flags, std::uint32_t state, std::uint32_t rangeFirst, double price,
                              std::uint32_t priceDecimals, double quantity, std::uint32_t quantityDecimals,
                              std::uint32_t unitCode, const QString &unitText, const QList<PositionText> &texts,
                              const QList<PositionUnit> &units, std::int32_t manualNumberFlag,
                              const QString &manualNumber)
{
    m_body.Flags = flags;
    m_body.State = state;
    m_body.RangeFirst = rangeFirst;
    m_body.Price = price;
    m_body.PriceDecimals = priceDecimals;
    m_body.Quantity = quantity;
    m_body.QuantityDecimals = quantityDecimals;
    m_body.UnitCode = unitCode;
    m_body.UnitText = unitText;
    m_body.Texts = texts;
    m_body.ManualNumberFlag = manualNumberFlag;
    m_body.ManualNumber = manualNumber;
    // Units are kept whatever the flags say; only WriteBody decides on POSFLAG_HAS_UNITS whether
    // they are stored.
    m_units = units;
}

void CPositionRecord::SetBody(const PositionBody &body, const QList<PositionUnit> &units)
{
    m_body = body;
    m_units = units;
}

void CPositionRecord::WriteBody(CMemStream &target) const
{
    // The target is emptied, so earlier content never stays behind the body.
    target.Truncate(0);
    target.WriteDWord(kPositionBodyVersion);
    target.WriteDWord(m_body.Flags);
    target.WriteDWord(m_body.State);
    target.WriteDWord(m_body.RangeFirst);
    target.WriteDouble(m_body.Price);
    target.WriteDWord(m_body.PriceDecimals);
    target.WriteDouble(m_body.Quantity);
    target.WriteDWord(m_body.QuantityDecimals);
    writeUnitWord(target, m_body.Flags & POSFLAG_UNIT_TEXT, m_body.UnitCode, m_body.UnitText);
    // Every entry is written with all four strings, which is the version 3 layout that
    // WriteContainer announces; the count is cut to 32 bits.
    target.WriteDWord(std::uint32_t(m_body.Texts.size()));
    for (const PositionText &entry : m_body.Texts)
        for (const QString &text : entry.Texts)
            target.WriteString(text);
    // Units held without POSFLAG_HAS_UNITS are not written, and the reader then returns an empty
    // list.
    if (m_body.Flags & POSFLAG_HAS_UNITS) {
        target.WriteDWord(std::uint32_t(m_units.size()));
        for (const PositionUnit &unit : m_units)
            writeUnit(target, unit);
    }
    // The typed number is always written, so the body always ends with at least the 5 bytes the
    // reader checks for.
    target.WriteByte(m_body.ManualNumberFlag != 0 ? 1 : 0);
    target.WriteString(m_body.ManualNumber);
}

bool CPositionRecord::WriteContainer(CMemStream &target, const CMemStream *privateData) const
{
    target.Truncate(0);
    // The body goes into its own stream first, so its byte length can go into the header before
    // the private data.
    CMemStream body;
    WriteBody(body);
    const std::uint32_t privateSize = privateData ? privateData->GetLength() : 0;
    target.WriteDWord(kPositionContainerVersion);
    target.WriteDWord(m_ids.PlugInTyp);
    target.WriteDWord(m_ids.SubId);
    target.WriteDWord(m_ids.PlugInPositionID);
    target.WriteDWord(privateSize);
    target.WriteDWord(body.GetLength());
    // Without private data, or with an empty stream, the header says 0 and no bytes follow it.
    if (privateSize != 0)
        target.Write(privateData->GetData(), privateSize);
    target.Write(body.GetData(), body.GetLength());
    return true;
}

bool CPositionRecord::SendToHost(int mode, std::intptr_t index, bool noRenumber, const HostFunctionTable *host,
                                 const CMemStream *container)
{
    // Without a host or a stream nothing is called and the answer is false.
    if (!host || !container)
        return false;
    // The host copies the bytes before it answers.
    const auto data = std::intptr_t(container->GetData());
    const auto size = std::intptr_t(container->GetLength());
    std::intptr_t answer = 1;
    // Argument order per mode: append passes 0, 0, data, size; insert passes 1, index, data, size;
    // replace passes index, data, size and 1 or 0 for noRenumber.
    switch (mode) {
    case SendAppend:
        answer = CallHost(host, HostCommand::AddPosition, 0, 0, data, size);
        break;
    case SendInsert:
        answer = CallHost(host, HostCommand::AddPosition, 1, index, data, size);
        break;
    case SendReplace:
        answer = CallHost(host, HostCommand::ReplacePosition, index, data, size, noRenumber ? 1 : 0);
        break;
    default:
        return false;
    }
    // Only 0 counts as accepted; any other answer, -1 included, gives false.
    return answer == 0;
}

QString CPositionRecord::TranslateText(const QString &text, const QString &section, const HostFunctionTable *host)
{
    if (!host)
        return text;
    // Both strings go over as null-terminated UTF-16 pointers that stay valid for the duration of
    // the call.
    const std::intptr_t answer =
        CallHost(host, HostCommand::Translate, std::intptr_t(text.utf16()), std::intptr_t(section.utf16()));
    // -1: the host has no such function registered.
    if (answer == 0 || answer == -1)
        return text;
    // Any other answer is taken as the address of a null-terminated UTF-16 string and copied into
    // the returned QString.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(answer));
}
