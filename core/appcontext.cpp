#include "core/appcontext.h"

#include <algorithm>

CAppContext::CAppContext(const QString &programFolder)
{
    SetProgramFolder(programFolder);
}

void CAppContext::SetProgramFolder(const QString &folder)
{
    m_programFolder = folder;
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

QString CAppContext::GetTemplatePath(const QString &fileName) const
{
    return m_programFolder + QStringLiteral("Templates/") + GetLanguageSign() + u'/' + fileName;
}

QString CAppContext::GetFormFolder() const
{
    return m_programFolder + m_branding.TemplatesFolder + u'/' + GetLanguageSign() + u'/';
}

QString CAppContext::GetFormFilePath(const QString &templateIniPath) const
{
    const QString trimmed = templateIniPath.trimmed();
    const QString name = trimmed.mid(std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u'\\')) + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return QString();
    return GetFormFolder() + name;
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
