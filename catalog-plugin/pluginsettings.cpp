/*
 * Reads and writes the plug-in settings in an ini file. Load first resets the fields to their
 * defaults and stores the path, then lays the file's keys over them; if GENERAL/ID or Version does
 * not match, it asks the user whether to go on. TrySave loads the same file first, so keys this
 * class does not write stay, then writes every field back. The width lists are reached by section
 * number through columnList, so Load and Save use the same sections COLUMNS1 to COLUMNS4 and the
 * same keys Column0 upward. Save writes to the path of the last Load, which is empty in a fresh
 * object.
 */
#include "catalog-plugin/pluginsettings.h"

#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"

#include <QFileInfo>

namespace {

const QString kId = QStringLiteral("Varnex280404");
constexpr std::int64_t kVertical = 0x40000000;
constexpr std::int64_t kHorizontal = 0x80000000;
// The file can be edited by hand: a Count beyond this is taken as this many,
// so a typing error cannot make the plug-in build millions of entries.
constexpr std::int64_t kMaxTemplates = 10000;

// Picks the width list for a section number; any number other than 1 to 3 selects columnWidths4.
// It is a template so one switch serves both the const object in TrySave and the mutable one in
// Load.
template <typename Settings>
auto *columnList(Settings &s, int section)
{
    switch (section) {
    case 1: return &s.columnWidths1;
    case 2: return &s.columnWidths2;
    case 3: return &s.columnWidths3;
    default: return &s.columnWidths4;
    }
}

QString columnSection(int section)
{
    return QStringLiteral("COLUMNS%1").arg(section);
}

}  // namespace

CPlugInSettings::CPlugInSettings()
{
    SetDefaults();
}

CPlugInSettings::~CPlugInSettings() = default;

QString CPlugInSettings::FilePath(const QString &folder, const QString &moduleName)
{
    // No separator is inserted, so folder must already end with one.
    return platform::sformat(u"%s%s.ini", folder, moduleName);
}

void CPlugInSettings::SetDefaults()
{
    insertRangeColourId = 0;
    frameRangeColourId = 0;
    orientation = std::uint32_t(kVertical);
    insertCount = 2;
    // The lengths of these lists set how many ColumnN keys Load reads and Save writes: four each
    // for the first three lists and five for the last.
    columnWidths1 = {15, 55, 20, 10};
    columnWidths2 = {20, 30, 30, 20};
    columnWidths3 = {20, 65, 5, 10};
    columnWidths4 = {8, 15, 57, 10, 10};
}

bool CPlugInSettings::Load(const QString &path)
{
    // Defaults come first, so a missing file or a declined prompt still leaves a complete set.
    // Templates are cleared here because SetDefaults keeps them.
    SetDefaults();
    templates.clear();
    // The path is stored even when loading fails, so a later Save creates or overwrites this file.
    m_path = path;
    platform::IniFile ini;
    if (!QFileInfo::exists(path) || !ini.load(path)) {
        platform::showMessage(varnex::GetString(varnex::IDS_ERR_SETTINGS_MISSING), platform::PromptIcon::Warning);
        return false;
    }
    // On a mismatch, only a Yes answer goes on to read the keys; any other answer returns false
    // with the defaults in place.
    if (!platform::equalsNoCaseAZ(ini.value(u"GENERAL", u"ID"), kId) || ini.intValue(u"GENERAL", u"Version", 0) != 1) {
        const QString question = platform::sformat(varnex::GetString(varnex::IDS_ERR_SETTINGS_WRONG), path);
        if (platform::prompt().ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Error)
            != platform::AnswerYes)
            return false;
    }
    insertRangeColourId = ini.intValue(u"STANDARD", u"KFID", 0);
    frameRangeColourId = ini.intValue(u"STANDARD", u"KRID", 0);
    // Any non-zero KA counts as horizontal. For example, KA=5 loads as kHorizontal and is saved
    // back as 1.
    orientation = std::uint32_t(ini.intValue(u"STANDARD", u"KA", 0) != 0 ? kHorizontal : kVertical);
    insertCount = ini.intValue(u"STANDARD", u"KF", 2);
    for (int section = 1; section <= 4; ++section) {
        std::vector<int> &widths = *columnList(*this, section);
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = ini.intValue(columnSection(section), QStringLiteral("Column%1").arg(i), widths[i]);
    }
    const std::int64_t count =
        std::min(platform::parseIntPrefix(ini.value(u"COMBITEMPLATES", u"Count", QStringLiteral("0"))), kMaxTemplates);
    for (std::int64_t i = 0; i < count; ++i) {
        // A missing numbered key reads as "###". That value has no ';' and becomes a placeholder
        // entry, so the list length still equals Count.
        const QString value = ini.value(u"COMBITEMPLATES", QString::number(i), QStringLiteral("###"));
        const qsizetype split = value.indexOf(u';');
        // A split of 0 (empty name) or -1 (no ';') both give the placeholder. Only the first ';'
        // splits, so "A;b;c" becomes name A and data "b;c".
        if (split <= 0)
            templates.push_back({QStringLiteral("###"), QString()});
        else
            templates.push_back({value.left(split), value.mid(split + 1)});
    }
    return true;
}

bool CPlugInSettings::Save() const
{
    QString reason;
    if (TrySave(&reason))
        return true;
    platform::showMessage(platform::sformat(varnex::GetString(varnex::IDS_ERR_SETTINGS_NOT_SAVED), m_path, reason),
                          platform::PromptIcon::Warning);
    return false;
}

bool CPlugInSettings::TrySave(QString *reason) const
{
    platform::IniFile ini;
    // Writing over a file that is there but cannot be read would lose its other keys.
    if (!ini.load(m_path) && QFileInfo::exists(m_path)) {
        *reason = QStringLiteral("Die Datei kann nicht gelesen werden");
        return false;
    }
    ini.setValue(u"GENERAL", u"ID", kId);
    ini.setValue(u"GENERAL", u"Version", QStringLiteral("1"));
    ini.setInt(u"STANDARD", u"KFID", insertRangeColourId);
    ini.setInt(u"STANDARD", u"KRID", frameRangeColourId);
    ini.setValue(u"STANDARD", u"KA", orientation == std::uint32_t(kVertical) ? QStringLiteral("0") : QStringLiteral("1"));
    ini.setInt(u"STANDARD", u"KF", insertCount);
    for (int section = 1; section <= 4; ++section) {
        const std::vector<int> &widths = *columnList(*this, section);
        for (std::size_t i = 0; i < widths.size(); ++i)
            ini.setInt(columnSection(section), QStringLiteral("Column%1").arg(i), widths[i]);
    }
    // Count comes from the current list. Numbered keys past it that are left from an earlier,
    // longer list stay in the file, but Load never reads them.
    ini.setInt(u"COMBITEMPLATES", u"Count", qint64(templates.size()));
    for (std::size_t i = 0; i < templates.size(); ++i)
        ini.setValue(u"COMBITEMPLATES", QString::number(i),
                     platform::sformat(u"%s;%s", templates[i].name, templates[i].data));
    return ini.save(m_path, reason);
}
