/*
 * Carries out the tag and version check that the settings readers and writers share. It works on
 * top of platform::IniFile and takes its messages from the string table. A reader calls
 * LoadSettingsFile, then takes values through ReadSettingsText. A writer opens the file with
 * OpenSettingsFileForWriting and stamps it with WriteSettingsTag.
 */
#include "core/settingsfile.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"

#include <QFileInfo>

bool LoadSettingsFile(const QString &path, QStringView tag, platform::IniFile &ini)
{
    if (!ini.load(path)) {
        platform::showMessage(platform::sformat(GetString(varnexexe::IDS_ERR_CANNOT_OPEN_FILE), path),
                              platform::PromptIcon::None);
        return false;
    }
    // Both checks must pass to skip the prompt. A file without a Version key reads as 0 here, so
    // it is asked about like a wrong version.
    if (platform::equalsNoCaseAZ(ini.value(kGeneralSection, u"ID"), tag) && ini.intValue(kGeneralSection, u"Version", 0) == 1)
        return true;
    const int answer =
        platform::prompt().ask(platform::sformat(GetString(varnexexe::IDS_ERR_DAMAGED_FILE_LOAD_ANYWAY), path),
                               QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Error);
    return answer == platform::AnswerYes;
}

bool OpenSettingsFileForWriting(const QString &path, platform::IniFile &ini)
{
    // A load that fails on an existing path gives false. A load that fails because the path is
    // absent still gives true.
    return ini.load(path) || !QFileInfo::exists(path);
}

void WriteSettingsTag(platform::IniFile &ini, QStringView tag)
{
    ini.setValue(kGeneralSection, u"ID", tag.toString());
    ini.setValue(kGeneralSection, u"Version", QStringLiteral("1"));
}

QString ReadSettingsText(const platform::IniFile &ini, QStringView section, QStringView key, int maxLength,
                         const QString &defaultValue)
{
    // left() returns the whole string when maxLength is at least its length, so short values come
    // back unchanged.
    return ini.value(section, key, defaultValue).left(maxLength);
}
