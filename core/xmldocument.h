#pragma once
// A small non-validating XML reader over one UTF-16 text.
//
// SetDocument indexes the elements (tag positions and links to parent, first
// child and next sibling) without copying text; navigation then moves level by
// level, and attribute values are cut out and entity-decoded on demand.
// Element text is not delivered; processing instructions, comments, CDATA
// sections and document-type declarations are skipped. A document that did
// not parse has no elements, so the first FindElement fails.
//
// Usage: SetDocument(text); FindElement(root); EnterElement(); then
// FindElement / GetCurrentAttribute, EnterElement / LeaveElement for deeper
// levels. LeaveElement remembers the element that was current, so entering
// again continues the search after it.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// One entry of the element index; positions count UTF-16 code units from 0.
struct XmlElementPos
{
    std::int32_t startLeft = 0;   // "<" of the start tag
    std::int32_t startRight = 0;  // ">" of the start tag
    std::int32_t endLeft = 0;     // "<" of the end tag; the "/" of an empty element's "/>"
    std::int32_t endRight = 0;    // ">" of the end tag; startRight for an empty element
    std::int32_t parent = 0;      // 0 for the root element
    std::int32_t firstChild = 0;  // 0 when none
    std::int32_t next = 0;        // next sibling, 0 when none
};

// The tokenizer's cursor: the token's first and last position, the position
// after it, and whether it was quoted (then left/right exclude the quotes).
struct XmlToken
{
    std::int32_t left = 0;
    std::int32_t right = -1;
    std::int32_t next = 0;
    bool quoted = false;
};

class CXmlDocument
{
public:
    // Nesting deeper than this makes the document fail to parse.
    static constexpr int maxNesting = 256;

    CXmlDocument();
    ~CXmlDocument();

    // Copies and parses the text and resets navigation; true when the root
    // element parsed. Only the first top-level element is read.
    bool SetDocument(const QString &text);

    // At the current level, the next element after the current one (the
    // level's first when none is current) whose name matches; an empty name
    // matches any. False and no change when there is none.
    bool FindElement(QStringView name);
    bool EnterElement();
    bool LeaveElement();

    // The decoded value of a quoted attribute of the element's start tag;
    // empty when there is no current element, no such attribute or no name.
    QString GetElementAttribute(int index, QStringView name) const;
    QString GetCurrentAttribute(QStringView name) const;

    int GetCurrentIndex() const { return m_current; }

private:
    bool FindToken(XmlToken &token) const;
    QStringView GetTokenText(const XmlToken &token) const;
    bool NameMatches(QStringView name, const XmlToken &token) const;
    int TakeEntry();
    int ParseElement(int parent, int depth);
    std::int32_t ParseNode(std::int32_t at) const;
    bool FindAttribute(int index, QStringView name, XmlToken &value) const;
    QString DecodeText(std::int32_t from, std::int32_t to) const;
    std::int32_t IndexOf(QStringView what, std::int32_t from) const;

    QString m_text;
    std::vector<XmlElementPos> m_index;
    int m_parent = 0;
    int m_current = 0;
    int m_child = 0;
    int m_free = 1;
    bool m_elementFlag = false;
};
