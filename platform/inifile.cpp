/*
 * Reads, edits and writes an ini file kept as a list of sections, each holding its lines as
 * written, so comments and unknown lines come back out unchanged. loadFromBytes decodes the bytes
 * by their byte-order mark and parse splits the text into sections and lines. A hash from
 * case-folded section name to the first section of that name speeds up lookups; it holds vector
 * indexes, so any change that shifts sections must rebuild it, while appending a section only adds
 * its entry. Writing always produces UTF-16LE with a byte-order mark and CR LF line ends.
 */
#include "platform/inifile.h"

#include "platform/safefile.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"


namespace platform {

namespace {

// Only space and tab count as blanks; other whitespace stays part of names and values.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

// NUL is replaced too, since parse ends a line at a NUL and a value holding one would be split on
// reading.
QString withoutLineBreaks(QStringView s)
{
    QString out = s.toString();
    for (QChar &c : out)
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    return out;
}

QString folded(QStringView s) { return s.toString().toCaseFolded(); }

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// An object that has loaded nothing already holds the marker section, just as a new file would.
IniFile::IniFile()
{
    loadFromBytes(QByteArrayView());
}

bool IniFile::load(const QString &path)
{
    const std::optional<QByteArray> bytes = readWholeFile(path, maxFileSize);
    // A failed read takes the same path as empty bytes, so the object still holds the new-file
    // content.
    loadFromBytes(bytes ? QByteArrayView(*bytes) : QByteArrayView());
    return bytes.has_value();
}

void IniFile::loadFromBytes(QByteArrayView bytes)
{
    // Index 0 is always the lead-in that collects lines before the first header; the index and
    // sectionNames skip it.
    m_sections.clear();
    m_sections.push_back(Section());
    // An existing but empty file gets the marker section as well.
    if (bytes.isEmpty()) {
        // A new file: it will start with the marker line.
        Section marker;
        marker.name = markerSection();
        marker.header = u'[' + marker.name + u']';
        m_sections.push_back(std::move(marker));
        rebuildIndex();
        return;
    }
    QString text;
    // Only these two marks are recognised; anything else is read as Windows-1252.
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
        text = fromUtf16LE(bytes.sliced(2));
    else if (bytes.size() >= 3 && uchar(bytes[0]) == 0xEF && uchar(bytes[1]) == 0xBB && uchar(bytes[2]) == 0xBF)
        text = fromUtf8(bytes.sliced(3));
    else
        text = fromWindows1252(bytes);
    parse(text);
}

void IniFile::parse(const QString &text)
{
    Section *current = &m_sections.back();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n' && text[end] != u'\0')
            ++end;
        const QStringView raw = QStringView(text).sliced(start, end - start);
        // CR LF is one line end; a NUL ends the line as well (the header's trailing zero).
        qsizetype next = end;
        if (next < n) {
            // Example: a, CR, LF, CR, b gives the lines a, an empty line and b; a lone CR or LF
            // ends one line each.
            if (text[next] == u'\r' && next + 1 < n && text[next + 1] == u'\n')
                next += 2;
            else
                ++next;
        }
        const bool zeroEnded = end < n && text[end] == u'\0';
        start = next;

        const QStringView lead = trimBlanks(raw);
        // The name runs to the first closing bracket, or to the line end without one, while header
        // keeps the raw line so text after the bracket survives a save; [ Print ] ;x is found as
        // Print.
        if (lead.startsWith(u'[')) {
            const qsizetype close = lead.indexOf(u']');
            Section s;
            s.name = trimBlanks(close < 0 ? lead.sliced(1) : lead.sliced(1, close - 1)).toString();
            s.header = raw.toString();
            m_sections.push_back(std::move(s));
            current = &m_sections.back();
            continue;
        }
        // NUL runs give empty raw lines ended by a NUL and are skipped, whereas an empty line
        // ended by CR or LF is kept.
        if (raw.isEmpty() && zeroEnded)
            continue;  // padding zeros carry no line
        Line line;
        line.text = raw.toString();
        const qsizetype eq = lead.indexOf(u'=');
        // An equals sign at the very start or a leading semicolon leaves the line as Other, which
        // lookups never match but saving writes back.
        if (eq > 0 && !lead.startsWith(u';')) {
            const QStringView key = trimBlanks(lead.first(eq));
            if (!key.isEmpty()) {
                line.kind = Line::Key;
                line.name = key.toString();
            }
        }
        current->lines.push_back(std::move(line));
    }
    // Drop the empty lines at the very end; they come back as one line end.
    while (!m_sections.back().lines.empty() && m_sections.back().lines.back().kind == Line::Other
           && trimBlanks(m_sections.back().lines.back().text).isEmpty())
        m_sections.back().lines.pop_back();
    rebuildIndex();
}

void IniFile::rebuildIndex()
{
    m_index.clear();
    // Starting at 1 keeps the lead-in, whose name is empty, from ever being found by name; for a
    // duplicated name the first section takes the entry.
    for (int i = 1; i < int(m_sections.size()); ++i) {
        const QString key = folded(m_sections[i].name);
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

const IniFile::Section *IniFile::findSection(QStringView name) const
{
    const auto it = m_index.constFind(folded(trimBlanks(name)));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section *IniFile::findSection(QStringView name)
{
    // Shares the const lookup; the pointer points into m_sections and holds only until sections
    // are added or removed.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniFile::Line *IniFile::findKey(const Section &s, QStringView key)
{
    const QStringView k = trimBlanks(key);
    for (const Line &l : s.lines)
        if (l.kind == Line::Key && sameName(l.name, k))
            return &l;
    return nullptr;
}

QString IniFile::value(QStringView section, QStringView key, const QString &defaultValue) const
{
    const Section *s = findSection(section);
    const Line *l = s ? findKey(*s, key) : nullptr;
    if (!l)
        return defaultValue;
    QStringView v = QStringView(l->text);
    // The value is everything after the first equals sign, trimmed; for the line Name = "a b" the
    // result is a b, while a lone or mismatched quote is kept as written.
    v = trimBlanks(v.sliced(v.indexOf(u'=') + 1));
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v.toString();
}

int IniFile::intValue(QStringView section, QStringView key, int defaultValue) const
{
    // A key present with an empty value still goes through parseIntPrefix instead of giving the
    // default.
    if (!contains(section, key))
        return defaultValue;
    // Only the low 32 bits are kept: 4294967297 gives 1 and 4294967295 gives -1.
    return int(std::uint32_t(std::uint64_t(parseIntPrefix(value(section, key)))));
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    const Section *s = findSection(section);
    return s && findKey(*s, key);
}

bool IniFile::hasSection(QStringView section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    // File order, duplicates included, lead-in left out.
    for (size_t i = 1; i < m_sections.size(); ++i)
        names << m_sections[i].name;
    return names;
}

QStringList IniFile::keys(QStringView section) const
{
    QStringList names;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (l.kind == Line::Key)
                names << l.name;
    return names;
}

void IniFile::setValue(QStringView section, QStringView key, const QString &value)
{
    const QString k = withoutLineBreaks(trimBlanks(key));
    Line line;
    line.kind = Line::Key;
    line.name = k;
    // The stored line is rebuilt as key=value, with no blanks around the equals sign.
    line.text = k + u'=' + withoutLineBreaks(value);

    Section *s = findSection(section);
    if (!s) {
        Section fresh;
        fresh.name = withoutLineBreaks(trimBlanks(section));
        fresh.header = u'[' + fresh.name + u']';
        // Only a new last section joins the index: rebuilding it for every new
        // section would make writing a file of many sections quadratic.
        const QString key = folded(fresh.name);
        if (!m_index.contains(key))
            m_index.insert(key, int(m_sections.size()));
        m_sections.push_back(std::move(fresh));
        s = &m_sections.back();
    }
    const QStringView kv = trimBlanks(key);
    for (Line &l : s->lines) {
        if (l.kind == Line::Key && sameName(l.name, kv)) {
            // An existing key is replaced in place, so it keeps its position in the section.
            l = std::move(line);
            return;
        }
    }
    auto pos = s->lines.end();
    // The new line goes before the section's trailing blank lines, right after its last non-blank
    // line.
    while (pos != s->lines.begin() && (pos - 1)->kind == Line::Other && trimBlanks((pos - 1)->text).isEmpty())
        --pos;
    s->lines.insert(pos, std::move(line));
}

void IniFile::setInt(QStringView section, QStringView key, qint64 value)
{
    setValue(section, key, QString::number(value));
}

void IniFile::removeKey(QStringView section, QStringView key)
{
    Section *s = findSection(section);
    if (!s)
        return;
    const QStringView k = trimBlanks(key);
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (it->kind == Line::Key && sameName(it->name, k)) {
            // Only the first match is removed; a later line with the same key then becomes the one
            // found.
            s->lines.erase(it);
            return;
        }
    }
}

void IniFile::removeSection(QStringView section)
{
    const QString key = folded(trimBlanks(section));
    const auto it = m_index.constFind(key);
    if (it == m_index.cend())
        return;
    // Later sections shift down one place, so the whole index is rebuilt; a later section of the
    // same name then becomes the one found.
    m_sections.erase(m_sections.begin() + *it);
    rebuildIndex();
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Section &s : m_sections) {
        // The lead-in has no header, so only its lines are written.
        if (!s.header.isEmpty())
            text += s.header + QStringLiteral("\r\n");
        for (const Line &l : s.lines)
            text += l.text + QStringLiteral("\r\n");
    }
    // NUL padding read from a file is not reproduced; every line ends in CR LF.
    QByteArray out("\xFF\xFE", 2);
    out += toUtf16LE(text);
    return out;
}

bool IniFile::save(const QString &path, QString *errorText) const
{
    return saveFile(path, toBytes(), errorText);
}

QByteArray IniFile::newFileHeader()
{
    QByteArray out("\xFF\xFE", 2);
    out += toUtf16LE(u'[' + markerSection() + u']');
    // The marker's 29 characters plus two brackets give 62 bytes; with the 2-byte mark and this
    // 2-byte zero, 66.
    out.append(2, '\0');
    return out;
}

bool IniFile::createNew(const QString &path)
{
    // On loading, the zero ends the header line, so the file reads back as the marker section with
    // no lines.
    return saveFile(path, newFileHeader());
}

}  // namespace platform
