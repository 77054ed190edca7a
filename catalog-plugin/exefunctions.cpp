/*
 * Bridges the catalog and the host. Article lookups and pricing wrap the catalog and the host's
 * price call. The two builders turn a combination or a single article into a position record plus
 * private data, and Deliver either writes that container into a caller's stream or sends it to the
 * host by the shared `mode` and `index`. RebuildPosition runs the path backwards for a refresh: it
 * reads a stored container, restores the combination or the article number from its private data
 * and calls the matching builder with an output stream, so nothing is sent. MergeArticles folds
 * equal parts of a part list together.
 */
#include "catalog-plugin/exefunctions.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "plugin-interface/discountgrouplist.h"
#include "plugin-interface/hostcalls.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"
#include "plugin-interface/stringdata.h"
#include "plugin-interface/tokenizer.h"
#include "platform/stringformat.h"

namespace varnex {

namespace {

const QString kSource = QStringLiteral("ExeFunctions");

}  // namespace

CExeFunctions::~CExeFunctions() = default;

bool WriteKombinationData(const CKombination &k, CMemStream &stream)
{
    stream.Truncate(0);
    const std::uint32_t n = k.InsertCount();
    // Segments 0 to n are written, so n inserts need n+1 segments. The insert count and each
    // option count are stored as one byte, hence the limit of 255. For example, 2 inserts need at
    // least 3 segments. The count is widened to 64 bits so that n+1 cannot wrap.
    if (std::int64_t(n) + 1 > k.SegmentCount() || n > 255)
        return false;
    // All limits are checked before the first write, so a refusal leaves the stream empty.
    for (std::uint32_t i = 0; i <= n; ++i)
        if (k.Segment(int(i)).options.size() > 255)
            return false;
    // The layout is: version, kind, orientation byte (0 vertical, 1 otherwise), insert and frame
    // range-colour, insert count, then for each segment its device, extras, option count and
    // option ids.
    stream.WriteDWord(1);
    stream.WriteByte(std::uint32_t(k.Kind()));
    stream.WriteByte(k.Orientation() == CKombination::kVertical ? 0 : 1);
    stream.WriteDWord(k.InsertRangeColour());
    stream.WriteDWord(k.FrameRangeColour());
    stream.WriteByte(n);
    for (std::uint32_t i = 0; i <= n; ++i) {
        const CSegment &s = k.Segment(int(i));
        stream.WriteDWord(s.deviceId);
        stream.WriteDWord(s.extras);
        stream.WriteByte(std::uint32_t(s.options.size()));
        for (std::uint32_t id : s.options)
            stream.WriteDWord(id);
    }
    return true;
}

int CExeFunctions::GetArticle(bool withPrice, const QString &articleNumber, int priceMode, CatalogArticle *out)
{
    // Without a catalog, every article counts as unknown.
    const CatalogArticle *article = m_catalog ? m_catalog->FindArticle(articleNumber) : nullptr;
    if (!article)
        return 1;
    *out = *article;
    if (!withPrice)
        return 0;
    // The copy's list price is passed as the in-out price, so a mode that prices nothing leaves
    // the catalog list price in `out`.
    return PriceArticle(true, priceMode, article->listPrice, article->producer, article->priceGroup, &out->listPrice);
}

int CExeFunctions::GetArticleById(bool withPrice, std::uint32_t partPosition, int priceMode, CatalogArticle *out)
{
    QString number;
    // A part position that cannot be read counts the same as an unknown article.
    if (!m_catalog || !m_catalog->ProductsFile().ReadPartArticleNumber(partPosition, &number))
        return 1;
    return GetArticle(withPrice, number, priceMode, out);
}

int CExeFunctions::PriceArticle(bool projectMode, int priceMode, double listPrice, const QString &producer,
                                const QString &discountGroup, double *price)
{
    // The host refuses a request without a price to write.
    if (!price)
        return 1;
    return int(
        ReadHostArticlePrice(m_host, projectMode, std::uint32_t(priceMode), listPrice, producer, discountGroup, *price));
}

int CExeFunctions::GetPriceMode()
{
    std::uint32_t priceMode = 0;
    ReadHostPriceMode(m_host, priceMode);
    return int(priceMode);
}

bool CExeFunctions::SuggestPositionNumber(QString *out)
{
    QString number;
    // Any nonzero host answer means no suggestion and leaves `out` untouched.
    if (ReadHostPositionNumber(m_host, 0, 1, number) != 0)
        return false;
    *out = number;
    return true;
}

int CExeFunctions::WriteCatalogDiscountGroups(CMemStream &stream) const
{
    // Each pair is held as "producer;group".
    DiscountGroupList groups;
    CTokenizer tokens;
    for (const QString &pair : m_catalog ? m_catalog->DiscountPairs() : QStringList()) {
        tokens.Split(pair);
        // The list takes the group first, which is field 1, and the producer second, which is
        // field 0.
        groups.append({tokens.GetField(1), tokens.GetField(0)});
    }
    return WriteDiscountGroupList(stream, groups);
}

bool CExeFunctions::Deliver(CMemStream *output, bool noRenumber, const CPositionRecord &record,
                            const CMemStream &privateData)
{
    // With an output stream the container is only written, and `mode` and `index` stay as they
    // are, so a refresh neither sends nor shifts positions.
    if (output) {
        if (!record.WriteContainer(*output, &privateData)) {
            ErrorMessage(kSource, __LINE__);
            return false;
        }
        return true;
    }
    CMemStream container;
    if (!record.WriteContainer(container, &privateData)) {
        ErrorMessage(kSource, __LINE__);
        return false;
    }
    if (!CPositionRecord::SendToHost(mode, index, noRenumber, m_host, &container)) {
        ErrorMessage(kSource, __LINE__);
        return false;
    }
    // The next position of the same dialog goes behind this one, as pasted positions do.
    if (mode == 2)
        ++index;
    return true;
}

bool CExeFunctions::SaveKombination(CKombination &k, double quantity, bool noRenumber, CMemStream *output,
                                    bool manualNumberFlag, const QString &manualNumber)
{
    double price = 0;
    QList<PositionText> texts;
    QList<PositionUnit> parts;
    k.BuildTexts(0, price, texts, parts);

    const std::uint32_t flags = k.Flags();
    // The error flag wins: a combination flagged both error and changed is stored as faulty. Only
    // a combination with none of the three flags is complete.
    const std::uint32_t state = (flags & KombinationError)                           ? POSSTATE_FAULTY
        : (flags & (KombinationEmpty | KombinationChanged)) ? POSSTATE_INCOMPLETE
                                                            : POSSTATE_COMPLETE;
    CMemStream privateData;
    // The private data is written before the record, so a combination that would not read back is
    // refused before anything is delivered.
    if (!WriteKombinationData(k, privateData)) {
        ErrorMessage(kSource, __LINE__);
        return false;
    }
    CPositionRecord record;
    // Combinations and complete devices share this builder; IsCombination only chooses the
    // position kind stored in the ids.
    record.SetIds(kPlugInTyp, kSubId, k.IsCombination() ? PositionCombination : PositionCompleteDevice);
    record.SetBody(POSFLAG_PRICED | POSFLAG_HAS_UNITS, state, 1, price, 2, quantity, 0, 1, QString(), texts, parts,
                   manualNumberFlag ? 1 : 0, manualNumber);
    return Deliver(output, noRenumber, record, privateData);
}

bool CExeFunctions::SaveEinzelteil(const QString &articleNumber, double quantity, CMemStream *output,
                                   bool manualNumberFlag, const QString &manualNumber)
{
    CatalogArticle article;
    // The article is looked up without host pricing, so its catalog list price goes into both the
    // unit and the record.
    if (GetArticle(false, articleNumber, 1, &article) != 0)
        return false;
    // A range-colour, when present, follows the description after a comma.
    const QString description =
        article.rangeColour.isEmpty() ? article.description : article.description + QStringLiteral(", ") + article.rangeColour;
    PositionUnit unit;
    unit.Quantity = 1.0;
    // m_catalog is set at this point, because GetArticle found the article in it.
    unit.Producer = m_catalog->GetSetting(QStringLiteral("%producer"));
    unit.RefNr = article.articleNumber;
    unit.EAN = article.ean;
    unit.Description = description;
    unit.Count = 1;
    unit.ListPrice = article.listPrice;
    unit.PriceGroup = article.priceGroup;
    unit.UnitCode = 1;

    CMemStream privateData;
    // Only the article number is kept as private data; a refresh rebuilds everything else from the
    // catalog.
    WriteStringData(privateData, articleNumber);

    const QString singlePart = GetString(IDS_SINGLE_PART);
    PositionText text;
    // The first text carries the article number in parentheses, the second leaves it out, and the
    // last two stay empty.
    text.Texts = {platform::sformat(u"%s: (%s) %s", singlePart, article.articleNumber, description),
                  platform::sformat(u"%s: %s", singlePart, description), QString(), QString()};
    CPositionRecord record;
    record.SetIds(kPlugInTyp, kSubId, PositionSinglePart);
    record.SetBody(POSFLAG_PRICED | POSFLAG_HAS_UNITS, POSSTATE_COMPLETE, 1, article.listPrice, 2, quantity, 0, 1,
                   QString(), {text}, {unit}, manualNumberFlag ? 1 : 0, manualNumber);
    return Deliver(output, false, record, privateData);
}

int CExeFunctions::RebuildPosition(int positionIndex, const std::uint8_t *data, std::uint32_t size,
                                   CMemStream &output)
{
    if (!data || size == 0)
        return 1;
    CMemStream container;
    container.SetContent(data, size);
    // Mode 4 and the index are set before reading; the builders below get an output stream, so
    // Deliver neither sends nor raises the index.
    mode = 4;
    index = positionIndex;
    PositionIds ids;
    PositionBody body;
    CMemStream privateData;
    // Only containers of this plug-in's type are rebuilt.
    if (!ReadPositionContainer(container, &ids, &body, &privateData, nullptr) || ids.PlugInTyp != kPlugInTyp)
        return 1;
    const bool manual = body.ManualNumberFlag != 0;
    if (ids.PlugInPositionID == PositionCombination || ids.PlugInPositionID == PositionCompleteDevice) {
        // Without a catalog every device would come out as an error: keep the stored position.
        if (!m_catalog || !m_catalog->IsLoaded())
            return 1;
        CKombination k(*m_catalog, this);
        if (!k.ReadData(privateData))
            return 1;
        // Check runs against the current catalog before the builder reads the combination's flags
        // and texts.
        k.Check();
        // Quantity and typed number come from the stored body.
        return SaveKombination(k, body.Quantity, false, &output, manual, body.ManualNumber) ? 0 : 1;
    }
    if (ids.PlugInPositionID == PositionSinglePart) {
        QString articleNumber;
        if (!ReadStringData(privateData, articleNumber))
            return 1;
        return SaveEinzelteil(articleNumber, body.Quantity, &output, manual, body.ManualNumber) ? 0 : 1;
    }
    return 1;
}

bool CExeFunctions::IsSameArticle(const PositionUnit &a, const PositionUnit &b)
{
    // ListPrice is compared exactly, so any difference keeps two parts apart.
    return a.RefNr == b.RefNr && a.PriceGroup == b.PriceGroup && a.UnitCode == b.UnitCode
        && a.UnitFlags == b.UnitFlags && a.ListPrice == b.ListPrice && a.Description == b.Description
        && a.EAN == b.EAN && a.UnitText == b.UnitText && a.Producer == b.Producer;
}

void CExeFunctions::MergeArticles(QList<PositionUnit> &parts)
{
    // Each later duplicate of part i adds its quantity to part i and drops to 0. For example,
    // three equal parts of quantities 2, 3 and 4 leave 9 in the first and 0 in the others.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        for (qsizetype j = i + 1; j < parts.size(); ++j) {
            if (IsSameArticle(parts[i], parts[j])) {
                parts[i].Quantity += parts[j].Quantity;
                parts[j].Quantity = 0;
            }
        }
    }
    // This also drops parts whose quantity was already 0 on input.
    parts.removeIf([](const PositionUnit &p) { return p.Quantity == 0; });
}

}  // namespace varnex
