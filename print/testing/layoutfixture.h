#pragma once
// Forms for the layout tests and benchmark: built in memory, written with the form-file
// writer into a temporary folder and read back as the main program reads them.
// At 254 dpi a tenth of a millimetre is one pixel, and a 10-point font of the
// recording canvas is 35 pixels per line and 17 per character.

#include "print/formtemplate.h"

#include "core/formfile.h"

#include <QTemporaryDir>

namespace layout_fixture {

inline RowCell cell(int from, int to, const QString &value, int adjust = 0, int fontNr = 0)
{
    RowCell c;
    c.FromColumn = from;
    c.ToColumn = to;
    c.Value = value;
    c.Adjust = adjust;
    c.FontNr = fontNr;
    return c;
}

inline RowLine rule(int from, int to, int posY, int size)
{
    return RowLine{from, to, posY, size};
}

inline RowLayout row(int typ, int id, std::vector<RowCell> cells, std::vector<RowLine> lines = {}, int before = 0,
                     int after = 0)
{
    RowLayout r;
    r.PlugInTyp = typ;
    r.PlugInPositionID = id;
    r.DistanceBefore = before;
    r.DistanceAfter = after;
    r.Cells = std::move(cells);
    r.Lines = std::move(lines);
    return r;
}

inline SiteObject textObject(const FormRect &rect, const QString &value, int adjust = 0)
{
    SiteObject o;
    o.Rect = rect;
    o.Value = value;
    o.TextAdjust = adjust;
    return o;
}

// Columns number (0..100), text (100..600), price (600..800); work area of
// the first page from y 300, of the following pages from y 100, both 800 wide.
inline FormLayout basicForm(int pageBottom = 1300)
{
    FormLayout form;
    form.Width = 2100;
    form.Height = 2970;
    form.WorkAreaSite1 = FormRect{100, 300, 900, pageBottom};
    form.WorkAreaSite2 = FormRect{100, 100, 900, pageBottom};
    form.Columns = {WorkAreaColumn{0, 0, 100}, WorkAreaColumn{0, 100, 600}, WorkAreaColumn{0, 600, 800}};
    form.Rows = {
        row(0, 800, {cell(0, 0, "Pos"), cell(1, 1, "Text"), cell(2, 2, "Preis", 1)}),
        row(0, 0, {cell(0, 0, "#POS_NR#"), cell(1, 1, "#POS_DESCRIPTION#"), cell(2, 2, "#POS_GPRICE#", 1)}),
    };
    for (RowLayout &r : form.Rows)
        for (RowCell &c : r.Cells)
            c.Font = LogFont();
    return form;
}

// Writes the form and reads it into a CFormTemplate.
class FormFiles
{
public:
    QString folder() const { return m_dir.path() + u'/'; }

    // False when the form could not be written or read back.
    bool load(FormLayout layout, CFormTemplate &form, const QString &name = QStringLiteral("form.tp1"))
    {
        const QString path = folder() + name;
        return m_dir.isValid() && FormFile::Save(path, layout) && form.Read(path);
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace layout_fixture
