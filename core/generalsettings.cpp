/*
 * Loads and saves the general settings through an INI file in the language data folder, whose name
 * comes from the context's branding strings. Load first restores the built-in column widths, then
 * checks the file's tag, and only after that reads the general values, the two addresses and the
 * column widths, each text capped at 255 characters. Address fields prefer the new sections and
 * fall back to the older ones, while Save writes only the new sections. A table of member pointers
 * lets Load and Save walk the three column lists the same way, so the list sizes set by
 * SetDefaultColumns decide how many Column keys are read and written.
 */
#include "core/generalsettings.h"

#include "core/appcontext.h"
#include "core/resources/stringids.h"
#include "core/settingsfile.h"
#include "core/stringtable.h"
#include "platform/stringformat.h"

#include <algorithm>
#include <limits>

namespace {

constexpr QStringView kGeneralSettingsTag = u"Base280404";
constexpr QStringView kCompany = u"COMPANYADDRESS";
constexpr QStringView kSupplier = u"SUPPLIERADDRESS";
// Text values are taken up to this length.
constexpr int kMaxGeneralText = 255;

// Takes the integer at the start of the text and clamps it into the 32-bit range, so a stored
// 5000000000 becomes 2147483647 instead of wrapping.
std::int32_t leadingInt(const QString &text)
{
    const std::int64_t v = platform::parseIntPrefix(text);
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

// One address field. The new section is what this program writes, so a key
// there wins; the older section ("Empty" or absent meaning nothing) serves a
// file that was never saved in the new layout.
QString readAddressField(const platform::IniFile &ini, QStringView newSection, QStringView newKey,
                         QStringView oldSection, QStringView oldKey)
{
    // The key's presence decides, not its value: once the new section holds the key, the old
    // section is never consulted, even when the new value is empty.
    if (ini.contains(newSection, newKey))
        return ReadSettingsText(ini, newSection, newKey, kMaxGeneralText);
    // The default "Empty" marks a missing old key; both a missing key and a stored "Empty" give an
    // empty text.
    const QString old = ReadSettingsText(ini, oldSection, oldKey, kMaxGeneralText, QStringLiteral("Empty"));
    return old == u"Empty" ? QString() : old;
}

// Pairs a column-width member with its INI section, so Load and Save handle the three lists in one
// loop.
struct ColumnList
{
    QList<std::int32_t> CGeneralSettings::*member;
    QStringView section;
};
constexpr ColumnList kColumnLists[] = {
    {&CGeneralSettings::ColumnWidths1, u"COLUMNS1"},
    {&CGeneralSettings::ColumnWidths2, u"COLUMNS2"},
    {&CGeneralSettings::ColumnWidths3, u"COLUMNS3"},
};

}  // namespace

// The built-in widths are set here so the lists have their sizes even if Load is never called or
// fails before reading the file.
CGeneralSettings::CGeneralSettings(const CAppContext &context)
    : m_context(context)
{
    SetDefaultColumns();
}

CGeneralSettings::~CGeneralSettings() = default;

// The lengths here (5, 7 and 6 entries) fix how many Column keys Load reads and Save writes for
// each list.
void CGeneralSettings::SetDefaultColumns()
{
    ColumnWidths1 = {8, 15, 57, 10, 10};
    ColumnWidths2 = {5, 7, 48, 11, 11, 9, 9};
    ColumnWidths3 = {13, 7, 20, 20, 20, 20};
}

bool CGeneralSettings::Load()
{
    // Resetting first means a failed load leaves the built-in widths, and a successful one reads
    // over them key by key.
    SetDefaultColumns();
    const QString path = m_context.GetLanguageDataPath(m_context.GetBranding().GeneralSettingsFile);
    platform::IniFile ini;
    if (!LoadSettingsFile(path, kGeneralSettingsTag, ini))
        return false;

    ProgramVersionCount = leadingInt(ReadSettingsText(ini, kGeneralSection, u"ProgramVersionCount", kMaxGeneralText, "0"));
    const QString priceMode = ReadSettingsText(ini, kGeneralSection, u"StandardPriceMode", kMaxGeneralText, "Empty");
    // Unlike the other values, which default to 0, a missing StandardPriceMode key gives 1.
    StandardPriceMode = priceMode == u"Empty" ? 1 : leadingInt(priceMode);
    // Any non-zero leading integer, such as "2", counts as on; Save writes it back as 1.
    SimplePriceModeSwitch = leadingInt(ReadSettingsText(ini, kGeneralSection, u"SimplePriceModeSwitch", kMaxGeneralText, "0")) != 0;
    WindowSize = leadingInt(ReadSettingsText(ini, kGeneralSection, u"WindowSize", kMaxGeneralText, "0"));

    // Each call names the new key and the old section's key; the old key names differ for Street,
    // Zipcode, City and the tax and customer numbers.
    Company.Name1 = readAddressField(ini, kCompany, u"Name1", u"FIRMENDATEN", u"Name1");
    Company.Name2 = readAddressField(ini, kCompany, u"Name2", u"FIRMENDATEN", u"Name2");
    Company.Street = readAddressField(ini, kCompany, u"Street", u"FIRMENDATEN", u"Strasse");
    Company.Zipcode = readAddressField(ini, kCompany, u"Zipcode", u"FIRMENDATEN", u"Plz");
    Company.City = readAddressField(ini, kCompany, u"City", u"FIRMENDATEN", u"Ort");
    Company.Taxnumber = readAddressField(ini, kCompany, u"Taxnumber", u"FIRMENDATEN", u"SteuerNr");
    Supplier.Name1 = readAddressField(ini, kSupplier, u"Name1", u"LIEFERANT", u"Name1");
    Supplier.Name2 = readAddressField(ini, kSupplier, u"Name2", u"LIEFERANT", u"Name2");
    Supplier.Street = readAddressField(ini, kSupplier, u"Street", u"LIEFERANT", u"Strasse");
    Supplier.Zipcode = readAddressField(ini, kSupplier, u"Zipcode", u"LIEFERANT", u"Plz");
    Supplier.City = readAddressField(ini, kSupplier, u"City", u"LIEFERANT", u"Ort");
    Supplier.Customernumber = readAddressField(ini, kSupplier, u"Customernumber", u"LIEFERANT", u"KundenNr");

    // Only the columns the lists have are read.
    for (const ColumnList &list : kColumnLists) {
        // For COLUMNS1, which has five built-in widths, Column0 to Column4 are read, and a missing
        // key keeps that built-in width.
        QList<std::int32_t> &widths = this->*list.member;
        for (qsizetype i = 0; i < widths.size(); ++i)
            widths[i] = ini.intValue(list.section, platform::sformat(u"Column%d", i), widths[i]);
    }
    return true;
}

bool CGeneralSettings::Save() const
{
    // The tag comes first, then each value under the new section names only, so after a save
    // readAddressField finds every address key in the new sections.
    const QString path = m_context.GetLanguageDataPath(m_context.GetBranding().GeneralSettingsFile);
    platform::IniFile ini;
    if (!OpenSettingsFileForWriting(path, ini))
        return false;
    WriteSettingsTag(ini, kGeneralSettingsTag);
    ini.setInt(kGeneralSection, u"ProgramVersionCount", ProgramVersionCount);
    ini.setInt(kGeneralSection, u"StandardPriceMode", StandardPriceMode);
    ini.setInt(kGeneralSection, u"SimplePriceModeSwitch", SimplePriceModeSwitch ? 1 : 0);
    ini.setInt(kGeneralSection, u"WindowSize", WindowSize);

    ini.setValue(kCompany, u"Name1", Company.Name1);
    ini.setValue(kCompany, u"Name2", Company.Name2);
    ini.setValue(kCompany, u"Street", Company.Street);
    ini.setValue(kCompany, u"Zipcode", Company.Zipcode);
    ini.setValue(kCompany, u"City", Company.City);
    ini.setValue(kCompany, u"Taxnumber", Company.Taxnumber);
    ini.setValue(kSupplier, u"Name1", Supplier.Name1);
    ini.setValue(kSupplier, u"Name2", Supplier.Name2);
    ini.setValue(kSupplier, u"Street", Supplier.Street);
    ini.setValue(kSupplier, u"Zipcode", Supplier.Zipcode);
    ini.setValue(kSupplier, u"City", Supplier.City);
    ini.setValue(kSupplier, u"Customernumber", Supplier.Customernumber);

    for (const ColumnList &list : kColumnLists) {
        const QList<std::int32_t> &widths = this->*list.member;
        for (qsizetype i = 0; i < widths.size(); ++i)
            ini.setInt(list.section, platform::sformat(u"Column%d", i), widths[i]);
    }
    return ini.save(path);
}

bool CGeneralSettings::GetUnitName(int unitCode, QString &text) const
{
    // Codes outside 1 to 5 clear the text, so a caller that ignores the result shows nothing.
    if (unitCode < 1 || unitCode > 5) {
        text.clear();
        return false;
    }
    // Relies on the unit string ids being consecutive from IDS_UNIT_PIECE: code 3 gives
    // IDS_UNIT_PIECE + 2.
    text = GetString(varnexexe::IDS_UNIT_PIECE + unitCode - 1);
    return true;
}
