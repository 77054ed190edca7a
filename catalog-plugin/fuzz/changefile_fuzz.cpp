// Any bytes as a change file: it is refused or gives actions whose rules, for
// every action pair it names, apply to a combination and a complete device
// without touching a segment beyond the combination's inserts.
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/changefile.h"
#include "catalog-plugin/kombination.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CCatalog catalog;
    CChangeFile file;
    if (!file.Parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))) {
        if (!file.MainActions().isEmpty())
            std::abort();
        return 0;
    }
    for (const ChangeAction &main : file.MainActions()) {
        for (const ChangeAction &sub : file.SubActions(main.id)) {
            const std::vector<ChangeRule> rules = file.Rules(main.id, sub.id);
            for (int kind : {1, 2}) {
                CKombination k(catalog, nullptr);
                k.SetKind(kind);
                k.SetInsertCount(kind == 1 ? 2 : 1);
                for (int i = 0; i < k.SegmentCount(); ++i)
                    k.Segment(i).deviceId = std::uint32_t(i + 1);
                ApplyChangeRules(rules, k);
                for (int i = int(k.InsertCount()) + 1; i < k.SegmentCount(); ++i)
                    if (k.Segment(i).deviceId != std::uint32_t(i + 1))
                        std::abort();
            }
        }
    }
    return 0;
}
