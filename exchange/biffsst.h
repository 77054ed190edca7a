#pragma once
// SST, the shared string table of the workbook: the number of string cells,
// the number of strings and the strings themselves.
//
// The table breaks into CONTINUE records by its own rules: a string that fits
// stays whole; a string that meets fewer than 12 free bytes begins the next
// record with its header; any other string is split, its header and first
// characters staying in the current record, and every further record of it
// beginning with one option byte (the string's flags). A UTF-16 character is
// never cut in half.

#include <vector>

#include "exchange/biffrecord.h"
#include "exchange/biffstrings.h"

class BiffSst : public BiffRecord
{
public:
    BiffSst() : BiffRecord(0x00FC) {}

    // Includes the option bytes that begin continued strings.
    quint64 DataSize() const override;

    quint32 m_stringCells = 0;  // string cells in the workbook
    std::vector<BiffLongString> m_strings;  // the table; its length is the number of strings

protected:
    void WriteData(uchar *data) const override;
    std::vector<quint64> Breaks() const override;

private:
    // Lays the table out; writes it too when `data` is given.
    quint64 Lay(std::vector<quint64> *breaks, uchar *data) const;
};
