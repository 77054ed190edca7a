/*
 * Tests CXmlDocument. SetDocument parses the whole text into an index of elements and returns
 * false for malformed text. FindElement moves forward among the elements of the current level, and
 * an empty name matches any element. EnterElement steps into the current element's children, and
 * LeaveElement goes back to the parent. Attributes are read from the element that was found last.
 * The calls must go in this order: SetDocument, then FindElement before any EnterElement or
 * attribute read.
 */
#include "core/xmldocument.h"

#include <QStringList>

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// The names of the current level's elements, in order, from the start of the level.
QStringList namesAtLevel(CXmlDocument &doc, QStringView attribute)
{
    // The loop starts from wherever the level's position stands, so the caller must not have
    // searched this level yet.
    QStringList out;
    // An empty name matches any element; the loop ends once the level has no element left.
    while (doc.FindElement(u""))
        out << doc.GetCurrentAttribute(attribute);
    return out;
}

TEST(XmlDocument, PrologueCommentsAndDoctypeAreSkipped)
{
    CXmlDocument doc;
    // Text around the document, the prologue, comments, a DOCTYPE whose quoted entity holds "]>",
    // and CDATA are all passed over. Rubbish after the root does not make the parse fail.
    EXPECT_TRUE(doc.SetDocument(
        "text before <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<!-- a comment with <tags> -->\n"
        "<!DOCTYPE list [ <!ENTITY x \"]>\"> <!ELEMENT list ANY> ]>\n"
        "<list n=\"1\"><![CDATA[ <not an element/> ]]><!-- <item/> --><item n=\"2\"/></list>\n"
        "<list n=\"second top-level\"/> trailing < rubbish"));
    ASSERT_TRUE(doc.FindElement(u"list"));
    EXPECT_EQ(doc.GetCurrentAttribute(u"n"), QString("1"));
    // Only the first top-level element can be found.
    EXPECT_FALSE(doc.FindElement(u"list"));  // a second top-level element is never found
    ASSERT_TRUE(doc.EnterElement());
    // The tags inside CDATA and inside the comment give no elements.
    EXPECT_EQ(namesAtLevel(doc, u"n"), QStringList({"2"}));
}

TEST(XmlDocument, EmptyElementsHaveNoChildren)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument("<r><a/><b></b><c x='1' /></r>"));
    ASSERT_TRUE(doc.FindElement(u"r"));
    ASSERT_TRUE(doc.EnterElement());
    for (const char16_t *name : {u"a", u"b", u"c"}) {
        ASSERT_TRUE(doc.FindElement(name));
        ASSERT_TRUE(doc.EnterElement());
        // Entering a childless element succeeds, but finds nothing.
        EXPECT_FALSE(doc.FindElement(u""));
        ASSERT_TRUE(doc.LeaveElement());
    }
    // After c the level has no more elements.
    EXPECT_FALSE(doc.FindElement(u""));
}

TEST(XmlDocument, NamesAreCaseSensitiveAndWhole)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument("<Content older=\"1\" ol=\"2\" old=\"3\"><contents/></Content>"));
    EXPECT_FALSE(doc.FindElement(u"content"));
    // Element names must match whole, so a prefix is not enough.
    EXPECT_FALSE(doc.FindElement(u"Conten"));
    ASSERT_TRUE(doc.FindElement(u"Content"));
    // "older" and "ol" do not match "old": attribute names are compared whole.
    EXPECT_EQ(doc.GetCurrentAttribute(u"old"), QString("3"));
    EXPECT_EQ(doc.GetCurrentAttribute(u"ol"), QString("2"));
    EXPECT_EQ(doc.GetCurrentAttribute(u"olde"), QString());
    ASSERT_TRUE(doc.EnterElement());
    // "contents" does not match "content".
    EXPECT_FALSE(doc.FindElement(u"content"));
}

TEST(XmlDocument, AttributeValues)
{
    struct Case
    {
        const char *tag;
        const char *name;
        QString value;
    };
    const Case cases[] = {
        {"<e a=1 b=\"2\"/>", "a", ""},  // unquoted: not found
        {"<e a=1 b=\"2\"/>", "b", "2"},
        {"<e a='say \"hi\"'/>", "a", "say \"hi\""},
        {"<e a=\"it's\"/>", "a", "it's"},
        {"<e a = \"spaced\" />", "a", "spaced"},
        {"<e a=\"\"/>", "a", ""},
        {"<e a=\"&lt;&gt;&amp;&apos;&quot;\"/>", "a", "<>&'\""},
        {"<e a=\"&amp;lt;\"/>", "a", "&lt;"},       // one pass only
        {"<e a=\"&#65;&#x41;\"/>", "a", "&#65;&#x41;"},  // numeric references stay
        {"<e a=\"x&am\"/>", "a", "x&am"},           // an entity must end inside the value
        {"<e a=\"&unknown;\"/>", "a", "&unknown;"},
        {"<e a=\"1\" a=\"2\"/>", "a", "1"},
        {"<e x=\"a\" y=\"b\"/>", "b", ""},  // values are no names
    };
    // A fresh document for each case, so one case cannot leave a current element for the next.
    for (const Case &c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocument(c.tag)) << c.tag;
        ASSERT_TRUE(doc.FindElement(u"e")) << c.tag;
        EXPECT_EQ(doc.GetCurrentAttribute(QString::fromLatin1(c.name)), c.value) << c.tag;
    }
}

TEST(XmlDocument, AQuotedGreaterThanEndsTheStartTagEarly)
{
    CXmlDocument doc;
    // The start tag is taken to end at the first ">", even inside quotes, yet the attribute value
    // is still read in full. A separate end tag keeps the document well formed.
    ASSERT_TRUE(doc.SetDocument("<r><a v=\"x>y\"></a></r>"));
    ASSERT_TRUE(doc.FindElement(u"r"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(u"a"));
    EXPECT_EQ(doc.GetCurrentAttribute(u"v"), QString("x>y"));
    // The same with "/>": the rest of the value is content, the end tag is missing.
    EXPECT_FALSE(doc.SetDocument("<r><a v=\"x>y\"/></r>"));
}

TEST(XmlDocument, LeavingAndEnteringContinuesAfterTheLastFound)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument("<root>"
                                "<group n=\"g1\"><item n=\"i1\"/><item n=\"i2\"/><item n=\"i3\"/></group>"
                                "<group n=\"g2\"><item n=\"i4\"/></group>"
                                "</root>"));
    ASSERT_TRUE(doc.FindElement(u"root"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(u"group"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(u"item"));
    ASSERT_TRUE(doc.FindElement(u"item"));
    EXPECT_EQ(doc.GetCurrentAttribute(u"n"), QString("i2"));
    // Leaving makes the parent current again.
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.GetCurrentAttribute(u"n"), QString("g1"));
    // Entering again resumes after i2, not at the first child.
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_EQ(doc.GetCurrentAttribute(u"n"), QString("i2"));
    ASSERT_TRUE(doc.FindElement(u"item"));
    EXPECT_EQ(doc.GetCurrentAttribute(u"n"), QString("i3"));
    // There is no item after i3.
    EXPECT_FALSE(doc.FindElement(u"item"));
    ASSERT_TRUE(doc.LeaveElement());
    // Back on the group level, the search continues after g1.
    ASSERT_TRUE(doc.FindElement(u"group"));
    EXPECT_EQ(doc.GetCurrentAttribute(u"n"), QString("g2"));
    ASSERT_TRUE(doc.LeaveElement());  // back to root
    // The root is current again, and it has no n attribute.
    EXPECT_EQ(doc.GetCurrentAttribute(u"n"), QString());
    EXPECT_FALSE(doc.LeaveElement());  // the root's level is the document
}

TEST(XmlDocument, NavigationWithoutAnElement)
{
    CXmlDocument doc;
    EXPECT_FALSE(doc.FindElement(u""));
    EXPECT_FALSE(doc.EnterElement());
    EXPECT_FALSE(doc.LeaveElement());
    EXPECT_EQ(doc.GetCurrentAttribute(u"a"), QString());
    ASSERT_TRUE(doc.SetDocument("<a x=\"1\"/>"));
    // After SetDocument nothing is current until a FindElement succeeds.
    EXPECT_EQ(doc.GetCurrentAttribute(u"x"), QString());  // nothing current yet
    // Even element 1 gives nothing before any FindElement.
    EXPECT_EQ(doc.GetElementAttribute(1, u"x"), QString());
    ASSERT_TRUE(doc.FindElement(u"a"));
    EXPECT_EQ(doc.GetElementAttribute(1, u"x"), QString("1"));
    // There is no second element.
    EXPECT_EQ(doc.GetElementAttribute(2, u"x"), QString());  // no such element
    EXPECT_EQ(doc.GetCurrentAttribute(u""), QString());
}

TEST(XmlDocument, MalformedTextFailsAndLeavesNoElement)
{
    struct Case
    {
        const char *text;
        bool parses;
    };
    const Case cases[] = {
        {"", false},
        {"no tag at all", false},
        {"<", false},
        {"<   ", false},
        {"<a", false},
        {"<a>", false},
        {"<a><b></a>", false},  // mismatched end tag
        {"<a></b>", false},
        {"<a></ab>", false},
        {"<ab></a>", false},
        {"<a></a", false},  // end tag without ">"
        {"<a><b/>", false},  // no end tag
        {"<'a'/>", false},   // quoted name
        {"</a>", false},
        {"<!-- never closed <a/>", false},
        {"<?pi never closed <a/>", false},
        {"<![CDATA[ never closed <a/>", false},
        {"<!DOCTYPE x [ <a/>", false},
        {"<!DOCTYPE x 'unterminated <a/>", false},
        {"<?", false},
        {"<!", false},
        // "<" and white space before "?" or "!" is no node, and no endless loop.
        {"< ?xml?><a/>", false},
        {"<\t!-- x --><a/>", false},
        {"<a>< !-- x --></a>", false},
        // Tokens of tags may be spaced.
        {"<a>x</ a >", true},
        {"<a>< /a>", true},
        {"< a ></a>", true},
        // A quoted token in an end tag counts but is not compared.
        {"<a></'a'>", true},
    };
    for (const Case &c : cases) {
        CXmlDocument doc;
        // A failed parse leaves nothing to find, and a successful one has a first element that the
        // empty name finds.
        EXPECT_EQ(doc.SetDocument(QString::fromLatin1(c.text)), c.parses) << c.text;
        EXPECT_EQ(doc.FindElement(u""), c.parses) << c.text;
    }
}

TEST(XmlDocument, ADocumentThatFailedForgetsTheOneBefore)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument("<a><b/></a>"));
    ASSERT_TRUE(doc.FindElement(u"a"));
    // This document fails on its unclosed b, and the index from the earlier document is dropped.
    EXPECT_FALSE(doc.SetDocument("<a><b></a>"));
    EXPECT_FALSE(doc.FindElement(u""));
    EXPECT_FALSE(doc.EnterElement());
}

TEST(XmlDocument, NestingIsLimited)
{
    auto nested = [](int depth) {
        QString text;
        for (int i = 0; i < depth; ++i)
            text += "<e>";
        for (int i = 0; i < depth; ++i)
            text += "</e>";
        return text;
    };
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument(nested(CXmlDocument::maxNesting)));
    int depth = 0;
    // Each level is found and entered until the innermost e, which has no child to find.
    while (doc.FindElement(u"e") && doc.EnterElement())
        ++depth;
    // There are exactly maxNesting elements, all of which can be entered.
    EXPECT_EQ(depth, CXmlDocument::maxNesting);
    // One level deeper than maxNesting makes the parse fail.
    EXPECT_FALSE(doc.SetDocument(nested(CXmlDocument::maxNesting + 1)));
    EXPECT_FALSE(doc.SetDocument(nested(100000)));
}

TEST(XmlDocument, ManyElementsGrowTheIndex)
{
    QString text = "<list>";
    for (int i = 0; i < 5000; ++i)
        text += QString("<i n=\"%1\"><j/></i>\n").arg(i);
    text += "</list>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument(text));
    ASSERT_TRUE(doc.FindElement(u"list"));
    ASSERT_TRUE(doc.EnterElement());
    // The j elements are children, not part of this level, so 5000 names are found.
    const QStringList names = namesAtLevel(doc, u"n");
    ASSERT_EQ(names.size(), 5000);
    EXPECT_EQ(names.last(), QString("4999"));
    // The index is reused for a smaller document.
    ASSERT_TRUE(doc.SetDocument("<x/>"));
    EXPECT_TRUE(doc.FindElement(u"x"));
    EXPECT_FALSE(doc.FindElement(u""));
}

}  // namespace
