#pragma once
// The window-free half of the application object: the program folder, the
// folder and file names the branding module gives, the translation tables and
// the paths and text lookups built from them. The application object owns one;
// the settings objects and the form lists find their files through it.
//
// Folders are written with "/" and end with "/".

#include "core/translation.h"

#include <QString>

// Names read from the branding module's string entries (numbers in brackets).
// Folder names carry no slash at either end; file names carry their extension.
struct BrandingStrings
{
    QString ProjectsFolder;          // (2)
    QString TemplatesFolder;         // (3)
    QString PlugInFolder;            // (4)
    QString ProgramDataFolder;       // (5) settings files, one sub-folder per language
    QString FormListFile;            // (6)
    QString PriceSettingsFile;       // (7)
    QString CatalogPlugInFile;       // (8)
    QString TitlePlugInFile;         // (9)
    QString TextLinePlugInFile;      // (10)
    QString GeneralSettingsFile;     // (11)
    QString FreePositionPlugInFile;  // (13)
    QString DesignerFile;            // (14)
};

class CAppContext
{
public:
    explicit CAppContext(const QString &programFolder = QString());

    // The folder of the running program; a missing final "/" is added.
    void SetProgramFolder(const QString &folder);
    const QString &GetProgramFolder() const { return m_programFolder; }

    void SetBranding(const BrandingStrings &names) { m_branding = names; }
    const BrandingStrings &GetBranding() const { return m_branding; }

    CTranslation &GetTranslation() { return m_translation; }
    const CTranslation &GetTranslation() const { return m_translation; }
    // Reads "settings.csv" and "translation.csv" from the resource folder.
    bool LoadTranslation();

    // The setting "%language_sign" as a folder name; empty when the setting
    // is missing or is not a plain name (it must not lead out of its folder).
    QString GetLanguageSign() const;

    // <program folder>Resource/<file>
    QString GetResourcePath(const QString &fileName) const;
    // <program folder>Templates/<language sign>/<file>: where the exports
    // find the form file of a form list entry, by the same rule as
    // GetFormFilePath.
    QString GetTemplatePath(const QString &templateIniPath) const;
    // <program folder><templates folder>/<language sign>/: the folder of the
    // print forms, named by the branding module, where printing and the form
    // dialogs find them.
    QString GetFormFolder() const;
    // The form file of a form list entry in the form folder. The entry comes
    // from a settings file or as typed, so only its last name counts, blanks
    // around it removed: folders in it, in either kind of slash, never lead
    // elsewhere. Empty without a name.
    QString GetFormFilePath(const QString &templateIniPath) const;
    // <program folder><program-data folder>/<language sign>/<file>: the
    // language data folder of the settings files.
    QString GetLanguageDataPath(const QString &fileName) const;

    // Where the export save dialogs open: the folder of the last export of
    // this run, else the folder of the project's file (empty for a project
    // never saved), else the projects folder; a folder that is gone is
    // passed over.
    QString GetExportFolder(const QString &projectFile) const;
    void SetLastExportFolder(const QString &folder);

    QString Translate(const QString &text, const QString &section) const;
    QString TranslateOrDefault(const QString &text, const QString &section, const QString &defaultText) const;

private:
    QString m_programFolder;
    BrandingStrings m_branding;
    CTranslation m_translation;
    QString m_lastExportFolder;
};
