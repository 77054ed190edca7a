#pragma once
// Builds and stores Handposten's free positions (PlugInTyp 3, kind 1) and
// names the discount group they are priced through.
//
// FreeItemData, the private data (little-endian): u32 version (2 written;
// 0 to 2 read, version 1 with ANSI strings), strings unit, article number
// and description, f64 price, u32 range value, byte orderable. Quantity and
// typed number live in the body.

#include "simple-plugins/frame/exefunctionsbase.h"
#include "simple-plugins/handposten/freeitemfields.h"

struct OwnPosition;

namespace handposten {

class CExeFunctions : public CExeFunctionsBase
{
public:
    using CExeFunctionsBase::CExeFunctionsBase;

    static constexpr std::uint32_t kFreePosition = 1;
    static constexpr std::uint32_t kFreeItemDataVersion = 2;

    // The producer of the single part and of the discount group (string
    // 4001), set when the library is loaded.
    QString GroupName;

    // Stores the free position as Mode says (see CExeFunctionsBase::Store);
    // a failure is reported in a message box. 1 stored, 0 failed.
    int Save(const FreeItemFields &record, CMemStream *output);
    // Callback 4's work: the parsed position stored again into `output`.
    bool Refresh(OwnPosition &position, CMemStream &output);
    // The dialog's record of a stored position: its private data completed
    // by quantity and typed number from the body. False when the private
    // data cannot be read.
    static bool ReadRecord(OwnPosition &position, FreeItemFields &record);

    static void WriteFreeItemData(CMemStream &stream, const FreeItemFields &record);
    // Reads unit, article number, description, price, range value and
    // orderable from position 0; false for a version above 2 or data too short.
    static bool ReadFreeItemData(CMemStream &stream, FreeItemFields &record);
    // The answer to callback 5: one group "0" of producer GroupName.
    void WriteDiscountGroups(CMemStream &stream) const;
};

}  // namespace handposten
