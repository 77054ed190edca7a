/*
 * Builds the range-price table from the catalog's (insert, frame) range-colour pairs. Each pair is
 * set on the caller's combination, which is then checked and, when asked, priced. Programme and
 * colour texts are blanked where they repeat the row above.
 */
#include "catalog-plugin/rangeprices.h"

#include "catalog-plugin/productsfile.h"
#include "catalog-plugin/kombination.h"

#include "platform/stringformat.h"

std::vector<RangePriceRow> BuildRangePrices(CProductsFile &file, CKombination &k, bool withPrices,
                                            const QString &notPossible)
{
    std::vector<RangePriceRow> rows;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    file.ReadCombinationPairs(&pairs);
    QString lastProgramme, lastColour;
    for (const auto &[insert, frame] : pairs) {
        k.SetInsertRangeColour(insert);
        k.SetFrameRangeColour(frame);
        QString programme, colour, frameProgramme, frameColour;
        file.GetRangeColourTexts(insert, &programme, &colour);
        file.GetRangeColourTexts(frame, &frameProgramme, &frameColour);
        // Check runs only after both range-colours are set, so Flags describes this pairing and
        // not the one before.
        k.Check();
        RangePriceRow row{programme, colour, frameColour, {}};
        if (k.Flags() & KombinationError) {
            row.price = notPossible;
        } else if (withPrices) {
            double price = 0;
            QList<PositionText> texts;
            QList<PositionUnit> parts;
            // BuildTexts fills price; the texts and parts lists it also fills are not used here.
            k.BuildTexts(1, price, texts, parts);
            row.price = platform::formatFixed(price, 2);
        }
        // The comparison uses the previous pairing's own texts, not that row's already blanked
        // fields. For (Linea, weiss), (Linea, weiss), (Linea, grau) the rows show Linea/weiss,
        // empty/empty, empty/grau. A colour is blanked only inside the same programme.
        if (!rows.empty() && programme == lastProgramme) {
            row.programme.clear();
            if (colour == lastColour)
                row.colour.clear();
        }
        lastProgramme = programme;
        lastColour = colour;
        rows.push_back(row);
    }
    return rows;
}
