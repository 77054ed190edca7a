// Any bytes as an XML text (UTF-8): parse, walk every element depth first and
// read attributes. The walk visits each element once, so it ends.
#include "core/xmldocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    CXmlDocument doc;
    const bool parsed = doc.SetDocument(text);
    if (!doc.FindElement(u"")) {
        if (parsed)
            std::abort();
        return 0;
    }
    qsizetype visited = 0;
    for (;;) {
        if (++visited > text.size())
            std::abort();
        for (const char16_t *name : {u"name", u"a", u"Discount", u"old", u"new"})
            (void)doc.GetCurrentAttribute(name);
        if (doc.EnterElement()) {
            if (doc.FindElement(u""))
                continue;
            doc.LeaveElement();
        }
        while (!doc.FindElement(u"")) {
            if (!doc.LeaveElement())
                return 0;
        }
    }
}
