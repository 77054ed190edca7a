#pragma once
// One sheet of an in-memory workbook: a rectangular grid of cells that grows
// on demand, up to the format's 65536 rows and 256 columns. The saved extents
// follow the grid (every cell ever asked for), not only the cells with values.

#include <QByteArray>

#include <vector>

#include "exchange/xlscell.h"

class XlsSheet
{
public:
    static constexpr quint32 MaxRows = 65536;
    static constexpr quint32 MaxColumns = 256;

    explicit XlsSheet(QByteArray name) : m_name(std::move(name)) {}

    // The sheet's name, 8-bit characters.
    const QByteArray &Name() const { return m_name; }

    // The cell (row, column), growing the grid to include it; none beyond the
    // limits, and the grid stays as it was. The cell stays valid until the
    // grid grows again.
    XlsCell *Cell(quint32 row, quint32 column);

    quint32 TotalRows() const { return quint32(m_rows.size()); }
    quint32 TotalColumns() const { return m_columns; }
    // The cells of a row as stored: at most TotalColumns() of them; the
    // columns after the last stored cell are Undefined.
    const std::vector<XlsCell> &StoredCells(quint32 row) const { return m_rows[row]; }

private:
    QByteArray m_name;
    quint32 m_columns = 0;
    // Rows hold cells only up to their last touched column, so a wide sheet
    // with short rows stays small.
    std::vector<std::vector<XlsCell>> m_rows;
};
