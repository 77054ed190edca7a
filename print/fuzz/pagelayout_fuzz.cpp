// Any bytes as the form of a print run: the form is read (a wrong tag
// loaded anyway), a small bill is laid out on it on the recording canvas and
// every page is drawn. Nothing may crash, overflow or run away, whatever the
// form's lengths, distances, fonts and column numbers say.
#include "platform/prompt.h"
#include "print/formtemplate.h"
#include "print/pagelayout.h"
#include "print/recordingcanvas.h"
#include "print/testing/printfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

class LoadAnyway : public platform::Prompt
{
public:
    int ask(const QString &, const QString &, platform::PromptButtons, platform::PromptIcon) override
    {
        return platform::AnswerYes;
    }
};

QList<PrintLine> bill()
{
    QList<PrintLine> lines;
    const int kinds[][2] = {{2, 1}, {1, 1}, {1, 2}, {3, 1}, {4, 1}, {0, 500}, {2, 2}};
    for (int i = 0; i < 40; ++i) {
        PrintLine line;
        line.PlugInTyp = kinds[i % 7][0];
        line.PlugInPositionID = kinds[i % 7][1];
        line.PosNr = QString::number(i + 1);
        line.PosAmount = QStringLiteral("12");
        line.PosDescription = QStringLiteral("Wechselschalter unter Putz#BR#Rahmen 1-fach reinweiss");
        line.PosEPrice = QStringLiteral("12.50");
        line.PosGPrice = QStringLiteral("150.00");
        lines.append(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static LoadAnyway yes;
    static print_fixture::Settings settings;
    static CProjectData project;
    platform::setPrompt(&yes);
    const QString path = dir.filePath("form.tp1");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    CFormTemplate form;
    if (form.Read(path)) {
        const CPlaceholderReplacer replacer(project, settings.prices, settings.general);
        CPageLayout layout(form, replacer, dir.path() + u'/');
        FormEntry &entry = layout.Data().Form;
        entry.PriceMode = 4;
        entry.EndNetto = entry.EndTax = entry.EndBrutto = entry.EndText = entry.EndPGSum = 1;
        QList<PgSumLine> sums(2);
        sums[0] = PgSumLine{"A1", "Varnex", 10, 11.9, 10, 0};
        sums[1] = PgSumLine{"B2", "Elektro", 5, 5.95, 5, 0};
        CRecordingCanvas canvas(600);
        layout.Layout(canvas, bill(), sums, 1500, 19);
        // At most one page per line more than the lines take.
        if (layout.PageCount() < 1 || layout.PageCount() > 40 + 4 + 2 + 1)
            std::abort();
        for (int page = 1; page <= layout.PageCount(); ++page)
            layout.PrintPage(canvas, page);
    }
    platform::setPrompt(nullptr);
    return 0;
}
