// Writing an .xls workbook of 20,000 rows by 10 columns of mixed numbers and
// texts, beside LibreOffice headless converting the same data from CSV to
// .xls in the same run. Counters: the file size in bytes.

#include "exchange/xlsworkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

namespace {

// 20,000 rows of 10 cells, the same for the workbook and for the CSV.
constexpr int Rows = 20000;
constexpr int Columns = 10;

struct Value
{
    // Chooses which of the other two fields holds the cell's value; the other field is left at an
    // empty or zero value.
    bool isText;
    QString text;
    double number;
};

// A bill of quantities: position, article, description, unit, quantity,
// prices, programme, VAT rate, total.
Value valueAt(int r, int c)
{
    // Built once and shared by every call.
    static const QStringList units = {"Stk", "m", "Pkt", "Std"};
    switch (c) {
    // Every value depends only on row and column, so the workbook and the CSV hold the same data.
    case 0: return {false, {}, double(r + 1)};
    case 1: return {true, QStringLiteral("ART-%1").arg(100000 + r * 7), 0};
    // Text with umlauts and typographic quotes, some of its characters outside Latin-1.
    case 2: return {true, QStringLiteral("Schalter Größe %1, Wippe reinweiß „Serie %2“").arg(r % 250).arg(r % 9), 0};
    case 3: return {true, units[r % units.size()], 0};
    case 4: return {false, {}, (r % 17) * 0.5};
    case 5: return {false, {}, 12.34 + r % 100};
    // The total is column 4 times column 5 of the same row.
    case 6: return {false, {}, ((r % 17) * 0.5) * (12.34 + r % 100)};
    case 7: return {true, QStringLiteral("Programm %1 €").arg(r % 12), 0};
    case 8: return {false, {}, 19.0};
    default: return {false, {}, 1000.0 + r * 0.01};
    }
}

void fill(XlsWorkbook &book)
{
    // New(1) must come first, since GetSheet(0) asks for the sheet it creates.
    book.New(1);
    XlsSheet *sheet = book.GetSheet(0);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const Value v = valueAt(r, c);
            if (v.isText)
                sheet->Cell(r, c)->SetText(v.text);
            else
                sheet->Cell(r, c)->SetNumber(v.number);
        }
}

// Quotes every text and doubles its inner quotes, writes UTF-8, and prints numbers with 17
// significant digits so each double reads back unchanged.
QByteArray csv()
{
    QByteArray out;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if (c)
                out += ',';
            const Value v = valueAt(r, c);
            if (v.isText)
                out += '"' + v.text.toUtf8().replace("\"", "\"\"") + '"';
            else
                out += QByteArray::number(v.number, 'g', 17);
        }
        out += '\n';
    }
    return out;
}

void BM_XlsWorkbookFillAndSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.xls");
    for (auto _ : state) {
        XlsWorkbook book;
        fill(book);
        if (!book.SaveAs(path))
            state.SkipWithError("SaveAs failed");
    }
    // The size read after the loop is that of the last file written.
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_XlsWorkbookFillAndSave)->Unit(benchmark::kMillisecond);

void BM_XlsWorkbookSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.xls");
    XlsWorkbook book;
    fill(book);
    // The workbook is filled once outside the loop, so only the writing of the file is measured.
    for (auto _ : state)
        if (!book.SaveAs(path))
            state.SkipWithError("SaveAs failed");
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_XlsWorkbookSave)->Unit(benchmark::kMillisecond);

// Success means the process ended inside the timeout (300,000 ms), exited normally, and returned
// code 0; a hang or crash counts as failure.
bool convertWithLibreOffice(const QString &profile, const QString &csvPath, const QString &outDir)
{
    QProcess soffice;
    // The user installation points at a profile inside the temporary directory.
    soffice.start("/usr/bin/soffice", {"-env:UserInstallation=" + profile, "--headless", "--norestore",
                                       "--infilter=CSV:44,34,76,1", "--convert-to", "xls:MS Excel 97",
                                       "--outdir", outDir, csvPath});
    return soffice.waitForFinished(300000) && soffice.exitStatus() == QProcess::NormalExit
           && soffice.exitCode() == 0;
}

// The time includes LibreOffice's start; a first conversion before the
// measurement sets its private profile up.
void BM_LibreOfficeCsvToXls(benchmark::State &state)
{
    if (!QFileInfo("/usr/bin/soffice").isExecutable()) {
        state.SkipWithError("no /usr/bin/soffice");
        return;
    }
    QTemporaryDir dir;
    const QString csvPath = dir.filePath("bench.csv");
    QFile file(csvPath);
    // QFile::write returns -1 on error, hence the check for a negative value.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv()) < 0) {
        state.SkipWithError("cannot write the CSV file");
        return;
    }
    file.close();
    // LibreOffice wants the profile as a file URL, not as a plain path.
    const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
    // This conversion outside the loop sets the profile up; a failure here skips the whole
    // benchmark.
    if (!convertWithLibreOffice(profile, csvPath, dir.path())) {
        state.SkipWithError("LibreOffice failed");
        return;
    }
    for (auto _ : state)
        if (!convertWithLibreOffice(profile, csvPath, dir.path()))
            state.SkipWithError("LibreOffice failed");
    // LibreOffice names its output after the CSV's base name in the output directory.
    state.counters["bytes"] = double(QFileInfo(dir.filePath("bench.xls")).size());
}
// The work happens in a child process, so wall time is measured rather than this process's CPU
// time; a fixed three iterations keep the run short.
BENCHMARK(BM_LibreOfficeCsvToXls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
