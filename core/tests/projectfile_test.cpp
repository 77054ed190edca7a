/*
 * Exercises ReadProject and WriteProject on the binary project file. The file holds a 16-byte
 * signature, a version word, a CRC word at offset 20 over everything from offset 24, eight header
 * texts, the price level, the position count and size-prefixed containers, then optionally the
 * numbering rules and the typed-number step. Helpers build files by hand with Bytes, fill in the
 * CRC, and run ReadProject with a scripted prompt and a scripted version question, reporting the
 * result, the texts shown and how often the version was asked. Cases cover an exact byte image,
 * round trips, each refusal, older versions and files that end early.
 */
#include "core/openfileversionquestion.h"
#include "core/projectdocument.h"
#include "core/projectfile.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include "core/testing/fakeplugin.h"

#include "plugin-interface/testing/bytes.h"

#include "platform/stringformat.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"

#include "plugin-interface/testing/streambytes.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>

using namespace Qt::StringLiterals;
using namespace testing_support;

namespace {

// The file's CRC bit by bit: reflected polynomial 0xEDB88320, start 0, no final inversion.
std::uint32_t referenceCrc(const QByteArray &bytes, qsizetype from)
{
    std::uint32_t reg = 0;
    // Starting at from keeps the signature, version and CRC slot out of the sum.
    for (qsizetype i = from; i < bytes.size(); ++i) {
        reg ^= std::uint8_t(bytes[i]);
        for (int k = 0; k < 8; ++k)
            reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
    }
    return reg;
}

// Puts the right CRC into a hand-written file.
QByteArray withCrc(QByteArray file)
{
    // 24 is the 16 signature bytes plus the version and CRC words. The CRC goes into bytes 20 to
    // 23, which the sum leaves out, so writing it does not change the sum.
    const std::uint32_t crc = referenceCrc(file, 24);
    file.replace(20, 4, Bytes().u32(crc).data);
    return file;
}

// A file up to and including the position count, current string form.
Bytes fileHead(std::uint32_t version, std::uint32_t positions)
{
    Bytes b;
    // The CRC slot stays 0 until withCrc fills it.
    b.raw("QZWKPROJECTXXXXX").u32(version).u32(0);
    for (int i = 0; i < 8; ++i)
        b.w(QString());
    // Price level 1, then the count; callers append containers and, if wanted, rules and step.
    return b.u32(1).u32(positions);
}

class ScriptedVersionQuestion : public OpenFileVersionQuestion
{
public:
    // Registers itself as the version question for its lifetime and unregisters on destruction, so
    // no later test reaches a destroyed object.
    ScriptedVersionQuestion() { setOpenFileVersionQuestion(this); }
    ~ScriptedVersionQuestion() override { setOpenFileVersionQuestion(nullptr); }
    int AskOpenFileVersion() override
    {
        ++asked;
        return answer;
    }
    // Refused unless a test sets an answer; asked counts the calls.
    int answer = Refused;
    int asked = 0;
};

struct ReadOutcome
{
    int result;
    QStringList texts;
    int versionQuestions;
};

ReadOutcome read(const QByteArray &file, CProjectData &project, std::initializer_list<int> answers = {},
                 int versionAnswer = OpenFileVersionQuestion::Refused)
{
    platform::ScriptedPrompt prompt;
    // answers feeds the yes/no prompts in order, and texts collects every message shown during the
    // read.
    prompt.script(answers);
    ScriptedVersionQuestion question;
    question.answer = versionAnswer;
    CMemStream s;
    // The stream is loaded from memory, so any QByteArray can be fed to ReadProject.
    s.SetContent(file.constData(), std::uint32_t(file.size()));
    const int result = ReadProject(project, s);
    return {result, prompt.texts, question.asked};
}

}  // namespace

TEST(ProjectFile, NewProjectMatchesTheHandWrittenBytes)
{
    CProjectDocument doc;
    doc.NewProject(0);
    CMemStream image;
    WriteProject(doc.Project(), image);

    // withCrc is applied to the expected bytes, so the CRC field is compared too.
    const QByteArray expected = withCrc(hex(
        "51 5A 57 4B 50 52 4F 4A 45 43 54 58 58 58 58 58"  // "QZWKPROJECTXXXXX"
        "03 00 00 00  00 00 00 00"                         // version 3, CRC slot
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // eight empty header texts
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "01 00 00 00"                                      // price level 1
        "00 00 00 00"                                      // no positions
        "01 00 00 00"                                      // one rule:
        "00 00 00 00  02 00 00 00 23 00  01 00 00 00  01 00 00 00  02 00 00 00 2E 00"
        "0A 00 00 00"));                                   // typed-number step 10
    EXPECT_EQ(contentOf(image), expected);
    // WriteProject leaves the stream position at 24, just after the CRC slot.
    EXPECT_EQ(image.GetPosition(), 24u);
}

TEST(ProjectFile, RoundTripKeepsEverythingByteForByte)
{
    CProjectData project;
    project.ProjectNr = u"P-2024/17"_s;
    project.ProjectInfo = u"Neubau Müller"_s;
    project.CustomerSalutation = u"Herr"_s;
    project.CustomerName1 = u"Jürgen Groß"_s;
    project.CustomerName2 = u"c/o Büro"_s;
    project.CustomerStreet = u"Hauptstraße 5"_s;
    project.CustomerZipCode = u"12345"_s;
    project.CustomerCity = u"Köln"_s;
    project.PriceLevel = 3;
    project.AddPosition(makeContainer(2, kTitle, 1));
    project.AddPosition(makeContainer(3, kPriced, 0, 1, u"A.1"_s));
    CByteBuffer opaque;  // containers are stored as they are, readable or not
    opaque.Set("\x01\x02\x03", 3);
    project.AddPosition(opaque);
    project.AddPosition(CByteBuffer());
    // Level 2 is set before level 0, yet the file still lists level 0 first, as the last check
    // shows.
    project.NumberingRules.SetRule(2, {u"P###"_s, 10, 10, u" - "_s});
    project.NumberingRules.SetRule(0, {u"##"_s, 1, 1, u"."_s});
    project.NumberingRules.SetManualNumberStep(7);

    CMemStream image;
    WriteProject(project, image);
    const QByteArray first = contentOf(image);

    CProjectData reread;
    const ReadOutcome outcome = read(first, reread);
    ASSERT_EQ(outcome.result, 1);
    EXPECT_TRUE(outcome.texts.isEmpty());
    EXPECT_EQ(reread.CustomerName1, project.CustomerName1);
    EXPECT_EQ(reread.CustomerCity, project.CustomerCity);
    EXPECT_EQ(reread.ProjectNr, project.ProjectNr);
    EXPECT_EQ(reread.PriceLevel, 3);
    ASSERT_EQ(reread.GetPositionCount(), 4);
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(bytesOf(reread.GetPosition(i).Container), bytesOf(project.GetPosition(i).Container)) << i;
    EXPECT_EQ(reread.NumberingRules.GetRules(), project.NumberingRules.GetRules());
    EXPECT_EQ(reread.NumberingRules.GetManualNumberStep(), 7u);

    // Writing the reread project into the same stream must give the first image again, byte for
    // byte.
    WriteProject(reread, image);
    EXPECT_EQ(contentOf(image), first);
    // The rules go out in ascending level order.
    EXPECT_LT(first.indexOf(Bytes().w(u"##"_s).data), first.indexOf(Bytes().w(u"P###"_s).data));
}

TEST(ProjectFile, Refusals)
{
    const QByteArray good = withCrc(fileHead(3, 0).data);
    // Changing bytes below 24 leaves the CRC valid, so only the signature check or the first-word
    // check can refuse these two files.
    QByteArray wrongSignature = good;
    wrongSignature[3] = 'X';
    QByteArray otherFirstWord = good;
    otherFirstWord.replace(0, 4, hex("9B EB CF 18"));
    const QString damaged = GetString(varnexexe::IDS_ERR_FILE_DAMAGED);
    struct Case {
        const char *what;
        QByteArray file;
        QString message;
    };
    // Every case expects result 0 and exactly one message. A file cut before the CRC is complete,
    // or a count or length that runs past the end of the bytes, reads as damaged; only the
    // signature and the version have messages of their own.
    const Case cases[] = {
        {"empty", {}, damaged},
        {"15 bytes", good.left(15), damaged},
        {"signature only", good.left(16), damaged},
        {"no CRC", good.left(22), damaged},
        {"first word 0x18CFEB9B", otherFirstWord, damaged},
        {"wrong signature", wrongSignature, GetString(varnexexe::IDS_ERR_NOT_A_PROJECT_FILE)},
        {"version 4", withCrc(fileHead(4, 0).data), platform::sformat(GetString(varnexexe::IDS_ERR_FILE_VERSION), 4)},
        {"position count beyond the bytes", withCrc(fileHead(3, 2).u32(0).data), damaged},
        {"container size beyond the bytes", withCrc(fileHead(3, 1).u32(5).raw("abcd").data), damaged},
        {"rule count beyond the bytes", withCrc(fileHead(3, 0).u32(0x7FFFFFFF).u32(0).data), damaged},
        {"rule separator beyond the bytes",
         withCrc(fileHead(3, 0).u32(1).u32(0).w(u"#"_s).u32(1).u32(1).u32(0x7FFFFFFF).data), damaged},
        {"header text beyond the bytes", withCrc(Bytes().raw("QZWKPROJECTXXXXX").u32(3).u32(0).u32(0x7FFFFFF0).data),
         damaged},
    };
    for (const Case &c : cases) {
        CProjectData project;
        const ReadOutcome outcome = read(c.file, project);
        EXPECT_EQ(outcome.result, 0) << c.what;
        EXPECT_EQ(outcome.texts, QStringList{c.message}) << c.what;
    }
    // Confirms that the formatted version message really contains the number, so the version case
    // cannot pass on a text without it.
    EXPECT_TRUE(platform::sformat(GetString(varnexexe::IDS_ERR_FILE_VERSION), 4).contains(u'4'));
}

TEST(ProjectFile, Version2AsksHowToReadTheContainers)
{
    const CByteBuffer container = makeContainer(3, kPriced);
    // The stored copy carries 2 in its first four bytes; the second container is only two bytes
    // long.
    QByteArray stored = bytesOf(container);
    stored.replace(0, 4, Bytes().u32(2).data);
    const QByteArray file = withCrc(fileHead(2, 2).u32(stored.size()).raw(stored).u32(2).raw(QByteArray("\x01\x00", 2)).data);

    struct Case {
        int answer;
        int result;
        std::uint32_t firstWord;
    };
    // Answer 0 refuses the file without a message. Answers 2 and 3 are written into the first four
    // bytes of each container long enough to hold them, and the rest stays as stored. The question
    // comes once for the whole file.
    for (const Case &c : {Case{0, 0, 0}, Case{2, 1, 2}, Case{3, 1, 3}}) {
        CProjectData project;
        const ReadOutcome outcome = read(file, project, {}, c.answer);
        EXPECT_EQ(outcome.versionQuestions, 1);
        EXPECT_EQ(outcome.result, c.result) << c.answer;
        EXPECT_TRUE(outcome.texts.isEmpty());
        if (!c.result)
            continue;
        ASSERT_EQ(project.GetPositionCount(), 2);
        EXPECT_EQ(bytesOf(project.GetPosition(0).Container).left(4), Bytes().u32(c.firstWord).data);
        EXPECT_EQ(bytesOf(project.GetPosition(0).Container).mid(4), stored.mid(4));
        EXPECT_EQ(bytesOf(project.GetPosition(1).Container), QByteArray("\x01\x00", 2));  // too short to force
    }
}

TEST(ProjectFile, CrcMismatchAsksAndYesGoesOn)
{
    CProjectData source;
    source.ProjectNr = u"4711"_s;
    source.AddPosition(makeContainer(3, kPriced));
    CMemStream image;
    WriteProject(source, image);
    const QByteArray good = contentOf(image);

    // The CRC field, a character of the first header text, the typed-number step.
    for (qsizetype offset : {qsizetype(20), qsizetype(28), good.size() - 1}) {
        QByteArray changed = good;
        changed[offset] = char(changed[offset] ^ 0x01);
        for (int answer : {platform::AnswerNo, platform::AnswerYes}) {
            CProjectData project;
            const ReadOutcome outcome = read(changed, project, {answer});
            EXPECT_EQ(outcome.texts, QStringList{GetString(varnexexe::IDS_ERR_FILE_CRC)}) << offset;
            EXPECT_EQ(outcome.result, answer == platform::AnswerYes ? 1 : 0) << offset;
        }
    }
}

TEST(ProjectFile, OlderFilesAndOptionalEnds)
{
    // Version 1: header and rule texts in the ANSI form.
    Bytes v1;
    // Version 1 writes texts with a, the ANSI form: ProjectNr, ProjectInfo, five empty texts, then
    // CustomerCity, followed by price level 2, no positions, one level-1 rule and step 3. The
    // non-ASCII bytes come back as the characters the expectations give.
    v1.raw("QZWKPROJECTXXXXX").u32(1).u32(0).a("Nr\x80").a("Info");
    for (int i = 0; i < 5; ++i)
        v1.a({});
    v1.a("K\xF6ln").u32(2).u32(0).u32(1).u32(1).a("P#").u32(5).u32(5).a("/").u32(3);
    CProjectData project;
    ReadOutcome outcome = read(withCrc(v1.data), project);
    ASSERT_EQ(outcome.result, 1);
    EXPECT_EQ(project.ProjectNr, u"Nr€"_s);
    EXPECT_EQ(project.CustomerCity, u"Köln"_s);
    EXPECT_EQ(project.PriceLevel, 2);
    EXPECT_EQ(project.NumberingRules.GetRules().at(1), (NumberingRule{u"P#"_s, 5, 5, u"/"_s}));
    EXPECT_EQ(project.NumberingRules.GetManualNumberStep(), 3u);

    // Version 0 reads like version 3, without a question.
    outcome = read(withCrc(fileHead(0, 0).data), project);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.versionQuestions, 0);

    // Ending after the positions: no rules, the step as it was (10 in a new project).
    CProjectData fresh;
    // Setting a rule first shows that a file ending after its positions clears the rules, while
    // the step keeps its earlier value.
    fresh.NumberingRules.SetRule(0, {});
    outcome = read(withCrc(fileHead(3, 0).data), fresh);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_TRUE(fresh.NumberingRules.GetRules().empty());
    EXPECT_EQ(fresh.NumberingRules.GetManualNumberStep(), 10u);

    // Ending after the rules: the step as it was.
    outcome = read(withCrc(fileHead(3, 0).u32(1).u32(4).w(u"#"_s).u32(1).u32(1).w(u"."_s).data), fresh);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(fresh.NumberingRules.GetRules().size(), 1u);
    EXPECT_EQ(fresh.NumberingRules.GetManualNumberStep(), 10u);

    // A later record of the same level replaces the earlier one; long rule texts are kept whole.
    const QString longPattern(100, u'#');
    // Two records for level 1 follow; the second, with a 100-character pattern, is the one kept,
    // and step 20 is read after them.
    outcome = read(withCrc(fileHead(3, 0)
                               .u32(2)
                               .u32(1).w(u"A#"_s).u32(1).u32(1).w(u"."_s)
                               .u32(1).w(longPattern).u32(2).u32(2).w(u"-"_s)
                               .u32(20)
                               .data),
                   fresh);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(fresh.NumberingRules.GetRules().at(1), (NumberingRule{longPattern, 2, 2, u"-"_s}));
    EXPECT_EQ(fresh.NumberingRules.GetManualNumberStep(), 20u);
}
