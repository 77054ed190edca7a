#pragma once
// The settings table ("settings.csv") and the translation table
// ("translation.csv") of the program's resource folder.
//
// Texts are looked up by section and source text, exactly and with regard to
// case; a line feed in a source text or a translation is written in the table
// as a backslash and "n". Every lookup answers a text: the source text (or the
// caller's default) when the table has no entry.

#include <QHash>
#include <QString>
#include <QStringView>

class CTranslation
{
public:
    CTranslation();
    ~CTranslation();

    // LoadSettings, then LoadTranslations with the setting "%language_sign";
    // the result of the latter. `resourceFolder` ends with "/".
    bool Load(const QString &resourceFolder);
    // Key lines ("%name;value") of the file; true also when it cannot be opened.
    bool LoadSettings(const QString &path);
    // Rows of the file under the columns "$key1", "$key2" and "$text_" +
    // language sign of the last header line; false when it cannot be opened.
    bool LoadTranslations(const QString &path, const QString &languageSign);

    // Empty for an unknown name.
    QString GetSetting(const QString &name) const;
    QString Lookup(const QString &text, const QString &section) const;
    QString LookupOrDefault(const QString &text, const QString &section, const QString &defaultText) const;

private:
    const QString *find(const QString &text, const QString &section) const;

    QHash<QString, QString> m_texts;     // section ";" source text -> translation
    QHash<QString, QString> m_settings;  // "%name" -> value
};
