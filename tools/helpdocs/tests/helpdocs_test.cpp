// The help documents of the installation tree, read back with poppler's pdftotext.
#include "tools/helpdocs/numberinghelp.h"
#include "tools/helpdocs/pdfdocument.h"

#include "platform/testing/outsideprogram.h"
#include "platform/testing/testfiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The text of a PDF with every run of blanks and line ends made one blank; empty when pdftotext failed.
QString pdfText(const QString &relative)
{
    testing_support::OutsideProgram process;
    process.start(QStringLiteral("pdftotext"), {testing_support::binaryPath(relative), QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" "));
}

TEST(NumberingHelp, ExamplesAreWhatTheNumberingGives)
{
    const QString text = pdfText(QStringLiteral("dist/ItemNumbering.pdf"));
    ASSERT_FALSE(text.isEmpty());
    qsizetype from = 0;
    for (const NumberingExample &example : NumberingExamples()) {
        const std::optional<ExampleResult> result = NumberExample(example);
        ASSERT_TRUE(result) << example.Heading.toStdString();
        ASSERT_EQ(result->Numbers.size(), example.Positions.size());
        // In the document's order, each after the one before.
        for (const QString &line : {example.Heading, NumbersLine(*result), SuggestionLine(*result)}) {
            const qsizetype at = text.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString();
            if (at >= 0)
                from = at + line.size();
        }
    }
}

TEST(NumberingHelp, ExamplesShowTheRulesAtWork)
{
    // The document's claims, against the numbering itself.
    const QList<NumberingExample> examples = NumberingExamples();
    ASSERT_GE(examples.size(), 6);
    EXPECT_EQ(NumberExample(examples[0])->Numbers, (QStringList{"1", "1.1", "1.2", "", "2", "2.1"}));
    EXPECT_EQ(NumberExample(examples[1])->Numbers, (QStringList{"010", "010.010", "010.020", "", "020", "020.010"}));
    EXPECT_EQ(NumberExample(examples[2])->Numbers, (QStringList{"1", "1.P010", "1.P020", "1.P030"}));
    EXPECT_EQ(NumberExample(examples[4])->Numbers, (QStringList{"010", "040", "050"}));
    const std::optional<ExampleResult> typed = NumberExample(examples[5]);
    EXPECT_EQ(typed->Numbers, (QStringList{"1", "A.17", "2", "1.2.030"}));
    EXPECT_EQ(typed->Suggestion, u"1.2.040");
}

TEST(HelpPdf, AHeadingStaysWithTheTextItHeads)
{
    // Filler of growing length moves a heading with its paragraph over the
    // whole lower part of the first page and beyond, its foot included.
    QTemporaryDir dir;
    for (int lines = 40; lines <= 80; ++lines) {
        const QString html = u"<p>"_s + QStringList(lines, u"Zeile"_s).join(u"<br>") +
                             u"</p><h3><a name=\"heading\"></a>Überschrift</h3><p><a name=\"text\"></a>Text</p>"_s;
        const std::optional<QHash<QString, int>> pages = WriteHelpPdf(html, u"Test"_s, QString(), dir.filePath(u"a.pdf"_s));
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->value(u"heading"_s), pages->value(u"text"_s)) << lines << " lines before";
    }
}

TEST(NumberingHelp, SpeaksGerman)
{
    const QString text = pdfText(QStringLiteral("dist/ItemNumbering.pdf"));
    EXPECT_TRUE(text.contains(u"Positionsnummerierung"));
    EXPECT_TRUE(text.contains(u"Schrittwert bei Eingabe einer vollständigen Positionsnummer"));
    EXPECT_TRUE(text.contains(u"für alle Stufen"));
}

}  // namespace
