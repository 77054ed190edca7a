/*
 * Keeps the workbook's sheets in order as owned pointers, names them, and saves them by building
 * the BIFF Workbook stream and writing it as the only stream of a new compound file. Inserting a
 * sheet moves only the owning pointers in the vector, so XlsSheet pointers returned earlier stay
 * valid.
 */
#include "exchange/xlsworkbook.h"

#include "exchange/biffworkbookglobals.h"
#include "exchange/biffworksheet.h"
#include "exchange/cfbfile.h"

#include <QtGlobal>

#include <limits>

namespace {
const QString WorkbookStreamName = QStringLiteral("Workbook");
}

XlsWorkbook::XlsWorkbook() = default;
XlsWorkbook::~XlsWorkbook() = default;

void XlsWorkbook::New(int sheets)
{
    m_sheets.clear();
    m_sheets.push_back(std::make_unique<XlsSheet>("Sheet1"));
    for (int i = 1; i < sheets; ++i)
        AddSheet(-1);
}

XlsSheet *XlsWorkbook::AddSheet(int index)
{
    // At most SheetCount() names are taken, so one of the next
    // SheetCount() + 1 numbers is free.
    for (qint64 k = qint64(m_sheets.size()) + 1;; ++k)
        if (XlsSheet *sheet = AddSheet(QByteArray("Sheet") + QByteArray::number(k), index))
            return sheet;
}

XlsSheet *XlsWorkbook::AddSheet(QByteArrayView name, int index)
{
    if (name.isEmpty() || name.size() > BiffShortString::MaxCharacters)
        return nullptr;
    for (const auto &sheet : m_sheets)
        if (sheet->Name() == name)
            return nullptr;
    // A negative index or one past the end appends; for example, index 99 in a four-sheet book
    // inserts at position 4.
    const size_t at = (index < 0 || size_t(index) > m_sheets.size()) ? m_sheets.size() : size_t(index);
    auto inserted = m_sheets.insert(m_sheets.begin() + qsizetype(at), std::make_unique<XlsSheet>(name.toByteArray()));
    return inserted->get();
}

XlsSheet *XlsWorkbook::GetSheet(int index) const
{
    if (index < 0 || size_t(index) >= m_sheets.size())
        return nullptr;
    return m_sheets[size_t(index)].get();
}

bool XlsWorkbook::SaveAs(const QString &path)
{
    QByteArray stream;
    if (!BuildStream(stream))
        return false;
    CfbFile file;
    // The && chain stops at the first failing step, and Commit runs only when the stream was added
    // and written.
    return file.Create(path)
        && file.AddStream(WorkbookStreamName) == CfbOk
        && file.WriteStream(WorkbookStreamName, stream.constData(), quint32(stream.size())) == CfbOk
        && file.Commit();
}
