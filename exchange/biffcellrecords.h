#pragma once
// The cell records the save writes: LABELSST (a text of the shared string
// table), NUMBER (a double), RK (one RK number) and MULRK (RK numbers of
// neighbouring cells in one row).

#include <vector>

#include "exchange/biffrecord.h"

class BiffLabelSst : public BiffRecord
{
public:
    BiffLabelSst() : BiffRecord(0x00FD) {}
    quint64 DataSize() const override { return 10; }

    quint16 m_row = 0;
    quint16 m_column = 0;
    quint16 m_xfIndex = 0;
    quint32 m_stringIndex = 0;

protected:
    void WriteData(uchar *data) const override;
};

class BiffNumber : public BiffRecord
{
public:
    BiffNumber() : BiffRecord(0x0203) {}
    quint64 DataSize() const override { return 14; }

    quint16 m_row = 0;
    quint16 m_column = 0;
    quint16 m_xfIndex = 0;
    double m_value = 0.0;

protected:
    void WriteData(uchar *data) const override;
};

class BiffRk : public BiffRecord
{
public:
    BiffRk() : BiffRecord(0x027E) {}
    quint64 DataSize() const override { return 10; }

    quint16 m_row = 0;
    quint16 m_column = 0;
    quint16 m_xfIndex = 0;
    quint32 m_rk = 0;

protected:
    void WriteData(uchar *data) const override;
};

class BiffMulRk : public BiffRecord
{
public:
    struct Cell
    {
        quint16 xfIndex = 0;
        quint32 rk = 0;
    };

    BiffMulRk() : BiffRecord(0x00BD) {}
    // A MULRK holds at least one cell.
    quint64 DataSize() const override { return 6 + 6 * quint64(m_cells.size()); }

    quint16 m_row = 0;
    quint16 m_firstColumn = 0;
    std::vector<Cell> m_cells;  // in column order from m_firstColumn
    quint16 m_lastColumn = 0;

protected:
    void WriteData(uchar *data) const override;
};
