/*
 * Reads and writes the price settings file as an INI file, with a general section and one
 * DISCOUNTn section per record numbered from 0. It also reads the two side files that Load needs
 * first: the init factors and the discount group renames. Load applies the renames to each record
 * as it is read. ReadTextFileToString supplies the rename file's text to the XML reader, and
 * FindDiscount serves the price calculation from the loaded list.
 */
#include "core/pricesettings.h"

#include "core/appcontext.h"
#include "core/settingsfile.h"
#include "core/xmldocument.h"
#include "platform/prompt.h"
#include "platform/safefile.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"

#include <algorithm>

namespace {

// The tag that Save writes and Load expects.
constexpr QStringView kPriceSettingsTag = u"Discounts280404";
// Text values, decimals included, are taken up to this length.
constexpr int kMaxPriceText = 4999;

double readDecimal(const platform::IniFile &ini, QStringView section, QStringView key, const QString &defaultValue)
{
    return platform::parseDoublePrefix(ReadSettingsText(ini, section, key, kMaxPriceText, defaultValue));
}

QString formatDecimal(double value)
{
    return platform::sformat(u"%f", value);
}

}  // namespace

// InitRecord holds the built-in factors from construction on, so a group that is priced before
// Load still has valid factors.
CPriceSettings::CPriceSettings(const CAppContext &context)
    : InitRecord(builtinInitRecord())
    , m_context(context)
{
}

CPriceSettings::~CPriceSettings() = default;

DiscountRecord CPriceSettings::builtinInitRecord()
{
    // LoadInitFactors gives the same numbers as defaults for missing keys, so a change here
    // belongs there too.
    DiscountRecord r;
    r.EKBasis = 1;
    r.EK = 1.0;
    r.VK1 = 1.3;
    r.VK1Basis = 2;
    r.VK2 = 1.4;
    r.VK2Basis = 2;
    r.VK3 = 1.5;
    r.VK3Basis = 2;
    return r;
}

bool CPriceSettings::Load()
{
    // The list is emptied before anything can fail, so a failed load leaves it empty; the renames
    // must be read before the records.
    DiscountList.clear();
    // New discount groups take their factors from the init record, so it is
    // read whatever becomes of the settings file.
    LoadInitFactors();
    LoadPriceGroupChanges();

    const QString path = m_context.GetLanguageDataPath(m_context.GetBranding().PriceSettingsFile);
    platform::IniFile ini;
    if (!LoadSettingsFile(path, kPriceSettingsTag, ini))
        return false;

    // Tax and the other general values change only after the file has loaded.
    Tax = readDecimal(ini, kGeneralSection, u"Tax", QStringLiteral("19.0"));
    Currency = ReadSettingsText(ini, kGeneralSection, u"Currency", kMaxPriceText);
    // Only the value 1 turns the conversion on; 2 or -1 count as off.
    NotEUR = ini.intValue(kGeneralSection, u"NotEUR", 0) == 1 ? 1 : 0;
    EURfactor = readDecimal(ini, kGeneralSection, u"EURfactor", QStringLiteral("1.0"));
    // A claimed count of 100000 in a file of 5 sections gives 2000. A count of 2500 in a file of
    // 2600 sections stays 2500. A negative count reads no records.
    const int count = std::clamp(ini.intValue(kGeneralSection, u"NrOfDiscounts", 0), 0,
                                 std::max<int>(maxDiscounts, ini.sectionNames().size()));

    bool renamed = false;
    for (int i = 0; i < count; ++i) {
        const QString section = platform::sformat(u"DISCOUNT%d", i);
        DiscountRecord r;
        r.Producer = ReadSettingsText(ini, section, u"Producer", kMaxPriceText);
        r.DiscountGroup = ReadSettingsText(ini, section, u"DiscountGroup", kMaxPriceText);
        // Renames chain: a later entry sees the group an earlier one set.
        for (const PriceGroupChange &change : std::as_const(m_changes)) {
            // With the renames A to B and then B to C listed in that order, group A ends as C; in
            // the reverse order it ends as B.
            if (platform::equalsNoCaseAZ(change.Producer, r.Producer)
                && platform::equalsNoCaseAZ(change.OldGroup, r.DiscountGroup)) {
                // A rename to the identical text does not mark the file, but one that changes only
                // letter case does.
                renamed = renamed || r.DiscountGroup != change.NewGroup;
                r.DiscountGroup = change.NewGroup;
                // The ini in memory is updated, so the write-back below saves the renamed group
                // together with everything else that was read.
                ini.setValue(section, u"DiscountGroup", r.DiscountGroup);
            }
        }
        r.EK = readDecimal(ini, section, u"EK", QString());
        r.VK1 = readDecimal(ini, section, u"VK1", QString());
        r.VK2 = readDecimal(ini, section, u"VK2", QString());
        r.VK3 = readDecimal(ini, section, u"VK3", QString());
        r.EKBasis = ini.intValue(section, u"EKBasis", 0);
        r.VK1Basis = ini.intValue(section, u"VK1Basis", 0);
        r.VK2Basis = ini.intValue(section, u"VK2Basis", 0);
        r.VK3Basis = ini.intValue(section, u"VK3Basis", 0);
        DiscountList.append(r);
    }
    // The renamed groups are kept in the file, so they survive a later change
    // of the rename file. Should that write fail, the old file stays and the
    // same renames apply again at the next load, so nothing is lost.
    QString reason;
    // The loaded ini is saved directly instead of through Save, so whatever the file held is
    // written back along with the renames.
    if (renamed && !ini.save(path, &reason))
        platform::showMessage(platform::sformat(u"Die umbenannten Rabattgruppen konnten nicht in '%s' gespeichert "
                                                u"werden (%s). Die Datei bleibt, wie sie war.",
                                                path, reason),
                              platform::PromptIcon::Warning);
    return true;
}

bool CPriceSettings::Save() const
{
    const QString path = m_context.GetLanguageDataPath(m_context.GetBranding().PriceSettingsFile);
    platform::IniFile ini;
    if (!OpenSettingsFileForWriting(path, ini))
        return false;
    WriteSettingsTag(ini, kPriceSettingsTag);
    ini.setValue(kGeneralSection, u"Tax", formatDecimal(Tax));
    ini.setValue(kGeneralSection, u"Currency", Currency);
    ini.setValue(kGeneralSection, u"NotEUR", NotEUR ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(kGeneralSection, u"EURfactor", formatDecimal(EURfactor));
    // The count is the list size and the sections run from DISCOUNT0, the form Load reads back.
    ini.setInt(kGeneralSection, u"NrOfDiscounts", DiscountList.size());
    for (qsizetype i = 0; i < DiscountList.size(); ++i) {
        const DiscountRecord &r = DiscountList[i];
        const QString section = platform::sformat(u"DISCOUNT%d", i);
        ini.setValue(section, u"Producer", r.Producer);
        ini.setValue(section, u"DiscountGroup", r.DiscountGroup);
        ini.setValue(section, u"EK", formatDecimal(r.EK));
        ini.setValue(section, u"VK1", formatDecimal(r.VK1));
        ini.setValue(section, u"VK2", formatDecimal(r.VK2));
        ini.setValue(section, u"VK3", formatDecimal(r.VK3));
        ini.setInt(section, u"EKBasis", r.EKBasis);
        ini.setInt(section, u"VK1Basis", r.VK1Basis);
        ini.setInt(section, u"VK2Basis", r.VK2Basis);
        ini.setInt(section, u"VK3Basis", r.VK3Basis);
    }
    return ini.save(path);
}

bool CPriceSettings::LoadInitFactors()
{
    platform::IniFile ini;
    // The file must load, carry the ID initfactors in any case of A to Z, and have Version 1;
    // otherwise the built-in record is used as a whole.
    if (!ini.load(m_context.GetLanguageDataPath(QStringLiteral("initfactors.ini")))
        || !platform::equalsNoCaseAZ(ini.value(kGeneralSection, u"ID"), u"initfactors")
        || ini.intValue(kGeneralSection, u"Version", 0) != 1) {
        InitRecord = builtinInitRecord();
        return false;
    }
    // Reset first, so producer and group are empty and no value from an earlier load remains.
    InitRecord = DiscountRecord();
    InitRecord.EKBasis = ini.intValue(kGeneralSection, u"EKBasis", 1);
    InitRecord.VK1Basis = ini.intValue(kGeneralSection, u"VK1Basis", 2);
    InitRecord.VK2Basis = ini.intValue(kGeneralSection, u"VK2Basis", 2);
    InitRecord.VK3Basis = ini.intValue(kGeneralSection, u"VK3Basis", 2);
    // The factor keys end in Faktor, unlike the EK and VK keys of the settings file.
    InitRecord.EK = readDecimal(ini, kGeneralSection, u"EKFaktor", QStringLiteral("1.0"));
    InitRecord.VK1 = readDecimal(ini, kGeneralSection, u"VK1Faktor", QStringLiteral("1.3"));
    InitRecord.VK2 = readDecimal(ini, kGeneralSection, u"VK2Faktor", QStringLiteral("1.4"));
    InitRecord.VK3 = readDecimal(ini, kGeneralSection, u"VK3Faktor", QStringLiteral("1.5"));
    return true;
}

bool CPriceSettings::LoadPriceGroupChanges()
{
    // Cleared first, so any failure below leaves no renames for Load to apply.
    m_changes.clear();
    QString text;
    if (!ReadTextFileToString(m_context.GetLanguageDataPath(QStringLiteral("ChangePricegroups.xml")), text))
        return false;
    CXmlDocument doc;
    doc.SetDocument(text);
    if (!doc.FindElement(u"content")) {
        platform::showMessage(QStringLiteral("Kein Abschnitt 'Content' in XML-Datei"), platform::PromptIcon::None);
        return false;
    }
    doc.EnterElement();
    // Renames are kept in file order, which is the order Load applies them in.
    while (doc.FindElement(u"change")) {
        m_changes.append({doc.GetCurrentAttribute(u"producer"), doc.GetCurrentAttribute(u"old"),
                          doc.GetCurrentAttribute(u"new")});
    }
    return true;
}

bool CPriceSettings::FindDiscount(const QString &discountGroup, const QString &producer, DiscountRecord &record) const
{
    // Linear search; of duplicate records only the first is ever found.
    for (const DiscountRecord &r : DiscountList) {
        if (platform::equalsNoCaseAZ(r.DiscountGroup, discountGroup) && platform::equalsNoCaseAZ(r.Producer, producer)) {
            record = r;
            return true;
        }
    }
    return false;
}

bool CPriceSettings::ReadTextFileToString(const QString &path, QString &text)
{
    // `text` is emptied first, so it is empty on every failure.
    text.clear();
    if (path.isEmpty()) {
        platform::showMessage(QStringLiteral("Keine Datei angegeben!"), platform::PromptIcon::None);
        return false;
    }
    std::optional<QByteArray> read = platform::readWholeFile(path, maxTextFileSize);
    if (!read)
        return false;
    QByteArray &bytes = *read;
    const qsizetype n = bytes.size();
    // The text ends at the first zero; two zero bytes end it at the latest.
    bytes.append(2, '\0');

    QString result;
    if (bytes.startsWith("\xFF\xFE")) {
        result = platform::fromUtf16LE(QByteArrayView(bytes).sliced(2));
        const qsizetype end = result.indexOf(QChar(0));
        if (end >= 0)
            result.truncate(end);
    } else {
        // The appended zeros make sure indexOf finds one, at the original size at the latest, so
        // the view never gets a length of -1.
        result = platform::fromWindows1252(QByteArrayView(bytes.constData(), bytes.indexOf('\0')));
    }
    // Text much shorter than the file means a zero stopped it early. A 1000-byte file whose text
    // ends at byte 100 gives 100 < 480 and fails, while UTF-16 text filling that file, 499
    // characters, passes. Files of 41 bytes or fewer are never rejected.
    if (result.size() < n / 2 - 20) {
        platform::showMessage(
            QStringLiteral("Fehler beim Konvertieren des Dateiinhalts zu einem String (enth\u00E4lt eventuell bin\u00E4re Daten)."),
            platform::PromptIcon::None);
        return false;
    }
    text = result;
    return true;
}
