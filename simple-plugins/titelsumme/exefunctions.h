#pragma once
// Builds and stores Titelsumme's positions (PlugInTyp 2): titles (kind 1),
// which open an outline level, and title sums (kind 2), which add up the
// positions since their title and name it in their caption.
//
// TitleData, a title's private data (little-endian): u32 version (3
// written; 0 to 3 read, below 3 the text in ANSI form, below 2 without
// level), the text, u32 level. A title sum has no private data.

#include "simple-plugins/frame/exefunctionsbase.h"

struct OwnPosition;

namespace titelsumme {

class CExeFunctions : public CExeFunctionsBase
{
public:
    using CExeFunctionsBase::CExeFunctionsBase;

    // TitlePositionType
    static constexpr std::uint32_t kTitle = 1;
    static constexpr std::uint32_t kTitleSum = 2;
    static constexpr std::uint32_t kTitleDataVersion = 3;
    static constexpr int kMaxLevel = 50;

    // Store the position as Mode says (see CExeFunctionsBase::Store); a
    // failure is reported in a message box. 1 stored, 0 failed.
    int SaveTitle(const QString &text, int level, CMemStream *output, bool manualNumberFlag,
                  const QString &manualNumber);
    // Finds the title again from the position before the sum (Index for an
    // append, Index - 1 when inserting or rebuilding) and writes the
    // caption with the title's current number; a sum without a title keeps
    // the error caption. Any mode but 1, 2 and 4 gives 0.
    int SaveTitelsumme(CMemStream *output);

    // The title a sum after position `start` belongs to: going back from
    // `start`, every sum closes one title, and the first title not closed
    // is it. -1 when there is none or a position cannot be read.
    std::intptr_t FindTitleForSum(std::intptr_t start) const;
    // 0 with the kind when the position is this library's, 1 when it is
    // another's, -1 when it cannot be fetched or parsed.
    int GetOwnPositionType(std::intptr_t index, std::uint32_t &type) const;
    // The host's number of the position; false when it has none.
    bool GetPositionNumberAt(std::intptr_t index, QString &number) const;

    // Callback 4's work: the parsed position stored again into `output`.
    bool Refresh(OwnPosition &position, CMemStream &output);

    static void WriteTitleData(CMemStream &stream, const QString &text, int level);
    // From position 0; false for a version above 3 or data too short. A
    // level outside 0 to 50 is taken as the nearest of the two.
    static bool ReadTitleData(CMemStream &stream, QString &text, int &level);

private:
    int Report(StoreResult result) const;
};

}  // namespace titelsumme
