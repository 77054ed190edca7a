#pragma once
// The general settings: the price display a project starts with, how the
// price display command behaves, the main window's size at start, the
// company's and the supplier's address for the print forms and the column
// widths of three lists. Read from and written to the general settings file of
// the language data folder; addresses of the older sections "FIRMENDATEN" and
// "LIEFERANT" are taken over as long as the new sections lack them.
//
// Other parts read and change the public members directly and call Save.

#include <QList>
#include <QString>

#include <cstdint>

class CAppContext;

struct CompanyAddress
{
    QString Name1, Name2, Street, Zipcode, City, Taxnumber;
};

struct SupplierAddress
{
    QString Name1, Name2, Street, Zipcode, City, Customernumber;
};

class CGeneralSettings
{
public:
    // `context` gives the file path and must outlive the settings.
    explicit CGeneralSettings(const CAppContext &context);
    ~CGeneralSettings();

    // Sets the built-in column widths, then reads the file. False when the
    // file is missing or the user declined a file of another tag, and
    // then everything but the column widths keeps its value.
    bool Load();
    // Writes every member through a temporary file; false when it failed.
    bool Save() const;
    // Unit codes 1 to 5 give the texts IDS_UNIT_PIECE to IDS_UNIT_PACK ("Stk.", "m", "Std.",
    // "Rolle", "Pack"); false and an empty text for any other code.
    bool GetUnitName(int unitCode, QString &text) const;
    void SetDefaultColumns();

    std::int32_t ProgramVersionCount = 0;
    std::int32_t StandardPriceMode = 0;      // PriceMode of a new or opened project
    std::int32_t SimplePriceModeSwitch = 0;  // 1: the price display command steps without a dialog
    std::int32_t WindowSize = 0;             // 0 maximised, 1 normal, 2 to 6 fixed sizes
    CompanyAddress Company;
    SupplierAddress Supplier;
    QList<std::int32_t> ColumnWidths1;  // percent; single-parts list
    QList<std::int32_t> ColumnWidths2;  // percent; positions list of the project window
    QList<std::int32_t> ColumnWidths3;  // percent; discount-group list of the price settings

private:
    const CAppContext &m_context;
};
