/*
 * Builds a flat index of elements over one copied text and answers navigation and attribute
 * queries from that index. SetDocument resets the index and navigation and parses the first
 * top-level element. ParseElement recurses through the children, using FindToken for the text
 * inside tags and ParseNode to skip non-element nodes. Entry 0 stands for the document: its
 * firstChild is the root, and its endLeft is where the root's search starts. FindElement,
 * EnterElement and LeaveElement move three cursors over the index: parent, current and the child
 * to resume at. Attributes are found by tokenizing the start tag again on each query.
 */
#include "core/xmldocument.h"

#include <limits>

namespace {

bool isWhite(QChar c)
{
    // Only these four code units count as blanks; other Unicode spaces become part of a token.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Characters that end an unquoted token (and stand alone as a token).
bool isSpecial(QChar c)
{
    // "[" and "]" are not special, so "[x" or "]>" starts an unquoted run; ParseNode looks only at
    // a token's first character for them.
    return isWhite(c) || c == u'<' || c == u'>' || c == u'=' || c == u'\\' || c == u'/' || c == u'?'
        || c == u'!';
}

}  // namespace

// Eight entries are allocated in advance; entry 0 always exists, so m_index[0] and
// m_index[m_parent] are valid before any parse.
CXmlDocument::CXmlDocument()
    : m_index(8)
{
}

CXmlDocument::~CXmlDocument() = default;

std::int32_t CXmlDocument::IndexOf(QStringView what, std::int32_t from) const
{
    // The cast cannot lose positions because SetDocument refuses texts of int32 max code units or
    // more.
    return std::int32_t(m_text.indexOf(what, from));
}

bool CXmlDocument::SetDocument(const QString &text)
{
    m_free = 1;
    m_parent = m_current = m_child = 0;
    m_elementFlag = false;
    // Entry 0 is cleared first because ParseElement writes the search position into it through
    // endLeft.
    m_index[0] = XmlElementPos();
    // Positions are 32-bit; a longer text is not a settings or room-list file.
    if (text.size() >= std::numeric_limits<std::int32_t>::max()) {
        m_text.clear();
        return false;
    }
    m_text = text;
    if (m_text.isEmpty())
        return false;
    // The root's search starts at entry 0's endLeft, which is 0; text after the root's end tag is
    // never read.
    const int root = ParseElement(0, 1);
    // A result of 0 means the first tag was an end tag, and -1 means a parse failure; either
    // leaves the document without elements.
    if (root > 0) {
        m_index[0].firstChild = root;
        return true;
    }
    // Every failure inside ParseElement returns -1 all the way up to here, so resetting entry 0
    // and m_free discards any partly built entries in one step.
    m_index[0] = XmlElementPos();
    m_free = 1;
    return false;
}

bool CXmlDocument::FindToken(XmlToken &token) const
{
    const auto n = std::int32_t(m_text.size());
    token.quoted = false;
    std::int32_t p = token.next;
    while (p < n && isWhite(m_text[p]))
        ++p;
    // Past the end, all three positions are set to n, so a later call keeps failing instead of
    // reading out of range.
    if (p >= n) {
        token.left = token.right = token.next = n;
        return false;
    }
    const QChar c = m_text[p];
    if (c == u'"' || c == u'\'') {
        token.quoted = true;
        token.left = p + 1;
        const auto close = std::int32_t(m_text.indexOf(c, p + 1));
        // An unterminated quote runs to the end of the text. For example, in `"abc` with n = 4,
        // the token covers 1 to 3 and next is 4.
        token.right = close < 0 ? n - 1 : close - 1;
        token.next = close < 0 ? n : close + 1;
        return true;
    }
    token.left = p;
    while (p < n && !isSpecial(m_text[p]))
        ++p;
    if (p == token.left)
        ++p;  // the special character itself is the token
    token.right = p - 1;
    token.next = p;
    return true;
}

QStringView CXmlDocument::GetTokenText(const XmlToken &token) const
{
    const auto n = std::int32_t(m_text.size());
    // Clamping matters for an unterminated quote. An empty quoted value such as "" gives left =
    // right + 1, and that yields an empty view.
    const std::int32_t right = std::min(token.right, n - 1);
    if (token.left < 0 || token.left > right)
        return QStringView();
    return QStringView(m_text).sliced(token.left, right - token.left + 1);
}

// The token matches when it is the beginning of `name` and the name ends
// there or goes on with a blank, "=", "/" or "[".
bool CXmlDocument::NameMatches(QStringView name, const XmlToken &token) const
{
    const QStringView t = GetTokenText(token);
    if (t.isEmpty() || !name.startsWith(t))
        return false;
    if (name.size() == t.size())
        return true;
    const QChar after = name[t.size()];
    // For example, the name "item" matches the token "item", and "item[2]" matches it too, but
    // "items" does not, because "s" follows the shared prefix.
    return after == u' ' || after == u'=' || after == u'/' || after == u'[';
}

int CXmlDocument::TakeEntry()
{
    const int index = m_free++;
    if (index >= int(m_index.size()))
        m_index.resize(size_t(index) + size_t(index) / 2 + 1);
    return index;
}

int CXmlDocument::ParseElement(int parent, int depth)
{
    const int self = TakeEntry();
    m_index[self] = XmlElementPos();
    // This is a provisional start; the loop below replaces it with the "<" it finds.
    m_index[self].startLeft = m_index[parent].endLeft;
    m_index[self].parent = parent;

    auto fail = [this] {
        // This gives back only this call's entry; SetDocument resets m_free after any failure
        // anyway.
        --m_free;
        return -1;
    };

    QStringView name;
    std::int32_t search = m_index[parent].endLeft;
    XmlToken token;
    while (name.isEmpty()) {
        const std::int32_t lt = IndexOf(u"<", search);
        if (lt < 0)
            return fail();
        m_index[self].startLeft = lt;
        // Moving the parent's endLeft to each "<" leaves it on the parent's own end tag when this
        // call returns 0, and the parent's end-tag search relies on that.
        m_index[parent].endLeft = lt;
        token.next = lt + 1;
        if (!FindToken(token) || token.quoted)
            return fail();
        const QChar first = m_text[token.left];
        if (first == u'?' || first == u'!') {
            const std::int32_t after = ParseNode(lt);
            if (after < 0)
                return fail();
            // After a skipped node, the search goes on behind it, so a comment or declaration may
            // come before the root or between children.
            search = after;
            continue;
        }
        if (first == u'/') {
            // The entry goes back to the pool, so the index holds only elements that exist.
            --m_free;  // the parent's end tag: no element here
            return 0;
        }
        name = GetTokenText(token);
    }
    // The root has depth 1, so up to 256 nested levels parse.
    if (depth > maxNesting)
        return fail();

    // This is the first ">" after the name, so it ends the start tag.
    const std::int32_t gt = IndexOf(u">", token.next);
    if (gt < 0)
        return fail();
    m_index[self].startRight = gt;
    // "/>" closes an empty element, which has no children and no end tag of its own.
    if (m_text[gt - 1] == u'/') {
        m_index[self].endLeft = gt - 1;
        m_index[self].endRight = gt;
        return self;
    }

    m_index[self].endLeft = gt + 1;
    int previous = 0;
    for (;;) {
        // Each call returns a child's index, 0 at this element's end tag, or -1. The siblings are
        // chained in the order of the text.
        const int child = ParseElement(self, depth + 1);
        if (child < 0)
            return fail();
        if (child == 0)
            break;
        if (previous == 0)
            m_index[self].firstChild = child;
        else
            m_index[previous].next = child;
        previous = child;
        // The next child's search starts behind the previous child's end tag.
        m_index[self].endLeft = m_index[child].endRight + 1;
    }

    const std::int32_t endTag = IndexOf(u"<", m_index[self].endLeft);
    if (endTag < 0)
        return fail();
    m_index[self].endLeft = endTag;

    // "/", the element's name, then anything up to ">"; quoted tokens count
    // but are not looked at.
    token.next = endTag + 1;
    int count = 0;
    std::int32_t close = -1;
    while (FindToken(token)) {
        ++count;
        if (token.quoted)
            continue;
        const QChar first = m_text[token.left];
        // The first unquoted token must be "/", and the second must match the start tag's name, so
        // "<a></b>" fails the whole document.
        if (count == 1 && first != u'/')
            return fail();
        if (count == 2 && !NameMatches(name, token))
            return fail();
        if (first == u'>') {
            close = token.left;
            break;
        }
    }
    // "</" with no name, or with no ">", fails.
    if (close < 0 || count < 2)
        return fail();
    m_index[self].endRight = close;
    return self;
}

// Skips a processing instruction, CDATA section, comment or document-type
// declaration that starts at the "<" at `at`; the position after it, or -1
// when the node has no end. A "<" followed by white space is no node at all:
// it is refused so that the tag search cannot come back to the same "<".
std::int32_t CXmlDocument::ParseNode(std::int32_t at) const
{
    const auto n = std::int32_t(m_text.size());
    // Two characters after "<" must exist, because both are read below.
    if (n - at - 1 < 2)
        return -1;
    const QChar c1 = m_text[at + 1];
    const QChar c2 = m_text[at + 2];
    QStringView marker;
    if (c1 == u'?')
        marker = u"?>";
    else if (c1 == u'!' && c2 == u'[')
        marker = u"]]>";
    else if (c1 == u'!' && c2 == u'-')
        marker = u"-->";
    if (!marker.isEmpty()) {
        // The search starts at the "<" itself, so a marker overlapping the opening, as in "<?>",
        // still ends the node.
        const std::int32_t end = IndexOf(marker, at);
        return end < 0 ? -1 : end + std::int32_t(marker.size());
    }
    // Anything other than "<?" or "<!" is refused, including "< " with a blank, as described
    // above.
    if (c1 != u'!')
        return -1;

    // A document-type declaration, with an internal subset in brackets.
    XmlToken token;
    token.next = at;
    // Tokens starting with "[" and "]" nest, so a ">" inside the internal subset does not end the
    // declaration. For example, in `<!DOCTYPE r [<!ENTITY e "x">]>`, only the final ">" returns.
    int depth = 0;
    while (FindToken(token)) {
        if (token.quoted)
            continue;
        const QChar first = m_text[token.left];
        if (first == u'[')
            ++depth;
        else if (first == u']')
            --depth;
        else if (first == u'>' && depth == 0)
            return token.next;
    }
    return -1;
}

bool CXmlDocument::FindElement(QStringView name)
{
    if (m_index.empty())
        return false;
    // With no current element, the search starts at the level's first child. At the top level that
    // is entry 0's firstChild, the root.
    int candidate = m_current != 0 ? m_index[m_current].next : m_index[m_parent].firstChild;
    for (; candidate != 0; candidate = m_index[candidate].next) {
        XmlToken token;
        token.next = m_index[candidate].startLeft + 1;
        if (name.isEmpty() || (FindToken(token) && !token.quoted && NameMatches(name, token))) {
            m_current = candidate;
            m_parent = m_index[candidate].parent;
            // A new current element forgets the child remembered by LeaveElement, so EnterElement
            // then starts at its first child.
            m_child = 0;
            m_elementFlag = true;
            return true;
        }
    }
    return false;
}

bool CXmlDocument::EnterElement()
{
    if (!m_elementFlag)
        return false;
    m_parent = m_current;
    // After entering, m_current is normally 0, so attributes are unavailable until FindElement
    // chooses a child. Only a child remembered by LeaveElement becomes current at once.
    m_current = m_child;
    m_child = 0;
    m_elementFlag = m_current != 0;
    return true;
}

bool CXmlDocument::LeaveElement()
{
    // At the top level, m_parent is 0 and there is nothing to leave.
    if (m_parent == 0)
        return false;
    m_child = m_current;
    m_current = m_parent;
    // The element just left becomes m_child, so EnterElement returns to it and FindElement
    // continues after it.
    m_parent = m_index[m_current].parent;
    m_elementFlag = true;
    return true;
}

bool CXmlDocument::FindAttribute(int index, QStringView name, XmlToken &value) const
{
    XmlToken token;
    token.next = m_index[index].startLeft + 1;
    int count = 0;
    int nameAt = -1;
    // Token 0 is the element's name and is never taken for an attribute.
    for (; FindToken(token); ++count) {
        if (token.quoted) {
            // The value must be the quoted token two after the name. For example, in `<a id="7">`
            // the tokens are a(0) id(1) =(2) "7"(3). An unquoted value or a missing "=" finds
            // nothing.
            if (nameAt >= 0 && count == nameAt + 2) {
                value = token;
                return true;
            }
            continue;
        }
        const QChar first = m_text[token.left];
        // The end of the start tag ends the search, so attributes of children are never reached.
        if (first == u'>' || first == u'/' || first == u'?')
            return false;
        // After the first matching name, later names are skipped, so only the first occurrence can
        // supply the value.
        if (first == u'=' || count == 0 || nameAt >= 0)
            continue;
        if (NameMatches(name, token))
            nameAt = count;
    }
    return false;
}

QString CXmlDocument::GetElementAttribute(int index, QStringView name) const
{
    // The index must be an entry handed out by the current parse, and FindElement must have chosen
    // an element. This holds even when an explicit index is passed.
    if (index <= 0 || index >= m_free || !m_elementFlag || name.isEmpty())
        return QString();
    XmlToken value;
    if (!FindAttribute(index, name, value))
        return QString();
    return DecodeText(value.left, value.right);
}

QString CXmlDocument::GetCurrentAttribute(QStringView name) const
{
    return GetElementAttribute(m_current, name);
}

QString CXmlDocument::DecodeText(std::int32_t from, std::int32_t to) const
{
    struct Entity
    {
        QStringView text;
        QChar decoded;
    };
    static constexpr Entity kEntities[] = {
        {u"&lt;", u'<'}, {u"&amp;", u'&'}, {u"&gt;", u'>'}, {u"&apos;", u'\''}, {u"&quot;", u'"'},
    };
    // Clamping keeps an unterminated quoted value, whose right may be n - 1, within the text.
    to = std::min(to, std::int32_t(m_text.size()) - 1);
    QString out;
    if (from > to)
        return out;
    out.reserve(to - from + 1);
    const QStringView text(m_text);
    for (std::int32_t i = from; i <= to;) {
        if (text[i] == u'&') {
            bool replaced = false;
            for (const Entity &e : kEntities) {
                const auto len = std::int32_t(e.text.size());
                // The whole entity must lie inside the range. Any other "&" is copied as it is, so
                // "&#38;" stays unchanged.
                if (i + len - 1 <= to && text.sliced(i, len) == e.text) {
                    // Decoding is a single pass, so "&amp;lt;" yields "&lt;" and not "<".
                    out.append(e.decoded);
                    i += len;
                    replaced = true;
                    break;
                }
            }
            if (replaced)
                continue;
        }
        out.append(text[i++]);
    }
    return out;
}
