/*
 * Turns a FreeItemFields record into a stored free position and reads one back. Save writes the
 * record's own fields as versioned private data, builds the body (price, quantity, unit, display
 * texts, typed number and, for an orderable item, one single part) and passes both to the base
 * class's Store. ReadRecord and ReadFreeItemData parse the private data and complete it from the
 * body. Refresh chains the two, so a position read in any accepted version is stored again in the
 * version 2 form.
 */
#include "simple-plugins/handposten/exefunctions.h"

#include "simple-plugins/frame/pluginapp.h"

#include "platform/prompt.h"
#include "plugin-interface/discountgrouplist.h"
#include "plugin-interface/positionrecord.h"

namespace handposten {

namespace {

// The one discount group of every orderable free position.
const QString kDiscountGroup = QStringLiteral("0");

}  // namespace

int CExeFunctions::Save(const FreeItemFields &record, CMemStream *output)
{
    CMemStream data;
    WriteFreeItemData(data, record);
    CPositionRecord position;
    position.SetIds(std::uint32_t(PlugInTyp::FreePosition), 1, kFreePosition);

    // A typed unit is stored as unit text so that the list, the print and
    // the exports show it; without one the unit stays the number 0.
    const bool unitText = !record.Unit.isEmpty();
    // Every free position is priced; a unit text and a single part each add their own flag.
    std::uint32_t flags = POSFLAG_PRICED;
    if (unitText)
        flags |= POSFLAG_UNIT_TEXT;
    QList<PositionUnit> units;
    // An orderable item carries exactly one single part of amount 1.0, with producer GroupName,
    // the list price and discount group "0"; a fixed-price item has no units at all.
    if (record.Orderable) {
        flags |= POSFLAG_HAS_UNITS;
        PositionUnit unit;
        unit.Quantity = 1.0;
        unit.QuantityDecimals = 2;
        unit.UnitFlags = unitText ? POSFLAG_UNIT_TEXT : 0;
        unit.Producer = GroupName;
        unit.RefNr = record.RefNr;
        unit.Description = record.Description;
        // The range value, which the dialog always sets to 1, is carried as the single part's
        // count and in the body.
        unit.Count = std::uint32_t(record.RangeFirstValue);
        unit.ListPrice = record.Price;
        unit.PriceGroup = kDiscountGroup;
        unit.UnitText = record.Unit;
        units.append(unit);
    }
    position.SetBody(flags, 0, std::uint32_t(record.RangeFirstValue), record.Price, 2, record.Quantity, 2, 0,
                     record.Unit, DisplayTexts(record.Description), units, record.ManualNumberFlag ? 1 : 0,
                     record.ManualNumber);
    // Any result outside these enumerators also falls through to the final return 0, so only
    // Stored ever answers 1.
    switch (Store(position, &data, output)) {
    case StoreResult::Stored:
        return 1;
    case StoreResult::OutputWriteFailed:
    case StoreResult::WriteFailed:
        platform::showMessage(QStringLiteral("Error: CExeFunctions::Save"), platform::PromptIcon::Error);
        return 0;
    case StoreResult::HostRefused:
        platform::showMessage(QStringLiteral("Stream speichern fehlgeschlagen"), platform::PromptIcon::Error);
        return 0;
    }
    return 0;
}

// Quantity and typed number are taken from the body rather than the private data, so an edit or
// refresh keeps what the body holds.
bool CExeFunctions::ReadRecord(OwnPosition &position, FreeItemFields &record)
{
    if (!ReadFreeItemData(position.PrivateData, record))
        return false;
    record.Quantity = position.Body.Quantity;
    record.ManualNumberFlag = position.Body.ManualNumberFlag != 0;
    record.ManualNumber = position.Body.ManualNumber;
    return true;
}

bool CExeFunctions::Refresh(OwnPosition &position, CMemStream &output)
{
    FreeItemFields record;
    // When the private data cannot be read, Save is never called and `output` is left as it was.
    return ReadRecord(position, record) && Save(record, &output);
}

void CExeFunctions::WriteFreeItemData(CMemStream &stream, const FreeItemFields &record)
{
    // Truncating first lets a reused stream hold only this record.
    stream.Truncate(0);
    stream.WriteDWord(kFreeItemDataVersion);
    stream.WriteString(record.Unit);
    stream.WriteString(record.RefNr);
    stream.WriteString(record.Description);
    stream.WriteDouble(record.Price);
    stream.WriteDWord(std::uint32_t(record.RangeFirstValue));
    stream.WriteByte(record.Orderable ? 1 : 0);
}

bool CExeFunctions::ReadFreeItemData(CMemStream &stream, FreeItemFields &record)
{
    // Rewinding and clearing the failed state lets a stream that was already read or had failed be
    // parsed again from its start.
    stream.Seek(0);
    stream.ClearFailed();
    std::uint32_t version = 0;
    stream.ReadDWord(version);
    // Versions 0 to 2 are accepted; a higher one (such as 3) is refused, so data in a newer format
    // is never rewritten in an older one.
    if (stream.Failed() || version > kFreeItemDataVersion)
        return false;
    // Only version 1 reads its strings in mode 1 (the ANSI strings of the header); versions 0 and
    // 2 read in mode 2.
    const int mode = version == 1 ? 1 : 2;
    std::uint32_t range = 0;
    std::uint8_t orderable = 0;
    if (!stream.ReadString(record.Unit, mode) || !stream.ReadString(record.RefNr, mode) ||
        !stream.ReadString(record.Description, mode))
        return false;
    // These reads are not checked one by one: data that ends after the description sets the failed
    // state, and the final Failed() rejects the record.
    stream.ReadDouble(record.Price);
    stream.ReadDWord(range);
    stream.ReadByte(orderable);
    // The unsigned value is reinterpreted, so anything above 0x7FFFFFFF becomes negative.
    record.RangeFirstValue = std::int32_t(range);
    record.Orderable = orderable != 0;
    return !stream.Failed();
}

void CExeFunctions::WriteDiscountGroups(CMemStream &stream) const
{
    // The answer is a count of 1, the group "0" and GroupName, as the discount-group test expects
    // byte for byte.
    WriteDiscountGroupList(stream, {{kDiscountGroup, GroupName}});
}

}  // namespace handposten
