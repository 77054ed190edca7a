#pragma once
// Splits one line of a semicolon-separated table into fields and tells the
// kind of line from its first character: "#" comment, "$" header (the row of
// column names), "%" key (a settings line). Fields are taken as they stand:
// no trimming, no quotes, no escapes.

#include <QString>
#include <QStringList>
#include <QStringView>

class CTokenizer
{
public:
    CTokenizer();
    ~CTokenizer();

    // Replaces the fields with those of `line`: n separators give n + 1
    // fields, an empty line one empty field. Always true.
    bool Split(const QString &line);
    void Clear();

    bool IsCommentLine() const { return m_comment; }
    bool IsHeaderLine() const { return m_header; }
    bool IsKeyLine() const { return m_key; }

    int GetFieldCount() const { return int(m_fields.size()); }
    // Index of the first field equal to `name` without regard to the case of
    // A to Z; -1 when there is none.
    int FindField(QStringView name) const;
    // Empty for an index out of range.
    QString GetField(int index) const;
    // The field's leading decimal integer (white space and a sign allowed);
    // 0 when out of range, empty or not beginning with a number. Values
    // beyond 32 bits saturate.
    int GetFieldInt(int index) const;
    // GetFieldInt of the field at the cursor, which then moves on; 0 and no
    // move once the cursor has passed the last field.
    int GetNextFieldInt();

private:
    QStringList m_fields;
    QString m_separator;
    int m_cursor = 0;
    bool m_comment = false;
    bool m_header = false;
    bool m_key = false;
};
