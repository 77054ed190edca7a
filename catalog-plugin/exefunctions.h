#pragma once
// The catalog plug-in's bridge to the host: pricing (host function 10), the
// project's price mode (11), suggested position numbers (9), the delivery of
// finished positions (1 and 2), the two position builders and the private
// position data of combinations. Every host call goes through the host
// function table the plug-in receives in "LoadPlugIn".
//
// Delivery: `mode` 1 appends, 2 inserts before `index` (and raises it, so
// that positions saved one after another stay in that order), 3 replaces the
// position at `index`, 4 writes into the caller's stream only (refresh).

#include "catalog-plugin/catalogarticle.h"

#include "plugin-interface/memstream.h"
#include "plugin-interface/plugininterface.h"
#include "plugin-interface/positionbody.h"

#include <QList>
#include <QString>

#include <cstdint>

class CCatalog;
class CKombination;
class CPositionRecord;

namespace varnex {

// The plug-in's position kinds (PlugInPositionID).
enum CatalogPositionType : std::uint32_t {
    PositionCombination = 1,
    PositionCompleteDevice = 2,
    PositionSinglePart = 3,
};
constexpr std::uint32_t kPlugInTyp = std::uint32_t(PlugInTyp::Catalog);
constexpr std::uint32_t kSubId = 1;

// Empties the stream and writes the KombinationData of the combination
// (version 1). False when the combination has more inserts than segments or a
// segment more than 255 options: such data would not read back.
bool WriteKombinationData(const CKombination &kombination, CMemStream &stream);

class CExeFunctions
{
public:
    // Neither is owned; both may be set later. Without a host table every
    // host call answers as a refusing host.
    CExeFunctions(CCatalog *catalog = nullptr, const HostFunctionTable *host = nullptr)
        : m_catalog(catalog), m_host(host)
    {
    }
    ~CExeFunctions();

    void SetCatalog(CCatalog *catalog) { m_catalog = catalog; }
    void SetHost(const HostFunctionTable *host) { m_host = host; }
    const HostFunctionTable *Host() const { return m_host; }
    CCatalog *Catalog() const { return m_catalog; }

    // Delivery of the next finished position, set by each callback.
    int mode = 1;
    int index = 0;
    QString presetNumber;
    bool presetFlag = false;

    // The catalog article into `out` (its price: the list price, or with
    // `withPrice` the host's price for one piece in the project's mode).
    // 1 unknown article; without price 0; with price the host's answer
    // (0 priced, 2 prices switched off: list price kept, 1 failure).
    int GetArticle(bool withPrice, const QString &articleNumber, int priceMode, CatalogArticle *out);
    // The same for a part reference position of the catalog file.
    int GetArticleById(bool withPrice, std::uint32_t partPosition, int priceMode, CatalogArticle *out);
    // Host function 10 with an article request for one piece; `price` in: the
    // price kept when the mode prices nothing, out: the host's price. The
    // host's result (1 when it cannot be asked).
    int PriceArticle(bool projectMode, int priceMode, double listPrice, const QString &producer,
                     const QString &discountGroup, double *price);
    // The project's PriceMode; 0 (no prices) when the host fails.
    int GetPriceMode();
    // The host's suggested typed number for a new position; false for none.
    bool SuggestPositionNumber(QString *out);
    // Empties the stream and writes the discount-group list: int32 count, then
    // per producer-and-group pair the group and the producer. Always 1.
    int WriteCatalogDiscountGroups(CMemStream &stream) const;

    // The position builders: with `output` the container is written into it
    // and nothing is sent; without, it goes to the host by `mode` and `index`.
    // False after a program-fault report, or for an unknown article.
    bool SaveKombination(CKombination &kombination, double quantity, bool noRenumber, CMemStream *output,
                         bool manualNumberFlag, const QString &manualNumber);
    bool SaveEinzelteil(const QString &articleNumber, double quantity, CMemStream *output, bool manualNumberFlag,
                        const QString &manualNumber);
    // Rebuilds a catalog position from its container for a refresh (mode 4):
    // texts, parts, state and price from the current catalog, private data,
    // quantity and typed number kept. 0 with the new container in `output`; 1
    // when the bytes are not a readable catalog position, when no catalog is
    // loaded (the stored position stays as it is), or the article is gone.
    int RebuildPosition(int positionIndex, const std::uint8_t *data, std::uint32_t size, CMemStream &output);

    // Equal parts merged: the first carries the summed quantity; parts of quantity 0 go.
    static void MergeArticles(QList<PositionUnit> &parts);
    static bool IsSameArticle(const PositionUnit &a, const PositionUnit &b);

private:
    bool Deliver(CMemStream *output, bool noRenumber, const CPositionRecord &record,
                 const CMemStream &privateData);

    CCatalog *m_catalog;
    const HostFunctionTable *m_host;
};

}  // namespace varnex
