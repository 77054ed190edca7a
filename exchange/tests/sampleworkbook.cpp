/*
 * Fills a new four-sheet workbook and records every value it writes, with its sheet, row and
 * column, so a test can compare what an outside reader shows against the list. The three lambdas
 * write a text, double or int cell and append the matching ExpectedCell in the same step, which
 * keeps the book and the list in step. The one 8-bit cell is written and recorded by hand. Sheet
 * names are read back right after New, so callers can find per-sheet output by name.
 */
#include "sampleworkbook.h"

#include "exchange/xlsworkbook.h"

SampleWorkbook fillSampleWorkbook(XlsWorkbook &book)
{
    SampleWorkbook sample;
    book.New(4);
    for (int s = 0; s < book.SheetCount(); ++s)
        sample.sheetNames << QString::fromLatin1(book.GetSheet(s)->Name());

    const auto text = [&](int s, int r, int c, const QString &t) {
        book.GetSheet(s)->Cell(r, c)->SetText(t);
        // Text entries carry 0 as their number; only the text field is compared for them.
        sample.cells.push_back({s, r, c, true, t, 0});
    };
    const auto number = [&](int s, int r, int c, double x) {
        book.GetSheet(s)->Cell(r, c)->SetNumber(x);
        sample.cells.push_back({s, r, c, false, {}, x});
    };
    const auto integer = [&](int s, int r, int c, int v) {
        book.GetSheet(s)->Cell(r, c)->SetInt(v);
        // Integers are recorded as doubles, so a reader that prints them as plain numbers is
        // checked through the same field.
        sample.cells.push_back({s, r, c, false, {}, double(v)});
    };

    const QStringList head = {"Pos", "Menge", "Einheit", "Bezeichnung", "Preis €"};
    for (int c = 0; c < head.size(); ++c)
        text(0, 0, c, head[c]);
    for (int i = 1; i <= 80; ++i) {
        integer(0, i, 0, i);
        number(0, i, 1, i * 0.5);
        // Row 7 leaves column 2 unwritten, so there is no expected entry there and that cell must
        // read back empty.
        if (i != 7)
            text(0, i, 2, i % 3 ? QStringLiteral("Stk") : QStringLiteral("m"));
        text(0, i, 3, QStringLiteral("Schalter Größe Ä Ö Ü ß € Nr. %1 — Wippe, reinweiß, „Serie“").arg(i));
        // Odd rows get 5678.91 + i (row 1: 5679.91); even rows get 12.5 * i (row 2: 25).
        number(0, i, 4, i % 2 ? 5678.91 + i : 12.5 * i);
    }
    QString longText;
    // The loop stops once the text holds at least 20000 QChars; each piece adds at least four.
    for (int i = 0; longText.size() < 20000; ++i)
        longText += QStringLiteral("Ä%1€ ").arg(i);
    // Row 81 is skipped, so this long text follows a blank row.
    text(0, 82, 0, longText);
    // SetAnsiText takes raw bytes, so this cell is recorded by hand with the Unicode text a reader
    // must show.
    book.GetSheet(0)->Cell(83, 0)->SetAnsiText("Gr\xFC\xDF" "e");
    sample.cells.push_back({0, 83, 0, true, QStringLiteral("Grüße"), 0});
    text(0, 83, 1, QStringLiteral("Text mit \"Anführung\", Komma; Semikolon"));
    integer(0, 84, 0, 1 << 29);
    integer(0, 84, 1, -3);
    integer(0, 84, 2, 0);
    integer(0, 84, 3, -(1 << 29));
    const double doubles[] = {0.07, 1234.56, 0.001, -2.5, 1e10, 123456789.125, 99999.99, -0.01};
    for (int c = 0; c < 8; ++c)
        number(0, 85, c, doubles[c]);

    text(1, 0, 0, QStringLiteral("zweites Blatt"));
    // The sheet's second value jumps from row 0 to row 40, leaving a gap of empty rows.
    number(1, 40, 1, 2.5);
    integer(1, 40, 2, 3);

    text(2, 45, 3, QStringLiteral("weit unten"));
    number(2, 100, 0, 7.25);
    // Sheet4 stays empty.
    return sample;
}
