/*
 * Loads and saves the form list: Load empties Entries, opens the tagged file through the
 * settings-file helpers and builds one FormEntry from each TEMPLATE%d section up to the stored
 * count, while Save writes the tag, the count and every entry back into the existing file. Both
 * directions walk the same two flag tables on each side of PriceMode, so keys are written in the
 * order they are read. The path is rebuilt from the context's language data folder and branding on
 * each call.
 */
#include "core/formlist.h"

#include "core/appcontext.h"
#include "core/settingsfile.h"
#include "platform/stringformat.h"

#include <algorithm>

namespace {

constexpr QStringView kFormListTag = u"TemplateConfig280404";
// Text values are taken up to this length.
constexpr int kMaxFormListText = 4999;

// Ties a FormEntry field to its key through a member pointer, so reading and writing loop over one
// table.
struct FlagKey
{
    std::int32_t FormEntry::*member;
    QStringView key;
};

// The stored flags in file order; PriceMode stands between NoUnderPos and EndNetto.
constexpr FlagKey kLeadingFlags[] = {
    {&FormEntry::PrintUnitsAsPositions, u"PrintUnitsAsPositions"},
    {&FormEntry::AddSamePositions, u"AddSamePositions"},
    {&FormEntry::NoUnderPos, u"NoUnderPos"},
};
constexpr FlagKey kClosingFlags[] = {
    {&FormEntry::EndNetto, u"EndNetto"},   {&FormEntry::EndTax, u"EndTax"},
    {&FormEntry::EndBrutto, u"EndBrutto"}, {&FormEntry::EndText, u"EndText"},
    {&FormEntry::EndPGSum, u"EndPGSum"},   {&FormEntry::EndPGSumWithTax, u"EndPGSumWithTax"},
};

// Numbered from 0: the third entry lives in "TEMPLATE2".
QString sectionName(qsizetype index)
{
    return platform::sformat(u"TEMPLATE%d", index);
}

}  // namespace

CFormList::CFormList(const CAppContext &context)
    : m_context(context)
{
}

CFormList::~CFormList() = default;

bool CFormList::Load()
{
    Entries.clear();
    const QString path = m_context.GetLanguageDataPath(m_context.GetBranding().FormListFile);
    platform::IniFile ini;
    if (!LoadSettingsFile(path, kFormListTag, ini))
        return false;

    // A count below 0 reads nothing; the cap is maxForms or the number of sections, whichever is
    // larger, so with 1500 sections and NrOfTemplates 5000 the loop reads 1500.
    const int count = std::clamp(ini.intValue(kGeneralSection, u"NrOfTemplates", 0), 0,
                                 std::max<int>(maxForms, ini.sectionNames().size()));
    for (int i = 0; i < count; ++i) {
        const QString section = sectionName(i);
        FormEntry e;
        e.Name = ReadSettingsText(ini, section, u"Name", kMaxFormListText);
        e.DocTitle = ReadSettingsText(ini, section, u"DocTitle", kMaxFormListText);
        e.TemplateIniPath = ReadSettingsText(ini, section, u"TemplateIniPath", kMaxFormListText);
        for (const FlagKey &f : kLeadingFlags)
            e.*f.member = ini.intValue(section, f.key, 0) != 0;
        // PriceMode defaults to 1 when the key is missing, where the flags default to 0.
        e.PriceMode = std::uint32_t(ini.intValue(section, u"PriceMode", 1));
        for (const FlagKey &f : kClosingFlags)
            e.*f.member = ini.intValue(section, f.key, 0) != 0;
        Entries.append(e);
    }
    return true;
}

bool CFormList::Save() const
{
    const QString path = m_context.GetLanguageDataPath(m_context.GetBranding().FormListFile);
    platform::IniFile ini;
    if (!OpenSettingsFileForWriting(path, ini))
        return false;
    WriteSettingsTag(ini, kFormListTag);
    ini.setInt(kGeneralSection, u"NrOfTemplates", Entries.size());
    for (qsizetype i = 0; i < Entries.size(); ++i) {
        const FormEntry &e = Entries[i];
        const QString section = sectionName(i);
        ini.setValue(section, u"Name", e.Name);
        ini.setValue(section, u"DocTitle", e.DocTitle);
        ini.setValue(section, u"TemplateIniPath", e.TemplateIniPath);
        for (const FlagKey &f : kLeadingFlags)
            ini.setInt(section, f.key, e.*f.member);
        ini.setInt(section, u"PriceMode", e.PriceMode);
        for (const FlagKey &f : kClosingFlags)
            ini.setInt(section, f.key, e.*f.member);
    }
    return ini.save(path);
}
