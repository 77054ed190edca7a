/*
 * Splits a line at each occurrence of m_separator, which the constructor sets to ";", keeps the
 * fields in a list, and answers lookups and integer conversions from that list. Split clears
 * first, sets the comment, header and key flags from the first character, and resets the cursor
 * that GetNextFieldInt advances.
 */
#include "plugin-interface/tokenizer.h"

#include "platform/stringformat.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <limits>

CTokenizer::CTokenizer()
    : m_separator(QStringLiteral(";"))
{
}

CTokenizer::~CTokenizer() = default;

bool CTokenizer::Split(const QString &line)
{
    Clear();
    if (!line.isEmpty()) {
        const QChar first = line.front();
        m_comment = first == u'#';
        m_header = first == u'$';
        m_key = first == u'%';
    }
    qsizetype from = 0;
    for (;;) {
        // Each pass appends the text before the next separator; the final pass appends everything
        // after the last one. So "a;" gives "a" and "", and an empty line gives one empty field.
        const qsizetype at = line.indexOf(m_separator, from);
        if (at < 0) {
            m_fields.append(line.mid(from));
            return true;
        }
        m_fields.append(line.mid(from, at - from));
        from = at + m_separator.size();
    }
}

void CTokenizer::Clear()
{
    m_fields.clear();
    m_cursor = 0;
    m_comment = m_header = m_key = false;
}

int CTokenizer::FindField(QStringView name) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (platform::equalsNoCaseAZ(m_fields[i], name))
            return int(i);
    return -1;
}

QString CTokenizer::GetField(int index) const
{
    return index >= 0 && index < m_fields.size() ? m_fields[index] : QString();
}

int CTokenizer::GetFieldInt(int index) const
{
    if (index < 0 || index >= m_fields.size())
        return 0;
    const std::int64_t v = platform::parseIntPrefix(m_fields[index]);
    // The 64-bit parse result is clamped into int, so oversized values saturate rather than wrap.
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CTokenizer::GetNextFieldInt()
{
    if (m_cursor < 0 || m_cursor >= m_fields.size())
        return 0;
    // The cursor advances only on this in-range path, so once it is past the end it stays put.
    return GetFieldInt(m_cursor++);
}
