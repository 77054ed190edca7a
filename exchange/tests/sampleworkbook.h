#pragma once
// A workbook that exercises what outside readers must read back: texts with
// umlauts and "€", a shared string table across CONTINUE records (and one
// string longer than a record), 8-bit texts, integers in and beyond the RK
// range, doubles that take the RK form and doubles that do not, gaps, several
// row blocks, and sheets whose first value is far down or that stay empty.

#include <QString>
#include <QStringList>

#include <vector>

class XlsWorkbook;

struct ExpectedCell
{
    int sheet;
    int row;
    int column;
    bool isText;
    QString text;
    double number;
};

struct SampleWorkbook
{
    QStringList sheetNames;
    std::vector<ExpectedCell> cells;
};

SampleWorkbook fillSampleWorkbook(XlsWorkbook &book);
