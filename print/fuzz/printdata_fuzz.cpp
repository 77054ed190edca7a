// Any position containers as a project, printed in both modes: the builders
// and the placeholders must hold whatever the containers say (ranges,
// decimals, flags, counts). Input: one byte of options (add same, no under
// positions, compare source numbers, article numbers), the PriceMode, the
// selling-price level, then containers, each after its 16-bit length.
#include "print/placeholderreplacer.h"
#include "print/printdatabuilder.h"

#include "core/appcontext.h"
#include "core/generalsettings.h"
#include "core/pricesettings.h"
#include "core/projectdata.h"
#include "platform/prompt.h"

#include <cstdint>
#include <cstdlib>

namespace {

class Quiet : public platform::Prompt
{
public:
    int ask(const QString &, const QString &, platform::PromptButtons, platform::PromptIcon) override
    {
        return platform::AnswerOk;
    }
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

const QString kRow = QStringLiteral(
    "#POS_NR#|#POS_AMOUNT#|#POS_UNIT#|#POS_DESCRIPTION#|#POS_EPRICE#|#POS_GPRICE#|#POS_UNITS_PRODUCER#|"
    "#POS_UNITS_REFNR#|#POS_UNITS_EAN#|#POS_UNITS_PRICEGROUP#|#POS_UNITS_SOURCEPOSNR#|#PGSUM_PGSUM#|#TAX#");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Quiet quiet;
    platform::setPrompt(&quiet);
    if (size < 3)
        return 0;
    const std::uint8_t options = data[0];
    const std::uint32_t priceMode = data[1];

    CAppContext context;
    CPriceSettings prices(context);
    CGeneralSettings general(context);
    prices.Tax = 19;
    prices.DiscountList = {DiscountRecord{"Varnex", "A1", 1, 0.5, 1.5, 1, 1.2, 2, 2.0, 1}};
    CProjectData project;
    project.PriceLevel = data[2];
    for (size_t at = 3; at + 2 <= size;) {
        const size_t length = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
        CByteBuffer container;
        container.Set(data + at + 2, std::uint32_t(length));
        project.AddPosition(container);
        at += 2 + length;
    }

    const CPrintDataBuilder builder(project, prices, general);
    const CPlaceholderReplacer replacer(project, prices, general);
    QList<PrintLine> lines;
    QList<GaebLine> gaeb;
    QList<PgSumLine> pgSums;
    double total = 0;
    builder.CreatePrintPositionData(lines, priceMode, total, &gaeb, &pgSums, options & 8);
    check(lines.size() == project.GetPositionCount() && gaeb.size() == lines.size());

    if (builder.CreatePrintDataUnits(lines, priceMode, total, options & 1, options & 2, &gaeb, &pgSums, options & 4,
                                     options & 8)) {
        check(gaeb.size() == lines.size());
    }
    CPrintDataBuilder::CreatePgSummenData(pgSums, options & 16);
    PrintData printData;
    printData.Form.PriceMode = priceMode;
    for (const PrintLine &line : lines)
        replacer.ReplaceString(kRow, nullptr, &printData, &line, pgSums.isEmpty() ? nullptr : &pgSums[0]);
    return 0;
}
