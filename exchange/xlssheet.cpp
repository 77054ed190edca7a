/*
 * Grows the grid on access, checking the limits before anything changes, so a rejected call leaves
 * the extents as they were.
 */
#include "exchange/xlssheet.h"

XlsCell *XlsSheet::Cell(quint32 row, quint32 column)
{
    if (row >= MaxRows || column >= MaxColumns)
        return nullptr;
    if (column >= m_columns)
        m_columns = column + 1;
    // Resizing can move the row storage, which invalidates cell pointers handed out earlier.
    if (row >= m_rows.size())
        m_rows.resize(size_t(row) + 1);
    std::vector<XlsCell> &cells = m_rows[row];
    if (column >= cells.size())
        cells.resize(size_t(column) + 1);
    return &cells[column];
}
