/*
 * Writes and reads the project file image laid out in the header. WriteProject sizes the stream up
 * front, writes every field with a zero CRC placeholder, then computes the CRC over the content
 * and patches it in. ReadProject checks the length, a refused first word and the signature, and
 * ReadProjectContent then checks the version and the CRC, asking the user where the header says
 * so, before reading texts, positions and the optional rules and step. Every count and size read
 * is bounded by the bytes left, and each refusal shows its message before returning false.
 */
#include "core/projectfile.h"

#include "core/openfileversionquestion.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include "plugin-interface/positioncontainer.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Written and compared as exactly 16 bytes, without the terminating null.
constexpr char kSignature[] = "QZWKPROJECTXXXXX";
constexpr std::uint32_t kSignatureSize = 16;
constexpr std::uint32_t kCrcOffset = 20;
// The CRC covers every byte from here to the end of the image.
constexpr std::uint32_t kContentOffset = 24;
// The first word of files that are refused as damaged before the signature is looked at.
constexpr std::uint32_t kRefusedFirstWord = 0x18CFEB9B;
// The fewest bytes a stored rule takes: level, pattern count, start, step, separator count.
constexpr std::uint32_t kMinRuleBytes = 5 * 4;

// The header texts in file order (const or not, as the project).
template <typename Project>
auto headerTexts(Project &project)
{
    // Write and read both loop over this one array, so the order of the texts in the file is fixed
    // here.
    return std::array{&project.ProjectNr,     &project.ProjectInfo,    &project.CustomerSalutation,
                      &project.CustomerName1, &project.CustomerName2,  &project.CustomerStreet,
                      &project.CustomerZipCode, &project.CustomerCity};
}

std::uint64_t stringSize(const QString &text)
{
    // Counted as a 4-byte length plus two bytes per UTF-16 unit.
    return 4 + 2 * std::uint64_t(text.size());
}

// The size of the image WriteProject makes, so the stream is allocated once.
std::uint64_t imageSize(const CProjectData &project)
{
    // Starts with signature, version and CRC; an empty project without rules comes to 24 + 8*4 + 8
    // + 4 + 4 = 72 bytes.
    std::uint64_t size = kContentOffset;
    for (const QString *text : headerTexts(project))
        size += stringSize(*text);
    // Price level and position count.
    size += 4 + 4;
    for (const ProjectPosition &entry : project.GetPositions())
        size += 4 + entry.Container.GetSize();
    size += 4;
    for (const auto &[level, rule] : project.NumberingRules.GetRules())
        size += 4 + stringSize(rule.Pattern) + 4 + 4 + stringSize(rule.Separator);
    // The last 4 are the typed-number step.
    return size + 4;
}

bool refuseAsDamaged()
{
    platform::showMessage(GetString(varnexexe::IDS_ERR_FILE_DAMAGED), platform::PromptIcon::Error);
    // Returns false so callers can return its result directly.
    return false;
}

bool readRule(CMemStream &s, int mode, std::uint32_t &level, NumberingRule &rule)
{
    s.ReadDWord(level);
    s.ReadString(rule.Pattern, mode);
    s.ReadDWord(rule.StartValue);
    s.ReadDWord(rule.Step);
    s.ReadString(rule.Separator, mode);
    // The stream's failed state is checked once, after all five fields.
    return !s.Failed();
}

}  // namespace

void WriteProject(const CProjectData &project, CMemStream &target)
{
    target.Truncate(0);
    // The size estimate is clamped to 32 bits for SetCapacity.
    target.SetCapacity(std::uint32_t(std::min<std::uint64_t>(imageSize(project), UINT32_MAX)));
    target.Write(kSignature, kSignatureSize);
    target.WriteDWord(kProjectFileVersion);
    target.WriteDWord(0);  // the CRC, filled in at the end
    for (const QString *text : headerTexts(project))
        target.WriteString(*text);
    target.WriteDWord(std::uint32_t(project.PriceLevel));

    target.WriteDWord(std::uint32_t(project.GetPositionCount()));
    for (const ProjectPosition &entry : project.GetPositions()) {
        target.WriteDWord(entry.Container.GetSize());
        target.Write(entry.Container.GetData(), entry.Container.GetSize());
    }

    const auto &rules = project.NumberingRules.GetRules();
    target.WriteDWord(std::uint32_t(rules.size()));
    for (const auto &[level, rule] : rules) {
        target.WriteDWord(level);
        target.WriteString(rule.Pattern);
        target.WriteDWord(rule.StartValue);
        target.WriteDWord(rule.Step);
        target.WriteString(rule.Separator);
    }
    target.WriteDWord(project.NumberingRules.GetManualNumberStep());

    // Computed only after everything else is written, then stored in the placeholder.
    const std::uint32_t crc = target.Crc32(kContentOffset);
    target.Seek(kCrcOffset);
    target.WriteDWord(crc);
}

bool ReadProject(CProjectData &project, CMemStream &source)
{
    // The positions and rules are removed first, so a refused file leaves the project without
    // them.
    project.Clear();
    project.NumberingRules.RemoveAll();
    source.ClearFailed();
    if (source.GetLength() < kSignatureSize)
        return refuseAsDamaged();
    std::uint32_t firstWord = 0;
    // Copied out rather than read through a cast, so the stream's data need not be aligned.
    std::memcpy(&firstWord, source.GetData(), 4);
    if (firstWord == kRefusedFirstWord)
        return refuseAsDamaged();
    if (std::memcmp(source.GetData(), kSignature, kSignatureSize) != 0) {
        platform::showMessage(GetString(varnexexe::IDS_ERR_NOT_A_PROJECT_FILE), platform::PromptIcon::Error);
        return false;
    }
    return ReadProjectContent(project, source);
}

bool ReadProjectContent(CProjectData &project, CMemStream &source)
{
    source.Seek(kSignatureSize);
    std::uint32_t version = 0;
    source.ReadDWord(version);
    if (source.Failed())
        return refuseAsDamaged();
    // A newer version is refused with its number in the message and no icon.
    if (version > kProjectFileVersion) {
        platform::showMessage(platform::sformat(GetString(varnexexe::IDS_ERR_FILE_VERSION), version),
                              platform::PromptIcon::None);
        return false;
    }
    bool forceContainerVersion = false;
    if (version == 2) {
        const int answer = openFileVersionQuestion().AskOpenFileVersion();
        if (answer == OpenFileVersionQuestion::Refused)
            return false;
        // Only the answer FromVersion2015 stamps the current container version on every position
        // below; any other answer that is not a refusal keeps the containers as stored.
        forceContainerVersion = answer == OpenFileVersionQuestion::FromVersion2015;
    }

    std::uint32_t storedCrc = 0;
    source.ReadDWord(storedCrc);
    if (source.Failed())
        return refuseAsDamaged();
    // A CRC mismatch asks the user; the answer Yes reads the file anyway.
    if (storedCrc != source.Crc32(kContentOffset) &&
        platform::askQuestion(GetString(varnexexe::IDS_ERR_FILE_CRC), platform::PromptButtons::YesNo) !=
            platform::AnswerYes)
        return false;

    // Version 1 stores its texts in read mode 1; every later version uses mode 2.
    const int mode = version == 1 ? 1 : 2;
    for (QString *text : headerTexts(project))
        source.ReadString(*text, mode);
    std::uint32_t priceLevel = 0;
    source.ReadDWord(priceLevel);
    project.PriceLevel = std::int32_t(priceLevel);

    std::uint32_t count = 0;
    source.ReadDWord(count);
    // Every position takes at least its size word.
    if (source.Failed() || count > source.Remaining() / 4)
        return refuseAsDamaged();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        source.ReadDWord(size);
        if (source.Failed() || size > source.Remaining())
            return refuseAsDamaged();
        CByteBuffer container;
        // False here is an allocation failure and shows no message.
        if (!container.Set(source.GetData() + source.GetPosition(), size))
            return false;
        source.Skip(size);
        // A container too short for its version word is left as it is; the
        // container reader refuses it later.
        if (forceContainerVersion && size >= 4) {
            // Overwrites the container's first word with the current container version.
            const std::uint32_t forced = kPositionContainerVersion;
            std::memcpy(container.GetData(), &forced, 4);
        }
        project.AddPosition(std::move(container));
    }

    // Older files end after the positions, or after the rules.
    if (source.Remaining() < 4)
        return true;
    std::uint32_t ruleCount = 0;
    source.ReadDWord(ruleCount);
    // Each stored rule takes at least kMinRuleBytes, so the count is bounded by the bytes left.
    if (ruleCount > source.Remaining() / kMinRuleBytes)
        return refuseAsDamaged();
    for (std::uint32_t i = 0; i < ruleCount; ++i) {
        std::uint32_t level = 0;
        NumberingRule rule;
        if (!readRule(source, mode, level, rule))
            return refuseAsDamaged();
        project.NumberingRules.SetRule(level, rule);
    }
    // Without a stored step the project keeps the step it had.
    if (source.Remaining() >= 4) {
        std::uint32_t step = 0;
        source.ReadDWord(step);
        project.NumberingRules.SetManualNumberStep(step);
    }
    return true;
}
