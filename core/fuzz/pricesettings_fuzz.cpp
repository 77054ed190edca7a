// Any bytes as the price settings: the input up to the first form feed is the
// price settings file, up to the second "initfactors.ini", the rest
// "ChangePricegroups.xml". Every question is answered Yes so that the whole
// file is read; saving and loading again gives the same values.
#include "core/appcontext.h"
#include "core/pricecalculator.h"
#include "core/pricesettings.h"
#include "platform/prompt.h"
#include "plugin-interface/positionbody.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Scratch files go to memory when the machine has it: the target writes files on every run.
QString scratchTemplate()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/varnex-fuzz-XXXXXX");
}

class YesPrompt : public platform::Prompt
{
public:
    int ask(const QString &, const QString &, platform::PromptButtons buttons, platform::PromptIcon) override
    {
        return buttons == platform::PromptButtons::Ok ? platform::AnswerOk : platform::AnswerYes;
    }
};

void writeFile(const QString &path, QByteArrayView bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

QByteArrayView nextPart(QByteArrayView &input)
{
    const qsizetype split = input.indexOf('\f');
    const QByteArrayView part = split < 0 ? input : input.first(split);
    input = split < 0 ? QByteArrayView() : input.sliced(split + 1);
    return part;
}

struct Installation
{
    Installation()
    {
        QDir(dir.path()).mkpath("Resource");
        QDir(dir.path()).mkpath("Progdata/de");
        writeFile(dir.filePath("Resource/settings.csv"), "%language_sign;de\n");
        context.SetProgramFolder(dir.path());
        BrandingStrings names;
        names.ProgramDataFolder = "Progdata";
        names.PriceSettingsFile = "discounts.ini";
        context.SetBranding(names);
        context.LoadTranslation();
        platform::setPrompt(&prompt);
    }
    QString path(const char *file) const { return context.GetLanguageDataPath(QString::fromLatin1(file)); }

    QTemporaryDir dir{scratchTemplate()};
    CAppContext context;
    YesPrompt prompt;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Installation inst;
    QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    writeFile(inst.path("discounts.ini"), nextPart(input));
    writeFile(inst.path("initfactors.ini"), nextPart(input));
    writeFile(inst.path("ChangePricegroups.xml"), input);

    CPriceSettings settings(inst.context);
    if (settings.Load() != 1)
        std::abort();
    if (settings.DiscountList.size() > CPriceSettings::maxDiscounts && settings.DiscountList.size() > QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)).count('['))
        std::abort();

    // Every record prices without trouble, also the one that is not there.
    const CPriceCalculator calc(settings, 2);
    PositionUnit unit;
    unit.ListPrice = 12.34;
    unit.Quantity = 2;
    for (const DiscountRecord &r : std::as_const(settings.DiscountList)) {
        unit.Producer = r.Producer;
        unit.PriceGroup = r.DiscountGroup;
        double price = 0;
        calc.CalcUnitPrice(unit, PRICEMODE_SELLING | PRICEMODE_WITH_VAT, price);
    }
    double total = 0;
    calc.CalcPositionPrice({unit}, PRICEMODE_PURCHASE, total, nullptr, 1);

    // What was read is written and read back alike: the count, the bases and
    // the factors to the six decimals that "%f" keeps. (Texts are left out:
    // the ini rules take one pair of enclosing quotes off a value.)
    if (settings.Save() != 1)
        std::abort();
    writeFile(inst.path("ChangePricegroups.xml"), QByteArrayView());
    CPriceSettings back(inst.context);
    if (back.Load() != 1 || back.DiscountList.size() != settings.DiscountList.size() || back.NotEUR != settings.NotEUR)
        std::abort();
    for (qsizetype i = 0; i < back.DiscountList.size(); ++i) {
        const DiscountRecord &a = settings.DiscountList[i];
        const DiscountRecord &b = back.DiscountList[i];
        if (a.VK2Basis != b.VK2Basis || std::fabs(a.EK - b.EK) > 1e-6 * std::max(1.0, std::fabs(a.EK)))
            std::abort();
    }
    return 0;
}
