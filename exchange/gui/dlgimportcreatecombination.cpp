/*
 * Lets the user pick a combination's size, the device of each slot and the quantity. OnInitDialog
 * fills the size combo with 1-fach to 5-fach and fills every slot combo with the device types of
 * the source lines. It presets slot i to source i and the size to the number of sources. ApplySize
 * shows as many slot combos as the size has gangs. accept collects the quantity and one type per
 * shown slot into m_quantity and m_types, which the caller reads after OK.
 */
#include "exchange/gui/dlgimportcreatecombination.h"

#include "exchange/gui/resources/exportids.h"
#include "exchange/importelektroplussettings.h"

#include "platform/prompt.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Slot combos in gang order; index 0 is never hidden by ApplySize.
const int kSlotCombos[] = {varnexexe::IDC_COMBINATION_SLOT1, varnexexe::IDC_COMBINATION_SLOT2,
                           varnexexe::IDC_COMBINATION_SLOT3, varnexexe::IDC_COMBINATION_SLOT4,
                           varnexexe::IDC_COMBINATION_SLOT5};

}  // namespace

CDlgImportCreateCombination::CDlgImportCreateCombination(const ExportEnvironment &env,
                                                         const CImportElektroplusSettings &settings,
                                                         const std::vector<RaumplanerRoom> &rooms,
                                                         const QList<ImportRowRef> &sources, QWidget *parent)
    : CExchangeDialog(env, varnexexe::IDD_IMPORT_CREATE_COMBINATION, QStringLiteral("DlgImportCreateCombination"),
                      parent),
      m_settings(settings), m_rooms(rooms), m_sources(sources)
{
    if (auto *size = control<QComboBox>(varnexexe::IDC_COMBINATION_SIZE))
        connect(size, &QComboBox::currentIndexChanged, this, &CDlgImportCreateCombination::ApplySize);
}

void CDlgImportCreateCombination::OnInitDialog()
{
    if (auto *quantity = control<QLineEdit>(varnexexe::IDC_COMBINATION_QUANTITY))
        quantity->setText(QStringLiteral("1"));
    auto *size = control<QComboBox>(varnexexe::IDC_COMBINATION_SIZE);
    if (!size)
        return;
    // The blocker keeps clear and addItem from calling ApplySize while the slot combos are still
    // being filled; ApplySize is called explicitly at the end.
    const QSignalBlocker blocker(size);
    size->clear();
    for (int gangs = 1; gangs <= 5; ++gangs)
        size->addItem(QString::number(gangs) + QStringLiteral("-fach"));
    for (int slot = 0; slot < 5; ++slot) {
        auto *combo = control<QComboBox>(kSlotCombos[slot]);
        if (!combo)
            continue;
        combo->clear();
        for (const ImportRowRef &ref : m_sources) {
            // The type travels as item data, so accept reads the type itself even when two lines
            // show the same device name.
            const std::int32_t type = m_rooms[std::size_t(ref.Room)].Items[std::size_t(ref.Item)].Type;
            combo->addItem(m_settings.GetDeviceName(type), type);
        }
        // Example: with 3 sources, slots 0 to 2 preselect sources 0 to 2. Slots 3 and 4 also list
        // the 3 devices but start empty (index -1).
        combo->setCurrentIndex(slot < combo->count() ? slot : -1);
    }
    // More lines than a combination has gangs leave the size open.
    const qsizetype index = m_sources.size() - 1;
    size->setCurrentIndex(index < size->count() ? int(index) : -1);
    ApplySize();
}

void CDlgImportCreateCombination::ApplySize()
{
    auto *size = control<QComboBox>(varnexexe::IDC_COMBINATION_SIZE);
    const int index = size ? size->currentIndex() : -1;
    // Size index n shows slots 0 to n. For example, "3-fach" (index 2) shows slots 0, 1 and 2,
    // while index -1 shows only slot 0.
    for (int slot = 1; slot < 5; ++slot)
        if (QWidget *combo = control(kSlotCombos[slot]))
            combo->setVisible(index >= slot);
}

void CDlgImportCreateCombination::accept()
{
    // Cleared first so that a refused OK does not leave types from an earlier try in front of the
    // new ones.
    m_types.clear();
    auto *quantity = control<QLineEdit>(varnexexe::IDC_COMBINATION_QUANTITY);
    m_quantity = LeadingInt32(quantity ? quantity->text() : QString());
    if (m_quantity < 1) {
        platform::showMessage(QStringLiteral("Menge muss mindestens 1 sein!"));
        return;
    }
    auto *size = control<QComboBox>(varnexexe::IDC_COMBINATION_SIZE);
    const int gangs = size ? size->currentIndex() : -1;
    // An unchosen size returns without a message and leaves the dialog open.
    if (gangs < 0)
        return;
    // gangs is the size index, so gangs + 1 slots are read; index 1 ("2-fach") reads slots 0 and
    // 1.
    for (int slot = 0; slot <= gangs; ++slot) {
        auto *combo = control<QComboBox>(kSlotCombos[slot]);
        if (!combo || combo->currentIndex() < 0)
            return;
        m_types.append(combo->currentData().toInt());
    }
    CExchangeDialog::accept();
}
