/*
 * Builds the Keys list from a fixed table of groups in table order. Each group gives a heading
 * entry without a key, then one entry per placeholder, then, when SpaceAfter is set, an empty
 * entry. Headings and descriptions pass through DesignerText. The placeholder keys are copied as
 * they stand, since they are what the printed form must contain.
 */
#include "designer/placeholderkeys.h"

#include "designer/designertext.h"

#include <initializer_list>
#include <utility>

namespace {

// Heading is the group's title, Keys holds pairs of placeholder and description, and SpaceAfter
// asks for an empty line after the group.
struct Group
{
    const char16_t *Heading;
    std::initializer_list<std::pair<const char16_t *, const char16_t *>> Keys;
    bool SpaceAfter;
};

// Six groups with 46 keys make 56 entries. ITEMS and PRICE GROUPS SUMS have no empty line after
// them, so the list does not end with one, and the ITEMS keys run straight into the next heading.
const std::initializer_list<Group> kGroups = {
    {u"GENERAL:",
     {{u"#BR#", u"Linebreak"}, {u"#DATE#", u"Date (Format: DD.MM.YYYY)"}, {u"#CURRENCY#", u"Currency"},
      {u"#TAX#", u"VAT %"}},
     true},
    {u"ITEMS: (only Workarea)",
     {{u"#POS_NR#", u"Item-no."},
      {u"#POS_AMOUNT#", u"Quantity"},
      {u"#POS_UNIT#", u"Unit"},
      {u"#POS_DESCRIPTION#", u"Description"},
      {u"#POS_EPRICE#", u"Unit price"},
      {u"#POS_GPRICE#", u"Total price"}},
     false},
    {u"ONLY LIST OF COMPONENTS:",
     {{u"#POS_UNITS_PRODUCER#", u"Producer short"},
      {u"#POS_UNITS_REFNR#", u"Art-no."},
      {u"#POS_UNITS_EAN#", u"EAN"},
      {u"#POS_UNITS_PRICEGROUP#", u"Discount-no. (price group)"},
      {u"#POS_UNITS_SOURCEPOSNR#", u"Source item-no."}},
     true},
    {u"ADDRESSES:",
     {{u"#COMPANY_ADDRESS#", u"Company: Complete address (Name1,Name2,Street,Postcode,Town)"},
      {u"#COMPANY_NAME1#", u"Company: Name 1"},
      {u"#COMPANY_NAME2#", u"Company: Name 2"},
      {u"#COMPANY_STREET#", u"Company: Street"},
      {u"#COMPANY_ZIPCODE#", u"Company: Postcode"},
      {u"#COMPANY_CITY#", u"Company: Town"},
      {u"#COMPANY_TAXNR#", u"Company: Tax-no."},
      {u"#SUPPLIER_ADDRESS#", u"Supplier: Complete address (Name1,Name2,Street,Postcode,Town)"},
      {u"#SUPPLIER_NAME1#", u"Supplier: Name 1"},
      {u"#SUPPLIER_NAME2#", u"Supplier: Name 2"},
      {u"#SUPPLIER_STREET#", u"Supplier: Street"},
      {u"#SUPPLIER_ZIPCODE#", u"Supplier: Postcode"},
      {u"#SUPPLIER_CITY#", u"Supplier: Town"},
      {u"#SUPPLIER_CUSTOMERNR#", u"Supplier: Account-no."},
      {u"#CUSTOMER_ADDRESS#", u"Customer: Complete address (Name1,Name2,Street,Postcode,Town)"},
      {u"#CUSTOMER_NAME1#", u"Customer: Name 1"},
      {u"#CUSTOMER_NAME2#", u"Customer: Name 2"},
      {u"#CUSTOMER_STREET#", u"Customer: Street"},
      {u"#CUSTOMER_ZIPCODE#", u"Customer: Postcode"},
      {u"#CUSTOMER_CITY#", u"Customer: Town"}},
     true},
    {u"PROJECT/DOCUMENT:",
     {{u"#PROJECT_NR#", u"Project-no."},
      {u"#PROJECT_INFO#", u"Projectdescription"},
      {u"#PAGE_NR#", u"Page number"},
      {u"#PAGE_COUNT#", u"Page count"},
      {u"#DOC_TITLE#", u"Title of Document"},
      {u"#TOTALPRICE_NETTO#", u"Total net price (w/o VAT)"},
      {u"#TOTALPRICE_TAX#", u"Total VAT price (from total net price)"},
      {u"#TOTALPRICE_BRUTTO#", u"Total gross price (total net + total VAT)"}},
     true},
    {u"PRICE GROUPS SUMS (ending):",
     {{u"#PGSUM_PRODUCER#", u"Producer short"},
      {u"#PGSUM_PRICEGROUP#", u"Price group"},
      {u"#PGSUM_PGSUM#", u"Price group sum"}},
     false},
};

}  // namespace

std::vector<KeyEntry> PlaceholderKeys()
{
    std::vector<KeyEntry> entries;
    for (const Group &group : kGroups) {
        // A heading is recognised by its empty key; its description holds the heading text.
        entries.push_back({QString(), DesignerText(group.Heading)});
        for (const auto &[key, description] : group.Keys)
            entries.push_back({QString::fromUtf16(key), DesignerText(description)});
        if (group.SpaceAfter)
            entries.push_back({});
    }
    return entries;
}
