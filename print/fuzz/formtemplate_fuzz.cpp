// Any bytes as the form file of a print run: the main program's reader loads
// it (answering Yes to a wrong tag), and every row, column span and font the
// printing asks for is answered from inside the form.
#include "platform/prompt.h"
#include "print/formtemplate.h"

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

void check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static LoadAnyway yes;
    platform::setPrompt(&yes);
    const QString path = dir.filePath("form.tp1");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    CFormTemplate form;
    check(form.Read(path));
    const int kinds[][2] = {{0, 800}, {0, 0}, {0, 500}, {0, 1000}, {0, 1005}, {1, 1}, {2, 2}, {3, 1}, {4, 1}};
    for (const auto &k : kinds) {
        int index = -1;
        if (form.FindRow(k[0], k[1], &index, false))
            check(index >= 0 && std::size_t(index) < form.Rows().size());
    }
    FormRect span;
    for (const RowLayout &row : form.Rows()) {
        for (const RowCell &c : row.Cells) {
            (void)form.GetColumnSpan(c.FromColumn, c.ToColumn, &span);
            check(form.Fonts().empty() ? c.FontNr == 0 : std::size_t(c.FontNr) < form.Fonts().size());
            check(c.Font == form.GetFont(c.FontNr));
        }
        for (const RowLine &l : row.Lines)
            (void)form.GetColumnSpan(l.FromColumn, l.ToColumn, &span);
    }
    platform::setPrompt(nullptr);
    return 0;
}
