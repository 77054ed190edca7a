#pragma once
// Fills the placeholders of a form text ("#POS_NR#", "#CUSTOMER_NAME1#" ...)
// by plain substitution, each placeholder everywhere it stands, case-
// sensitive, in one fixed order: page, print line, print data, price-group
// line, "#BR#", company, supplier and customer address, project, VAT and
// currency. A value that holds a placeholder of a later step is replaced
// again by that step (so "#BR#" in a description becomes a line break);
// anything else stays as written.
//
// Printing passes the page and the run's PrintData always, the PrintLine for
// a line's cells and the PgSumLine for a price-group line's cells; the text
// and Excel exports pass only the PrintLine. Placeholders of a source that is
// not given stay in the text; the addresses, the project's header texts, the
// VAT rate and the currency are replaced in every call.

#include "core/pgsumline.h"
#include "print/printdata.h"
#include "print/printline.h"

#include <QString>

class CGeneralSettings;
class CPriceSettings;
class CProjectData;

// The page being printed and the highest page number of the job.
struct PrintPageInfo
{
    int Page = 1;
    int PageCount = 1;
};

class CPlaceholderReplacer
{
public:
    // Not owned; all three must outlive the replacer. The general settings
    // give the company and supplier addresses, the project the customer
    // address and its number and information, the price settings the VAT
    // rate and the currency.
    CPlaceholderReplacer(const CProjectData &project, const CPriceSettings &prices, const CGeneralSettings &general);
    ~CPlaceholderReplacer();

    // The source with its placeholders replaced; each source may be null.
    QString ReplaceString(const QString &source, const PrintPageInfo *page, const PrintData *printData,
                          const PrintLine *line, const PgSumLine *pgSum) const;

    // The lines of an address: name 1, name 2 and street each on its own line
    // when not empty, then zip code and city after `separator` when the city
    // is not empty (a zip code without a city is left out).
    static QString AddressBlock(const QString &name1, const QString &name2, const QString &street,
                                const QString &zipCode, const QString &city, const QString &separator);

private:
    const CProjectData &m_project;
    const CPriceSettings &m_prices;
    const CGeneralSettings &m_general;
};
