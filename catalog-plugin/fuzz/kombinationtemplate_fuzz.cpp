// Any text as a combination template from the settings file: it is refused
// or loads into a combination that encodes back to a template which loads to
// the same combination.
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"
#include "catalog-plugin/kombinationtemplate.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CCatalog catalog;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    CKombination first(catalog, nullptr);
    first.SetKind(1);
    if (!varnex::DecodeKombinationTemplate(text, first))
        return 0;
    if (first.InsertCount() < 1 || first.InsertCount() > 5 || std::int64_t(first.InsertCount()) >= first.SegmentCount())
        std::abort();
    const QString encoded = varnex::EncodeKombinationTemplate(first);
    CKombination second(catalog, nullptr);
    if (!varnex::DecodeKombinationTemplate(encoded, second) || varnex::EncodeKombinationTemplate(second) != encoded)
        std::abort();
    return 0;
}
