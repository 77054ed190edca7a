#pragma once
// The main program's read-only view of one print form: printing and the
// exports `Read` the chosen form's file before each run, then look row
// layouts up with `FindRow` and column extents with `GetColumnSpan`.
//
// Units as in FormLayout: tenths of a millimetre, font heights in points.
// Every object and cell carries the font its FontNr names (`Font`); a FontNr
// outside the font table was set to 0 when reading, and `GetFont` answers for
// any number (font 0, or the default font for a form without fonts).

#include "core/formlayout.h"

#include <QString>

class CFormTemplate
{
public:
    CFormTemplate();
    ~CFormTemplate();

    // Replaces the whole content with the form file's. False when the file
    // cannot be opened (IDS_ERR_CANNOT_OPEN_FILE) or the user declines a file with
    // another "ID" or "Version" (IDS_ERR_DAMAGED_FILE_LOAD_ANYWAY); the template is then empty.
    bool Read(const QString &path);

    // The first row for (plugInTyp, plugInPositionID); without one and unless
    // `exact`, the first general row (0, 0). False, `index` untouched, when
    // neither exists.
    bool FindRow(int plugInTyp, int plugInPositionID, int *index, bool exact) const;

    // left := left edge of `firstColumn`, right := right edge of `lastColumn`,
    // top = bottom = 0. An index outside the columns (a cell of a hand-edited
    // file) gives false and an empty rectangle.
    bool GetColumnSpan(int firstColumn, int lastColumn, FormRect *out) const;

    void Clear();

    std::int32_t Width() const { return m_form.Width; }
    std::int32_t Height() const { return m_form.Height; }
    const std::vector<LogFont> &Fonts() const { return m_form.Fonts; }
    const LogFont &GetFont(int fontNr) const { return m_form.FontFor(fontNr); }
    const std::vector<SiteObject> &Site1Objects() const { return m_form.Site1Objects; }
    const std::vector<SiteObject> &Site2Objects() const { return m_form.Site2Objects; }
    const FormRect &WorkAreaSite1() const { return m_form.WorkAreaSite1; }
    const FormRect &WorkAreaSite2() const { return m_form.WorkAreaSite2; }
    const std::vector<WorkAreaColumn> &Columns() const { return m_form.Columns; }
    const std::vector<RowLayout> &Rows() const { return m_form.Rows; }
    const FormLayout &Layout() const { return m_form; }
    // True when a row cell's Value holds "#POS_UNITS_SOURCEPOSNR#".
    bool HasSourcePosNr() const { return m_hasSourcePosNr; }

private:
    FormLayout m_form;
    bool m_hasSourcePosNr = false;
};
