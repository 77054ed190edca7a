// The project file reader on arbitrary bytes, answering Yes to the CRC
// question so damaged content is read too, then the renumbering with a full
// refresh. What it accepts must write, read and write again to the same bytes.
#include "core/openfileversionquestion.h"
#include "core/projectfile.h"

#include "core/testing/fakeplugin.h"

#include "platform/prompt.h"

#include <cstdlib>
#include <cstring>

namespace {

class YesPrompt : public platform::Prompt
{
public:
    int ask(const QString &, const QString &, platform::PromptButtons, platform::PromptIcon) override
    {
        return platform::AnswerYes;
    }
};

class FixedVersionAnswer : public OpenFileVersionQuestion
{
public:
    int AskOpenFileVersion() override { return answer; }
    int answer = 0;
};

QByteArray image(const CProjectData &project)
{
    CMemStream s;
    WriteProject(project, s);
    return QByteArray(reinterpret_cast<const char *>(s.GetData()), s.GetLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    static YesPrompt prompt;
    static FixedVersionAnswer version;
    platform::setPrompt(&prompt);
    setOpenFileVersionQuestion(&version);
    version.answer = size == 0 ? 0 : (data[size - 1] % 3 == 0 ? 0 : data[size - 1] % 3 + 1);

    CMemStream in;
    in.SetContent(data, std::uint32_t(size));
    CProjectData project;
    if (!ReadProject(project, in))
        return 0;
    testing_support::FakePlugIn plugin;
    project.RenumberPositions(1, plugin);
    QString suggestion;
    project.SuggestNextNumber(suggestion);

    const QByteArray first = image(project);
    CMemStream again;
    again.SetContent(first.constData(), std::uint32_t(first.size()));
    CProjectData reread;
    if (!ReadProject(reread, again) || image(reread) != first)
        std::abort();
    return 0;
}
