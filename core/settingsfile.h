#pragma once
// Helpers shared by the main program's settings files: each is a UTF-16LE ini
// file whose "GENERAL" section holds the file's tag as "ID" and 1 as "Version".

#include "platform/inifile.h"

#include <QString>
#include <QStringView>

// The section that holds a settings file's tag, version and counts.
inline constexpr QStringView kGeneralSection = u"GENERAL";

// Reads the file into `ini`. A missing or unreadable file shows IDS_ERR_CANNOT_OPEN_FILE and
// gives false; another tag (compared without regard to the case of A to Z) or
// another version asks IDS_ERR_DAMAGED_FILE_LOAD_ANYWAY, and only Yes goes on.
bool LoadSettingsFile(const QString &path, QStringView tag, platform::IniFile &ini);

// Reads the file as it stands, to be changed and written back; a missing file
// starts as a new one (header line only). False when the file exists but
// cannot be read: writing over it would lose what it holds.
bool OpenSettingsFileForWriting(const QString &path, platform::IniFile &ini);

// Sets "ID" = tag and "Version" = 1 in "GENERAL".
void WriteSettingsTag(platform::IniFile &ini, QStringView tag);

// A text value cut to its first `maxLength` characters, as the readers take it.
QString ReadSettingsText(const platform::IniFile &ini, QStringView section, QStringView key, int maxLength,
                         const QString &defaultValue = QString());
