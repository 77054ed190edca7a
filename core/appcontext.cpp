/*
 * Builds the application's file and folder paths by joining the program folder, the branding names
 * and the language sign, and passes text lookups on to the translation tables. SetProgramFolder
 * keeps the folder ending in "/", so every path is a plain concatenation. The language sign is
 * read from the translation settings on each call, so language paths follow whatever
 * LoadTranslation last read. Names that come from outside, the form list entries and the sign, are
 * cut down to one plain name before use.
 */
#include "core/appcontext.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A form list entry comes from a settings file or from what the user typed
// in the form dialog: only its last name counts, blanks around it removed,
// so folders in it, in either kind of slash, never lead elsewhere.
QString formFileName(const QString &templateIniPath)
{
    const QString trimmed = templateIniPath.trimmed();
    // Takes what follows the last slash of either kind; with no slash both searches give -1 and
    // the whole text is kept. Example: "..\forms\offer.ini" has its last backslash at index 8,
    // leaving "offer.ini".
    const QString name = trimmed.mid(std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u'\\')) + 1);
    // A trailing slash leaves an empty name, and "." or ".." would name the folder itself or its
    // parent.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        return QString();
    return name;
}

QString existingFolder(const QString &folder)
{
    // An empty or vanished folder gives empty, so GetExportFolder moves on to its next choice.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

CAppContext::CAppContext(const QString &programFolder)
{
    SetProgramFolder(programFolder);
}

void CAppContext::SetProgramFolder(const QString &folder)
{
    m_programFolder = folder;
    // An empty folder stays empty, so every path built from it is relative, such as "Resource/x".
    if (!m_programFolder.isEmpty() && !m_programFolder.endsWith(u'/'))
        m_programFolder += u'/';
}

bool CAppContext::LoadTranslation()
{
    return m_translation.Load(GetResourcePath(QString()));
}

QString CAppContext::GetLanguageSign() const
{
    const QString sign = m_translation.GetSetting(QStringLiteral("%language_sign"));
    if (sign == u"." || sign == u".." || sign.contains(u'/') || sign.contains(u'\\') || sign.contains(QChar(0)))
        return QString();
    return sign;
}

QString CAppContext::GetResourcePath(const QString &fileName) const
{
    return m_programFolder + QStringLiteral("Resource/") + fileName;
}

QString CAppContext::GetTemplatePath(const QString &templateIniPath) const
{
    const QString name = formFileName(templateIniPath);
    if (name.isEmpty())
        return QString();
    // Uses the fixed "Templates/" folder, while GetFormFolder takes the branding's
    // TemplatesFolder.
    return m_programFolder + QStringLiteral("Templates/") + GetLanguageSign() + u'/' + name;
}

QString CAppContext::GetFormFolder() const
{
    return m_programFolder + m_branding.TemplatesFolder + u'/' + GetLanguageSign() + u'/';
}

QString CAppContext::GetFormFilePath(const QString &templateIniPath) const
{
    const QString name = formFileName(templateIniPath);
    if (name.isEmpty())
        return QString();
    return GetFormFolder() + name;
}

QString CAppContext::GetExportFolder(const QString &projectFile) const
{
    QString folder = existingFolder(m_lastExportFolder);
    if (folder.isEmpty() && !projectFile.isEmpty())
        folder = existingFolder(QFileInfo(projectFile).absolutePath());
    if (folder.isEmpty())
        folder = m_branding.ProjectsFolder.isEmpty() ? m_programFolder
                                                     : m_programFolder + m_branding.ProjectsFolder + u'/';
    return folder;
}

void CAppContext::SetLastExportFolder(const QString &folder)
{
    m_lastExportFolder = folder;
}

QString CAppContext::GetLanguageDataPath(const QString &fileName) const
{
    return m_programFolder + m_branding.ProgramDataFolder + u'/' + GetLanguageSign() + u'/' + fileName;
}

QString CAppContext::Translate(const QString &text, const QString &section) const
{
    return m_translation.Lookup(text, section);
}

QString CAppContext::TranslateOrDefault(const QString &text, const QString &section, const QString &defaultText) const
{
    return m_translation.LookupOrDefault(text, section, defaultText);
}
