/*
 * Loads two semicolon tables from a resource folder. settings.csv fills a map from "%" names to
 * values, and translation.csv fills a map keyed by section, ";" and source text, holding the cell
 * of the column named "$text_" plus the language sign. Load reads the settings first, because the
 * sign chooses that column. Lookups escape line feeds to build the key, and undo the escape in the
 * text they return.
 */
#include "core/translation.h"

#include "plugin-interface/textfile.h"
#include "plugin-interface/tokenizer.h"

namespace {

// Both tables store line feeds as backslash-n; these two strings convert between the forms.
const QString kLineFeed = QStringLiteral("\n");
const QString kEscapedLineFeed = QStringLiteral("\\n");

// Opens a table file as the tables are kept: UTF-8, or UTF-16LE with FF FE.
bool openTable(CTextFile &file, const QString &path)
{
    file.SetCodePage(CTextFile::codePageUtf8);
    return file.Open(path, CTextFile::modeRead | CTextFile::typeText);
}

}  // namespace

CTranslation::CTranslation() = default;

CTranslation::~CTranslation() = default;

bool CTranslation::Load(const QString &resourceFolder)
{
    // The result is ignored: without settings the sign is empty.
    LoadSettings(resourceFolder + QStringLiteral("settings.csv"));
    return LoadTranslations(resourceFolder + QStringLiteral("translation.csv"),
                            GetSetting(QStringLiteral("%language_sign")));
}

bool CTranslation::LoadSettings(const QString &path)
{
    CTextFile file;
    // A missing settings file is not an error; it just leaves no settings.
    if (!openTable(file, path))
        return true;
    CTokenizer tokens;
    QString line;
    while (file.ReadString(line)) {
        tokens.Split(line);
        if (tokens.IsKeyLine())
            m_settings.insert(tokens.GetField(0), tokens.GetField(1));
    }
    return true;
}

bool CTranslation::LoadTranslations(const QString &path, const QString &languageSign)
{
    CTextFile file;
    if (!openTable(file, path))
        return false;
    // With an empty sign the column looked for is just "$text_".
    const QString textColumn = QStringLiteral("$text_") + languageSign;
    int sectionAt = -1;
    int sourceAt = -1;
    int textAt = -1;
    CTokenizer tokens;
    QString line;
    while (file.ReadString(line)) {
        tokens.Split(line);
        // Each header resets all three column positions, so rows follow the latest header. A
        // header without the language sets textAt to -1, and every row is skipped until the next
        // header.
        if (tokens.IsHeaderLine()) {
            sectionAt = tokens.FindField(u"$key1");
            sourceAt = tokens.FindField(u"$key2");
            textAt = tokens.FindField(textColumn);
            continue;
        }
        if (tokens.IsCommentLine())
            continue;
        // A row without a translation (no cell, or an empty one) has none:
        // storing it as empty would blank the text wherever it is shown.
        if (textAt < 0 || textAt >= tokens.GetFieldCount() || tokens.GetField(textAt).isEmpty())
            continue;
        // A later row with the same section and source replaces the earlier one.
        m_texts.insert(tokens.GetField(sectionAt) + u';' + tokens.GetField(sourceAt), tokens.GetField(textAt));
    }
    return true;
}

QString CTranslation::GetSetting(const QString &name) const
{
    return m_settings.value(name);
}

const QString *CTranslation::find(const QString &text, const QString &section) const
{
    QString source = text;
    // A real line feed becomes "\n", the form stored in the file, so "Zeile" + line feed + "zwei"
    // finds the row "Zeile\nzwei".
    source.replace(kLineFeed, kEscapedLineFeed);
    const auto it = m_texts.constFind(section + u';' + source);
    return it == m_texts.constEnd() ? nullptr : &it.value();
}

QString CTranslation::Lookup(const QString &text, const QString &section) const
{
    // The text itself is the default, so a missing translation shows the text unchanged.
    return LookupOrDefault(text, section, text);
}

QString CTranslation::LookupOrDefault(const QString &text, const QString &section, const QString &defaultText) const
{
    const QString *found = find(text, section);
    if (!found)
        return defaultText;
    QString translated = *found;
    // Only "\n" is undone: "Line\ntwo" becomes two lines, while "\t" stays as written.
    return translated.replace(kEscapedLineFeed, kLineFeed);
}
