#pragma once
// Ini files with the rules of the Windows profile functions, for every settings
// file, the print forms and the catalog plug-in's settings.
//
// Rules: section and key names match without regard to case; the first
// matching section and, in it, the first matching key win; values are trimmed
// of blanks and tabs and lose one pair of enclosing quotes ('...' or "...");
// the order of keys is kept, a new key goes after the last key of its section
// and a new section to the end of the file; lines the layer does not
// understand are kept as they stand.
//
// Files are read as UTF-16LE (byte-order mark FF FE), UTF-8 (EF BB BF) or
// 8-bit Windows-1252, and always written as UTF-16LE with FF FE, whole,
// through a temporary file that replaces the old one only when all of it was
// written (platform/safefile.h). A file that did not exist starts with the line
// "[FILE_FORMAT_UTF16_LE_WITH_BOM]". Line breaks inside names and values are
// written as blanks, so a value can never create a key or a section.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace platform {

class IniFile
{
public:
    IniFile();

    // No settings or form file comes near this; a larger file is refused unread.
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;

    // Replaces the content with the file's. A missing or unreadable file, or
    // one above maxFileSize, gives the content of a new file and the result false.
    bool load(const QString &path);
    void loadFromBytes(QByteArrayView bytes);

    QString value(QStringView section, QStringView key, const QString &defaultValue = QString()) const;
    // The profile integer rule: a missing key gives the default; a present key
    // gives its leading decimal number with an optional sign, 0 when it does
    // not begin with one. The value wraps to 32 bits as the original's did.
    int intValue(QStringView section, QStringView key, int defaultValue) const;
    bool contains(QStringView section, QStringView key) const;
    bool hasSection(QStringView section) const;
    QStringList sectionNames() const;
    QStringList keys(QStringView section) const;

    void setValue(QStringView section, QStringView key, const QString &value);
    void setInt(QStringView section, QStringView key, qint64 value);
    void removeKey(QStringView section, QStringView key);
    void removeSection(QStringView section);

    QByteArray toBytes() const;
    // Writes the whole file through a temporary file; false when any of it
    // failed, and then the old file is as it was and `errorText` (optional)
    // says why.
    bool save(const QString &path, QString *errorText = nullptr) const;

    // The 66 bytes a new settings or form file starts with: FF FE, the marker
    // text in UTF-16LE and one 16-bit zero.
    static QByteArray newFileHeader();
    static QString markerSection() { return QStringLiteral("FILE_FORMAT_UTF16_LE_WITH_BOM"); }
    // Creates a file holding just the header (through a temporary file).
    static bool createNew(const QString &path);

private:
    struct Line
    {
        enum Kind { Key, Other };
        Kind kind = Other;
        QString name;  // the key, trimmed
        QString text;  // the whole line as written
    };
    struct Section
    {
        QString name;    // empty for the lines before the first section
        QString header;  // the section line as written; empty for the lead-in
        std::vector<Line> lines;
    };

    const Section *findSection(QStringView name) const;
    Section *findSection(QStringView name);
    static const Line *findKey(const Section &s, QStringView key);
    void rebuildIndex();
    void parse(const QString &text);

    std::vector<Section> m_sections;  // m_sections[0] is the lead-in
    QHash<QString, int> m_index;       // case-folded name -> first section of that name
};

}  // namespace platform
