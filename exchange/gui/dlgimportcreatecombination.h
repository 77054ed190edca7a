#pragma once
// "Kombination erstellen" (dialog IDD_IMPORT_CREATE_COMBINATION, key
// "DlgImportCreateCombination"): the size of the combination (1 to 5 gangs),
// the device of each slot (the device kinds of the merged lines) and the
// quantity. OK keeps the dialog open for a quantity below 1 or an unchosen
// size or slot.

#include "exchange/gui/exchangedialog.h"
#include "exchange/raumplanerimport.h"

#include <vector>

class CImportElektroplusSettings;

class CDlgImportCreateCombination : public CExchangeDialog
{
    Q_OBJECT
public:
    // `sources` are the device lines to merge (rows of one room), all
    // referring into `rooms`; everything outlives the dialog.
    CDlgImportCreateCombination(const ExportEnvironment &env, const CImportElektroplusSettings &settings,
                                const std::vector<RaumplanerRoom> &rooms, const QList<ImportRowRef> &sources,
                                QWidget *parent = nullptr);

    void accept() override;

    // After OK: one device type per slot, and the quantity.
    const QList<std::int32_t> &Types() const { return m_types; }
    std::int32_t Quantity() const { return m_quantity; }

protected:
    void OnInitDialog() override;

private:
    void ApplySize();

    const CImportElektroplusSettings &m_settings;
    const std::vector<RaumplanerRoom> &m_rooms;
    QList<ImportRowRef> m_sources;
    QList<std::int32_t> m_types;
    std::int32_t m_quantity = 0;
};
