/*
 * Replaces '#NAME#' placeholders in a form text with values from the page, the print line, the
 * run's data, a price-group line, and the project and settings objects given at construction.
 * ReplaceString runs one replace pass per placeholder in a fixed sequence, so a value that brings
 * in a placeholder of a later pass is filled as well. AddressBlock joins the address parts used by
 * the three address placeholders.
 */
#include "print/placeholderreplacer.h"

#include "core/generalsettings.h"
#include "core/pricesettings.h"
#include "core/projectdata.h"
#include "platform/stringformat.h"

CPlaceholderReplacer::CPlaceholderReplacer(const CProjectData &project, const CPriceSettings &prices,
                                           const CGeneralSettings &general)
    : m_project(project)
    , m_prices(prices)
    , m_general(general)
{
}

CPlaceholderReplacer::~CPlaceholderReplacer() = default;

QString CPlaceholderReplacer::ReplaceString(const QString &source, const PrintPageInfo *page,
                                            const PrintData *printData, const PrintLine *line,
                                            const PgSumLine *pgSum) const
{
    QString text = source;
    // Every placeholder begins with '#', and only a replacement could bring one in.
    if (!text.contains(u'#'))
        return text;
    // QString::replace replaces every occurrence, case-sensitively; a placeholder that is not in
    // the text leaves it unchanged.
    const auto put = [&text](const char *placeholder, const QString &value) {
        text.replace(QLatin1StringView(placeholder), value);
    };

    // Page 3 of 7 turns "#PAGE_NR#/#PAGE_COUNT#" into "3/7".
    if (page) {
        put("#PAGE_NR#", platform::formatInt(page->Page));
        put("#PAGE_COUNT#", platform::formatInt(page->PageCount));
    }
    if (line) {
        put("#POS_NR#", line->PosNr);
        put("#POS_AMOUNT#", line->PosAmount);
        put("#POS_UNIT#", line->PosUnit);
        put("#POS_DESCRIPTION#", line->PosDescription);
        put("#POS_EPRICE#", line->PosEPrice);
        put("#POS_GPRICE#", line->PosGPrice);
        put("#POS_UNITS_PRODUCER#", line->UnitsProducer);
        put("#POS_UNITS_REFNR#", line->UnitsRefNr);
        put("#POS_UNITS_EAN#", line->UnitsEan);
        put("#POS_UNITS_PRICEGROUP#", line->UnitsPriceGroup);
        put("#POS_UNITS_SOURCEPOSNR#", line->UnitsSourcePosNr);
    }
    if (printData) {
        put("#DOC_TITLE#", printData->Form.DocTitle);
        put("#DATE#", printData->Date);
        // With PriceMode 0 or VAT only, the total placeholders are removed and replaced by empty
        // text.
        const bool prices = PriceModeShowsPrices(printData->Form.PriceMode);
        put("#TOTALPRICE_NETTO#", prices ? platform::formatFixed(printData->TotalNet, 2) : QString());
        put("#TOTALPRICE_TAX#", prices ? platform::formatFixed(printData->TotalTax, 2) : QString());
        put("#TOTALPRICE_BRUTTO#", prices ? platform::formatFixed(printData->TotalGross, 2) : QString());
    }
    if (pgSum) {
        put("#PGSUM_PRODUCER#", pgSum->Producer);
        put("#PGSUM_PRICEGROUP#", pgSum->PriceGroup);
        // Without print data (the exports) the sums are shown.
        const bool prices = !printData || PriceModeShowsPrices(printData->Form.PriceMode);
        put("#PGSUM_PGSUM#", prices ? platform::formatFixed(pgSum->Sum, 2) : QString());
        put("#PGSUM_PGSUM_NETTO#", prices ? platform::formatFixed(pgSum->Net, 2) : QString());
        put("#PGSUM_PGSUM_BRUTTO#", prices ? platform::formatFixed(pgSum->Gross, 2) : QString());
    }
    // Runs after the line, data and price-group values, so a "#BR#" inside them, such as between
    // description entries, becomes a newline. The address and project values put in later keep
    // theirs as written.
    put("#BR#", QStringLiteral("\n"));

    const CompanyAddress &company = m_general.Company;
    // The company block puts its zip code and city on the next line; the supplier and customer
    // blocks leave a blank line before them.
    put("#COMPANY_ADDRESS#", AddressBlock(company.Name1, company.Name2, company.Street, company.Zipcode,
                                           company.City, QStringLiteral("\n")));
    put("#COMPANY_NAME1#", company.Name1);
    put("#COMPANY_NAME2#", company.Name2);
    put("#COMPANY_STREET#", company.Street);
    put("#COMPANY_ZIPCODE#", company.Zipcode);
    put("#COMPANY_CITY#", company.City);
    put("#COMPANY_TAXNR#", company.Taxnumber);

    const SupplierAddress &supplier = m_general.Supplier;
    put("#SUPPLIER_ADDRESS#", AddressBlock(supplier.Name1, supplier.Name2, supplier.Street, supplier.Zipcode,
                                            supplier.City, QStringLiteral("\n\n")));
    put("#SUPPLIER_NAME1#", supplier.Name1);
    put("#SUPPLIER_NAME2#", supplier.Name2);
    put("#SUPPLIER_STREET#", supplier.Street);
    put("#SUPPLIER_ZIPCODE#", supplier.Zipcode);
    put("#SUPPLIER_CITY#", supplier.City);
    put("#SUPPLIER_CUSTOMERNR#", supplier.Customernumber);

    put("#CUSTOMER_ADDRESS#", AddressBlock(m_project.CustomerName1, m_project.CustomerName2,
                                            m_project.CustomerStreet, m_project.CustomerZipCode,
                                            m_project.CustomerCity, QStringLiteral("\n\n")));
    put("#CUSTOMER_NAME1#", m_project.CustomerName1);
    put("#CUSTOMER_NAME2#", m_project.CustomerName2);
    put("#CUSTOMER_STREET#", m_project.CustomerStreet);
    put("#CUSTOMER_ZIPCODE#", m_project.CustomerZipCode);
    put("#CUSTOMER_CITY#", m_project.CustomerCity);

    put("#PROJECT_NR#", m_project.ProjectNr);
    put("#PROJECT_INFO#", m_project.ProjectInfo);

    // The VAT rate always has two decimals, for example 19 becomes 19 with two zero decimals.
    put("#TAX#", platform::formatFixed(m_prices.Tax, 2));
    put("#CURRENCY#", m_prices.Currency);
    return text;
}

QString CPlaceholderReplacer::AddressBlock(const QString &name1, const QString &name2, const QString &street,
                                           const QString &zipCode, const QString &city, const QString &separator)
{
    // Name 1 is taken as it is; a later part gets a newline only when the block already holds
    // text, so the block never begins with a newline.
    QString block = name1;
    for (const QString *part : {&name2, &street}) {
        if (part->isEmpty())
            continue;
        if (!block.isEmpty())
            block += u'\n';
        block += *part;
    }
    // Example: "A", "", "S", "1", "C" with separator "\n\n" gives "A\nS\n\n1 C". Without a city,
    // the zip code is dropped.
    if (!city.isEmpty()) {
        if (!block.isEmpty())
            block += separator;
        block += zipCode + u' ' + city;
    }
    return block;
}
