#pragma once
// "Preis fuer einige Schalterprogramme und Farben" (dialog 9014): the
// configured combination's price in every programme and colour pairing the
// catalog lists. The dialog works on its own copy of the combination.

#include "catalog-plugin/kombination.h"

#include "platform/gui/templatedialog.h"

namespace varnex {

class CVarnexApp;

class CDlgVxRangePrices : public platform::TemplateDialog
{
    Q_OBJECT
public:
    // Copies `kombination`; false from Copied() when its data did not read back.
    CDlgVxRangePrices(CVarnexApp &app, const CKombination &kombination, QWidget *parent = nullptr);
    ~CDlgVxRangePrices() override;

    bool Copied() const { return m_copied; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CVarnexApp &m_app;
    CKombination m_kombination;
    bool m_copied = false;
    bool m_initialised = false;
};

}  // namespace varnex
