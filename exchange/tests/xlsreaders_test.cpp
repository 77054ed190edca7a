// Outside readers on our workbooks: olefile and xlrd (Python) read the file
// back; our own checker verifies the stream positions they ignore.

#include "exchange/xlsworkbook.h"

#include "exchange/testing/outsidetools.h"
#include "sampleworkbook.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace {

using CellKey = std::tuple<int, int, int>;

class XlsReaders : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!pythonAvailable())
            GTEST_SKIP() << "no /usr/bin/python3";
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(XlsReaders, OlefileAndXlrdReadEverySheetAndCell)
{
    XlsWorkbook book;
    const SampleWorkbook sample = fillSampleWorkbook(book);
    const QString path = m_dir.filePath("sample.xls");
    ASSERT_TRUE(book.SaveAs(path));
    QByteArray stream;
    ASSERT_TRUE(book.BuildStream(stream));

    const QString streamPath = m_dir.filePath("sample.stream");
    const ToolRun run = runPythonTool("readback.py", {path, streamPath});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(testing_support::readFile(streamPath) == stream) << "olefile reads another Workbook stream";

    const QJsonObject result = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(result["entries"].toArray(), QJsonArray({"Workbook"}));
    const QJsonArray sheets = result["sheets"].toArray();
    ASSERT_EQ(sheets.size(), sample.sheetNames.size());

    std::map<CellKey, ExpectedCell> expected;
    for (const ExpectedCell &c : sample.cells)
        expected[{c.sheet, c.row, c.column}] = c;
    int seen = 0;
    for (int s = 0; s < sheets.size(); ++s) {
        const QJsonObject sheet = sheets[s].toObject();
        EXPECT_EQ(sheet["name"].toString(), sample.sheetNames[s]);
        for (const QJsonValue v : sheet["cells"].toArray()) {
            const QJsonArray cell = v.toArray();
            const CellKey key{s, cell[0].toInt(), cell[1].toInt()};
            const auto found = expected.find(key);
            if (found == expected.end()) {
                ADD_FAILURE() << "unexpected cell " << s << "/" << cell[0].toInt() << "/" << cell[1].toInt();
                continue;
            }
            ++seen;
            const ExpectedCell &e = found->second;
            SCOPED_TRACE(testing::Message() << "sheet " << s << " row " << e.row << " column " << e.column);
            if (e.isText) {
                EXPECT_EQ(cell[2].toString(), QString("text"));
                EXPECT_TRUE(cell[3].toString() == e.text) << cell[3].toString().left(80).toStdString();
            } else {
                EXPECT_EQ(cell[2].toString(), QString("number"));
                EXPECT_EQ(cell[3].toDouble(), e.number);
            }
        }
    }
    EXPECT_EQ(seen, int(sample.cells.size()));
}

TEST_F(XlsReaders, IndexAndDbCellPositionsHold)
{
    XlsWorkbook sampleBook;
    fillSampleWorkbook(sampleBook);
    const QString samplePath = m_dir.filePath("sample.xls");
    ASSERT_TRUE(sampleBook.SaveAs(samplePath));

    // A sheet of many rows with runs, gaps and rows in every block.
    XlsWorkbook big;
    big.New(1);
    for (quint32 r = 0; r < 3000; r += (r % 7) + 1)
        for (quint32 c = 0; c < 12; ++c)
            if ((r + c) % 5)
                big.GetSheet(0)->Cell(r, c)->SetNumber((r + c) % 3 ? r * 0.25 : r * 0.001);
    const QString bigPath = m_dir.filePath("big.xls");
    ASSERT_TRUE(big.SaveAs(bigPath));

    XlsWorkbook empty;
    empty.New(1);
    const QString emptyPath = m_dir.filePath("empty.xls");
    ASSERT_TRUE(empty.SaveAs(emptyPath));

    for (const QString &path : {samplePath, bigPath, emptyPath}) {
        const ToolRun run = runPythonTool("biffcheck.py", {path});
        EXPECT_EQ(run.exitCode, 0) << path.toStdString() << ": " << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray("ok\n"));
    }
}
