#pragma once
// "Einstellungen - Globale Kalkulationsfaktoren" (dialog IDD_PROPERTY_PRICE, key
// "DlgPropertyPrice"): VAT, currency, currency conversion and the calculation
// factors of every discount group, on the application's price settings.
//
// The dialog edits a working copy of the discount records, sorted by
// producer when it opens; "Setze" sets one factor on every selected row. OK
// refuses a VAT or conversion factor that is no number, then stores
// everything (the records in the shown order) and writes the price settings
// file: 1 when written; a failed write is reported and keeps the dialog open.
// Cancel gives 2 and puts back the settings it started with. The working copy
// stays readable after the dialog has closed (GetDiscountList).

#include "core/pricesettings.h"
#include "window/gui/varnexdialog.h"

#include <QList>

#include <cstdint>

class CColorListCtrl;

class CDlgPropertyPrice : public CVarnexDialog
{
    Q_OBJECT
public:
    // `settings` must outlive the dialog; `columnPercents` are the list's
    // column widths in percent (the general settings' third column list).
    CDlgPropertyPrice(const DialogEnvironment &env, CPriceSettings &settings, QList<std::int32_t> columnPercents,
                      QWidget *parent = nullptr);

    const QList<DiscountRecord> &GetDiscountList() const { return m_discounts; }

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

private:
    // Which factor a "Setze" button sets: 0 the purchase price, 1 to 3 the selling prices.
    void OnSetFactor(int factor);
    void OnCurrencyConversion();
    void FillList();
    void RefreshListTexts();

    CPriceSettings &m_settings;
    QList<std::int32_t> m_columnPercents;
    CColorListCtrl *m_list = nullptr;
    QList<DiscountRecord> m_discounts;

    // What the settings held when the dialog opened, for Cancel to put back
    // after a failed OK.
    double m_startTax = 0;
    QString m_startCurrency;
    std::int32_t m_startNotEUR = 0;
    double m_startEURfactor = 0;
    QList<DiscountRecord> m_startDiscounts;
};

// The order the dialog shows and stores: by producer (an exchange sort by
// group, then one by producer, comparing UTF-16 code units; records of one
// producer end up in the order the two passes leave), then the first record
// whose group reads as the number 0 ("0", empty, not starting with a digit)
// moves to the end.
void SortDiscountList(QList<DiscountRecord> &list);

// A factor cell: "%.2f x " and the name of the basis (1 list price, 2
// purchase price, 4 selling price, any other nothing).
QString DiscountFactorText(double factor, std::int32_t basis);
