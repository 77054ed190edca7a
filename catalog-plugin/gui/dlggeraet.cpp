/*
 * Lets the user choose the device for one segment of a combination through a device tree filtered
 * by plate or complete mode, a list of extras, two property combos, a parts list with prices, a
 * status lamp and a small map of the inserts. SetInputs must be called before the dialog is first
 * shown. Each change in the tree, the extras or the combos rebuilds the controls after it in the
 * order extras, property list 1, property list 2, device info. The device info builds a trial
 * segment from the current choices and checks it. Apply and OK write the trial into the
 * combination's segment and recheck the combination, and two busy flags mute the tree and extras
 * handlers while the code changes those lists itself.
 */
#include "catalog-plugin/gui/dlggeraet.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/gui/dlgvxsaveasposition.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/segmentcolour.h"
#include "catalog-plugin/gui/treeicons.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/kombination.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/gui/colorindicator.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/listcolumns.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace varnex {

namespace {

using namespace vxres;

// Source name passed with a line number to every error message this dialog raises through Fault.
const QString kDeviceSource = QStringLiteral("DlgGeraet");
constexpr COLORREF kLampRed = 0x0000CC;    // RGB(204, 0, 0)
constexpr COLORREF kLampGreen = 0x339900;  // RGB(0, 153, 51)
const QColor kAllowedExtra(0, 255, 0);
const QColor kCurrent(51, 255, 255);
const QColor kLabel(204, 204, 204);

// Tree items keep the device's record position; headings keep 0.
constexpr int kPositionRole = Qt::UserRole;
// Same role value as kPositionRole, but used on extras list items, where it holds the extra's mask
// bits.
constexpr int kExtraRole = Qt::UserRole;

// Ids below 50000 count as plates and ids from 50000 to 99999 as complete devices, so an id above
// 99999 matches neither mode and never appears in the tree.
bool isPlateId(std::uint32_t id) { return id < 50000; }
bool isCompleteId(std::uint32_t id) { return id >= 50000 && id <= 99999; }

}  // namespace

CDlgGeraet::CDlgGeraet(CVarnexApp &app, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), IDD_VX_DEVICE, parent),
      m_app(app),
      m_file(app.catalog.ProductsFile()),
      m_checker(&app.catalog.ProductsFile(), &app.exe)
{
    platform::attachColors(this, &app.scheme);
    // The lamp starts red and turns green only once UpdateDeviceInfo has checked a trial as
    // SegmentOk.
    if (auto *lamp = control<CColorIndicator>(IDC_STATUS_LAMP))
        lamp->Set(0x000000, kLampRed, CColorIndicator::Rectangle);

    // The template has no tree kind: the tree fills the custom area.
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    if (QWidget *area = control(IDC_DEVICE_TREE)) {
        auto *layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_tree);
    }
    // A mouse press makes the item current before it selects it: the choice
    // follows the selection.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { OnTreeSelection(); });

    // itemChanged also fires on a check-state change, so checking an extra runs OnExtrasChanged
    // unless m_extrasBusy is set.
    if (auto *extras = control<QListWidget>(IDC_EXTRAS))
        connect(extras, &QListWidget::itemChanged, this, [this] { OnExtrasChanged(); });
    // A new choice in list 1 refills list 2 first, because list 2 is read from the option chosen
    // in list 1; a choice in list 2 only refreshes the info.
    if (auto *combo = control<QComboBox>(IDC_PROPERTY1))
        connect(combo, &QComboBox::activated, this, [this] {
            FillPropertyList2();
            UpdateDeviceInfo();
        });
    if (auto *combo = control<QComboBox>(IDC_PROPERTY2))
        connect(combo, &QComboBox::activated, this, [this] { UpdateDeviceInfo(); });
    for (int id : {IDC_MODE_PLATE, IDC_MODE_COMPLETE})
        if (auto *radio = control<QAbstractButton>(id))
            connect(radio, &QAbstractButton::clicked, this, [this] { OnModeChanged(); });
    // Connects a button to a member function only if the template has that control; OK goes
    // through accept, so the segment is applied before the dialog closes.
    auto onClick = [this](int id, void (CDlgGeraet::*handler)()) {
        if (auto *button = control<QAbstractButton>(id))
            connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(IDC_APPLY_SEGMENT, &CDlgGeraet::OnSave);
    onClick(IDC_CLEAR_SEGMENT, &CDlgGeraet::OnClear);
    onClick(IDC_DEVICE_OK, &CDlgGeraet::accept);
}

CDlgGeraet::~CDlgGeraet() = default;

void CDlgGeraet::SetInputs(const CatalogRangeColour &rangeColour, CKombination &kombination, int segment)
{
    m_rangeColour = &rangeColour;
    m_kombination = &kombination;
    m_index = segment;
}

// Clears both busy flags before reporting, so a failure in the middle of filling does not leave
// the tree and extras handlers muted.
void CDlgGeraet::Fault(int line)
{
    m_treeBusy = false;
    m_extrasBusy = false;
    ErrorMessage(kDeviceSource, line);
}

void CDlgGeraet::showEvent(QShowEvent *event)
{
    platform::TemplateDialog::showEvent(event);
    // Runs after the base class show and only on the first non-spontaneous show, so the controls
    // exist by then and a second show does not reset the user's choices.
    if (!event->spontaneous() && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void CDlgGeraet::OnInitDialog()
{
    m_app.TranslateDialog(this, QStringLiteral("DlgVxDevice"));
    // Without SetInputs there is nothing to show, and every later step here would dereference
    // these pointers.
    if (!m_kombination || !m_rangeColour) {
        Fault(__LINE__);
        return;
    }
    // The mini-map then draws from the vertical origin.
    if (m_kombination->Orientation() != CKombination::kVertical
        && m_kombination->Orientation() != CKombination::kHorizontal)
        Fault(__LINE__);
    auto *parts = control<CColorListCtrl>(IDC_DEVICE_PARTS);
    if (parts) {
        ShowGridLines(parts);
        parts->InsertColumn(0, m_app.GetString(IDS_COLUMN_ARTICLE_NUMBER), 80);
        parts->InsertColumn(1, m_app.GetString(IDS_COLUMN_DESCRIPTION), 290);
        parts->InsertColumn(2, m_app.GetString(IDS_COLUMN_RANGE_COLOR), 140);
        parts->InsertColumn(3, m_app.GetString(IDS_COLUMN_UNIT_PRICE), 65);
        parts->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Mode 1 shows plates, 2 complete devices and 0 nothing. Bit 1 of offers allows plates and bit
    // 2 complete devices. Plates are preferred only for a kind-1 combination; otherwise complete
    // devices are taken when offered. For example, offers 3 with kind 2 gives mode 2 and m_radio
    // 1, while offers 1 with kind 2 gives mode 0 and leaves m_radio as it was.
    int mode = 0;
    auto *plate = control<QAbstractButton>(IDC_MODE_PLATE);
    auto *complete = control<QAbstractButton>(IDC_MODE_COMPLETE);
    if (!(m_rangeColour->offers & 1u)) {
        if (plate)
            plate->setEnabled(false);
    } else if (m_kombination->Kind() == 1) {
        mode = 1;
        m_radio = 0;
    }
    if (!(m_rangeColour->offers & 2u)) {
        if (complete)
            complete->setEnabled(false);
    } else if (mode == 0) {
        mode = 2;
        m_radio = 1;
    }

    const auto [design, colour] = DesignAndColour(*m_rangeColour);
    // The title gains the programme name, and the colour too unless DesignAndColour returned it
    // empty for a one-colour programme.
    setWindowTitle(colour.isEmpty() ? platform::sformat(u"%s (%s)", windowTitle(), design)
                                    : platform::sformat(u"%s (%s | %s)", windowTitle(), design, colour));

    // The tree must be filled before SelectSegmentDevice, which finds the segment's device through
    // the m_treeMap built here.
    FillDeviceTree(mode);
    SelectSegmentDevice();
    if (parts)
        KeepListColumnWidths(parts, QList<std::int32_t>(m_app.settings.columnWidths1.begin(),
                                                        m_app.settings.columnWidths1.end()));
    if (plate)
        plate->setChecked(m_radio == 0);
    if (complete)
        complete->setChecked(m_radio == 1);
}

void CDlgGeraet::OnModeChanged()
{
    const auto *plate = control<QAbstractButton>(IDC_MODE_PLATE);
    const auto *complete = control<QAbstractButton>(IDC_MODE_COMPLETE);
    // -1 when neither mode radio is checked; that maps to mode 0 and an empty tree.
    m_radio = plate && plate->isChecked() ? 0 : complete && complete->isChecked() ? 1 : -1;
    // Every later control depends on the tree selection, so all of them are rebuilt in order after
    // the tree.
    FillDeviceTree(m_radio == 0 ? 1 : m_radio == 1 ? 2 : 0);
    FillExtras();
    FillPropertyList1();
    FillPropertyList2();
    UpdateDeviceInfo();
}

void CDlgGeraet::OnTreeSelection()
{
    // Ignored while FillDeviceTree or SelectSegmentDevice set the tree themselves; those callers
    // rebuild the dependent lists on their own.
    if (m_treeBusy)
        return;
    FillExtras();
    FillPropertyList1();
    FillPropertyList2();
    UpdateDeviceInfo();
}

void CDlgGeraet::OnExtrasChanged()
{
    // Ignored while the code fills or checks items itself; otherwise the highlighting and the
    // dependent controls change, but the extras list keeps its items.
    if (m_extrasBusy)
        return;
    HighlightExtras();
    FillPropertyList1();
    FillPropertyList2();
    UpdateDeviceInfo();
}

void CDlgGeraet::FillDeviceTree(int mode)
{
    m_treeBusy = true;
    m_tree->clear();
    m_treeMap.clear();
    // m_feasible maps the record position of each device that is usable for this range colour in
    // the combination's orientation to its variant list. A position found only in the file's
    // OfferedDevices list is still shown, but greyed.
    m_file.ReadOfferedDevices(m_rangeColour->deviceListOffset, m_kombination->Orientation(), &m_feasible);
    const std::vector<std::uint32_t> &offered = m_file.OfferedDevices();

    // A heading at depth d heads the entries of depth d + 1; it becomes a tree
    // item only when a device is shown below it.
    struct Level
    {
        QString key;
        QTreeWidgetItem *item = nullptr;
        bool recorded = false;
        bool usable = false;  // a device offered here lies below it
    };
    // 256 slots cover every depth after clamping to 0..255.
    std::vector<Level> levels(256);
    QTreeWidgetItem *root = m_tree->invisibleRootItem();
    const QIcon usableGroup = treeIcon(TreeIcon::Group);
    const QIcon otherGroup = treeIcon(TreeIcon::GroupNotHere);
    for (const CatalogStructureEntry &entry : m_file.DeviceStructure()) {
        const int depth = std::clamp(entry.depth, 0, 255);
        // Position 0 marks a heading: it is remembered at its depth but gets a tree item only when
        // a device below it is shown.
        if (entry.position == 0) {
            levels[std::size_t(depth)] = Level{entry.text, nullptr, true, false};
            // A new heading ends every deeper one.
            for (std::size_t d = std::size_t(depth) + 1; d < levels.size(); ++d)
                levels[d] = Level{};
            continue;
        }
        const std::uint32_t id = m_file.ReadDeviceId(entry.position);
        // Mode 0 matches no id, so the tree stays empty.
        if (!((mode == 1 && isPlateId(id)) || (mode == 2 && isCompleteId(id))))
            continue;
        const bool feasible = m_feasible.count(entry.position) != 0;
        // A device that is neither feasible nor offered is left out entirely, and so are headings
        // with only such devices below them.
        if (!feasible && std::find(offered.begin(), offered.end(), entry.position) == offered.end())
            continue;
        QTreeWidgetItem *parent = root;
        // Each recorded heading above the device's depth is created on first use under the nearest
        // created heading above it; unrecorded levels are skipped. For example, a device at depth
        // 2 under headings at depths 0 and 1 creates both headings, the second under the first;
        // with no heading at depth 0 it hangs under the depth-1 heading at the root.
        for (int d = 0; d < depth; ++d) {
            Level &level = levels[std::size_t(d)];
            if (!level.recorded)
                continue;
            if (!level.item) {
                level.item = new QTreeWidgetItem(parent);
                level.item->setText(0, m_app.catalog.GetCatalogTextByKey(level.key, CatalogTextDeviceStructure));
                level.item->setData(0, kPositionRole, 0u);
                level.item->setIcon(0, otherGroup);
            }
            // A glance at the headings shows where usable devices are.
            if (feasible && !level.usable) {
                level.item->setIcon(0, usableGroup);
                level.usable = true;
            }
            parent = level.item;
        }
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, m_app.catalog.GetCatalogText(int(id), CatalogTextDeviceTree));
        item->setData(0, kPositionRole, entry.position);
        item->setIcon(0, treeIcon(feasible ? TreeIcon::Device : TreeIcon::DeviceNotHere));
        // Devices this programme and colour do not offer in the orientation stay visible but greyed.
        if (!feasible)
            item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        // The map is keyed by device id, so an id listed at several positions keeps only its last
        // item.
        m_treeMap[id] = item;
    }
    m_tree->expandAll();
    m_treeBusy = false;
}

std::uint32_t CDlgGeraet::SelectedPosition() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // 0 for headings and also when the current item is not selected, as after clearSelection, so
    // callers treat both as no device chosen.
    return item && item->isSelected() ? item->data(0, kPositionRole).toUInt() : 0;
}

bool CDlgGeraet::ChooseDevice(std::uint32_t deviceId)
{
    const auto it = m_treeMap.find(deviceId);
    // False when the id has no item in the tree of the current mode.
    if (it == m_treeMap.end())
        return false;
    m_tree->setCurrentItem(it->second);
    return true;
}

// ORs the mask bits stored on every checked extra; 0 when nothing is checked or the list is
// missing.
std::uint32_t CDlgGeraet::CheckedExtras() const
{
    std::uint32_t bits = 0;
    if (const auto *extras = control<QListWidget>(IDC_EXTRAS))
        for (int i = 0; i < extras->count(); ++i)
            if (extras->item(i)->checkState() == Qt::Checked)
                bits |= extras->item(i)->data(kExtraRole).toUInt();
    return bits;
}

void CDlgGeraet::FillExtras()
{
    auto *list = control<QListWidget>(IDC_EXTRAS);
    if (!list)
        return;
    m_extrasBusy = true;
    list->clear();
    m_extrasCombinations.clear();
    const std::uint32_t position = SelectedPosition();
    // Extras come only from a selected, feasible device; otherwise both the list and
    // m_extrasCombinations stay empty.
    const auto feasible = m_feasible.find(position);
    if (position != 0 && feasible != m_feasible.end()) {
        std::uint32_t mask = 0;
        // The mask filled here filters the extras below: an extra whose mask shares no bit with it
        // is not listed.
        m_file.ReadVariantList(feasible->second, m_kombination->Orientation(), &m_extrasCombinations, &mask);
        std::vector<CatalogExtra> extras;
        m_file.ReadExtras(position, &extras);
        for (const CatalogExtra &extra : extras) {
            if (!(extra.mask & mask))
                continue;
            auto *item = new QListWidgetItem(extra.text, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(kExtraRole, extra.mask);
        }
    }
    m_extrasBusy = false;
    // Recomputed because m_extrasCombinations has just changed.
    HighlightExtras();
}

void CDlgGeraet::HighlightExtras()
{
    auto *list = control<QListWidget>(IDC_EXTRAS);
    if (!list)
        return;
    // Green: an unchecked extra that some variant allows together with the checked ones.
    const std::uint32_t checked = CheckedExtras();
    m_extrasBusy = true;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        // For example, checked bits 0b001 and an item with 0b100 give wanted 0b101; the item turns
        // green if some variant's key, limited to kExtrasMask, holds both bits. Checked items are
        // never green.
        const std::uint32_t wanted = checked | item->data(kExtraRole).toUInt();
        const bool allowed = item->checkState() != Qt::Checked
                             && std::any_of(m_extrasCombinations.begin(), m_extrasCombinations.end(),
                                            [wanted](const CatalogVariant &v) {
                                                return (v.key & CProductsFile::kExtrasMask & wanted) == wanted;
                                            });
        item->setBackground(allowed ? QBrush(kAllowedExtra) : QBrush());
    }
    m_extrasBusy = false;
}

std::uint32_t CDlgGeraet::CurrentVariant() const
{
    // Picks the variant whose extras bits equal the checked set exactly; 0 when none does, which
    // includes the case of no device selected.
    const std::uint32_t checked = CheckedExtras();
    for (const CatalogVariant &v : m_extrasCombinations)
        if ((v.key & CProductsFile::kExtrasMask) == checked)
            return v.dataOffset;
    return 0;
}

std::uint32_t CDlgGeraet::OptionId(std::uint32_t optionPosition)
{
    // Stays 0 if the option text does not read, and callers treat 0 as no option.
    std::uint32_t id = 0;
    QString text;
    m_file.ReadOptionText(optionPosition, &id, &text);
    return id;
}

void CDlgGeraet::FillPropertyList1()
{
    auto *combo = control<QComboBox>(IDC_PROPERTY1);
    if (!combo)
        return;
    combo->clear();
    m_group1.clear();
    // Group 1 of the current variant; the combo and its label are hidden when that group is empty.
    m_file.ReadPropertyGroupAt(1, CurrentVariant(), &m_group1);
    QString text;
    for (const CatalogGroupOption &option : m_group1) {
        m_file.ReadOptionText(option.optionPosition, nullptr, &text);
        combo->addItem(text);
    }
    combo->setCurrentIndex(m_group1.empty() ? -1 : 0);
    combo->setVisible(!m_group1.empty());
    if (QWidget *label = control(IDC_PROPERTY1_LABEL))
        label->setVisible(!m_group1.empty());
}

void CDlgGeraet::FillPropertyList2()
{
    auto *combo = control<QComboBox>(IDC_PROPERTY2);
    const auto *first = control<QComboBox>(IDC_PROPERTY1);
    if (!combo || !first)
        return;
    combo->clear();
    m_group2.clear();
    const int chosen = first->currentIndex();
    if (chosen >= 0 && std::size_t(chosen) < m_group1.size()) {
        // List 2 first comes from group 1 of the data behind the option chosen in list 1; only
        // when that is empty does it fall back to group 2 of the current variant. With nothing
        // chosen in list 1 it stays empty.
        m_file.ReadPropertyGroupAt(1, m_group1[std::size_t(chosen)].dataOffset, &m_group2);
        if (m_group2.empty())
            m_file.ReadPropertyGroupAt(2, CurrentVariant(), &m_group2);
    }
    QString text;
    for (const CatalogGroupOption &option : m_group2) {
        m_file.ReadOptionText(option.optionPosition, nullptr, &text);
        combo->addItem(text);
    }
    combo->setCurrentIndex(m_group2.empty() ? -1 : 0);
    combo->setVisible(!m_group2.empty());
    if (QWidget *label = control(IDC_PROPERTY2_LABEL))
        label->setVisible(!m_group2.empty());
}

void CDlgGeraet::CheckSegment(CSegment &segment)
{
    m_checker.CheckSegment(segment, m_rangeColour->id, m_kombination->Orientation());
}

CSegment CDlgGeraet::TrialSegment(bool *feasible)
{
    CSegment trial;
    const std::uint32_t position = SelectedPosition();
    *feasible = position == 0 || m_feasible.count(position) != 0;
    if (position != 0 && *feasible) {
        trial.deviceId = m_file.ReadDeviceId(position);
        trial.extras = CheckedExtras();
        // The choice in each combo becomes its option id; an index outside the group or an id of 0
        // adds nothing.
        const struct { int id; const std::vector<CatalogGroupOption> *group; } choices[] = {
            {IDC_PROPERTY1, &m_group1}, {IDC_PROPERTY2, &m_group2}};
        for (const auto &choice : choices) {
            const auto *combo = control<QComboBox>(choice.id);
            const int index = combo ? combo->currentIndex() : -1;
            if (index < 0 || std::size_t(index) >= choice.group->size())
                continue;
            if (const std::uint32_t id = OptionId((*choice.group)[std::size_t(index)].optionPosition))
                trial.options.push_back(id);
        }
    }
    CheckSegment(trial);
    return trial;
}

std::pair<QString, QString> CDlgGeraet::DesignAndColour(const CatalogRangeColour &rangeColour) const
{
    const QString design = m_app.catalog.GetCatalogText(int(rangeColour.programmeId), CatalogTextProgrammeSelection);
    const QString colour = m_app.catalog.GetCatalogText(int(rangeColour.id), CatalogTextSelectionColour);
    // "__" stands for a programme in one colour only.
    return {design, colour == u"__" ? QString() : colour};
}

// Walks every programme and range colour and reads its offered devices in the current orientation,
// then lists the ones that contain the position under a heading line after the check texts.
void CDlgGeraet::ShowRangeColoursOf(std::uint32_t devicePosition)
{
    auto *texts = control<QListWidget>(IDC_CHECK_TEXTS);
    if (!texts)
        return;
    texts->addItem(m_app.GetString(IDS_ONLY_POSSIBLE_IN));
    for (const CatalogProgramme *programme : m_file.Programmes())
        for (const CatalogRangeColour *rc : programme->rangeColours) {
            std::map<std::uint32_t, std::uint32_t> devices;
            m_file.ReadOfferedDevices(rc->deviceListOffset, m_kombination->Orientation(), &devices);
            if (devices.count(devicePosition)) {
                const auto [design, colour] = DesignAndColour(*rc);
                texts->addItem(colour.isEmpty() ? design : platform::sformat(u"%s | %s", design, colour));
            }
        }
}

void CDlgGeraet::UpdateDeviceInfo()
{
    auto *texts = control<QListWidget>(IDC_CHECK_TEXTS);
    auto *parts = control<CColorListCtrl>(IDC_DEVICE_PARTS);
    auto *total = control<QLabel>(IDC_TOTAL_PRICE);
    auto *lamp = control<CColorIndicator>(IDC_STATUS_LAMP);
    if (texts)
        texts->clear();
    if (parts)
        parts->DeleteAllItems();

    bool feasible = true;
    CSegment trial = TrialSegment(&feasible);
    // Only a trial checked as SegmentOk gets texts, parts and a total; any other state hides the
    // total, disables OK and apply, and turns the lamp red.
    const bool ok = trial.state == SegmentOk;
    if (ok) {
        // Fills the checker's parts, text lists and totalPrice, which are read right below.
        m_checker.GetDeviceTexts(trial, true);
        const int priceMode = m_app.exe.GetPriceMode();
        if (parts) {
            for (const CatalogArticle &part : m_checker.parts) {
                const int row = parts->InsertItem(parts->GetItemCount(), part.articleNumber);
                parts->SetItemText(row, 1, part.description);
                parts->SetItemText(row, 2, part.rangeColour);
                // Unit prices and the total appear only when the price mode is not 0.
                parts->SetItemText(row, 3, priceMode ? platform::formatFixed(part.listPrice, 2) : QString());
                parts->topLevelItem(row)->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        if (texts)
            for (const QStringList *list : {&m_checker.automaticOptionTexts, &m_checker.validOptionTexts,
                                            &m_checker.informationTexts, &m_checker.secondInformationTexts})
                texts->addItems(*list);
        if (total) {
            total->setText(platform::sformat(m_app.GetString(IDS_TOTAL_PRICE), m_checker.totalPrice));
            total->setVisible(priceMode != 0);
        }
    } else if (total) {
        total->hide();
    }
    for (int id : {IDC_DEVICE_OK, IDC_APPLY_SEGMENT})
        if (QWidget *button = control(id))
            button->setEnabled(ok);
    if (lamp)
        lamp->SetColors(0x000000, ok ? kLampGreen : kLampRed);
    // An infeasible selection also lists the range colours that offer the device.
    if (!feasible)
        ShowRangeColoursOf(SelectedPosition());
    if (parts)
        KeepListColumnWidths(parts, QList<std::int32_t>(m_app.settings.columnWidths1.begin(),
                                                        m_app.settings.columnWidths1.end()));
    update();
}

void CDlgGeraet::SelectSegmentDevice()
{
    // Segment 0 is never chosen; valid indices run from 1 to SegmentCount() - 1.
    if (m_index < 1 || m_index >= m_kombination->SegmentCount()) {
        Fault(__LINE__);
        return;
    }
    // Works on a copy, so the checks and messages below never change the combination itself.
    CSegment copy = m_kombination->Segment(m_index);
    // The tree is kept busy while its current item is set, so the selection handler does not
    // rebuild the lists halfway; they are rebuilt here in order.
    m_treeBusy = true;
    const auto found = m_treeMap.find(copy.deviceId);
    if (copy.deviceId != 0 && found != m_treeMap.end()) {
        m_tree->setCurrentItem(found->second);
        m_treeBusy = false;
        FillExtras();
        std::uint32_t remaining = copy.extras;
        if (auto *extras = control<QListWidget>(IDC_EXTRAS)) {
            m_extrasBusy = true;
            for (int i = 0; i < extras->count(); ++i) {
                const std::uint32_t bit = extras->item(i)->data(kExtraRole).toUInt();
                // Each listed extra takes its bits out of remaining. For example, segment extras
                // 0b101 with only 0b001 listed leave 0b100; those extras are then named in a
                // warning, and the stored options are not restored.
                if (remaining & bit) {
                    extras->item(i)->setCheckState(Qt::Checked);
                    remaining &= ~bit;
                }
            }
            m_extrasBusy = false;
        }
        HighlightExtras();
        if (remaining) {
            QStringList names;
            m_file.GetExtraTexts(copy.deviceId, remaining, &names);
            QString message = m_app.GetString(IDS_EXTRAS_NOT_SET);
            for (const QString &name : names)
                message += QStringLiteral("\n- ") + name;
            platform::showMessage(message, platform::PromptIcon::Warning);
            FillPropertyList1();
            FillPropertyList2();
            UpdateDeviceInfo();
            return;
        }
        // The copy is rechecked with the extras as they are now checked, so the rejected and
        // automatic options reported below match the list.
        copy.extras = CheckedExtras();
        CheckSegment(copy);
        QString message;
        QString text;
        if (!copy.rejectedOptions.empty()) {
            message = m_app.GetString(IDS_OPTIONS_NOT_SET);
            for (std::uint32_t option : copy.rejectedOptions)
                if (m_file.ReadOptionText(option, nullptr, &text))
                    message += QStringLiteral("\n- ") + text;
        }
        if (!copy.automaticOptions.empty()) {
            if (!message.isEmpty())
                message += QStringLiteral("\n\n");
            message += m_app.GetString(IDS_OPTIONS_SET_AGAIN);
            for (std::uint32_t option : copy.automaticOptions)
                if (m_file.ReadOptionText(option, nullptr, &text))
                    message += QStringLiteral("\n- ") + text;
        }
        if (!message.isEmpty())
            platform::showMessage(message, platform::PromptIcon::Information);
        FillPropertyList1();
        // The saved combo choices are restored only if they still lie inside the refilled lists,
        // list 1 before list 2 because list 2 is read from list 1.
        if (auto *combo = control<QComboBox>(IDC_PROPERTY1); combo && copy.group1Choice >= 0
                                                              && copy.group1Choice < combo->count())
            combo->setCurrentIndex(copy.group1Choice);
        FillPropertyList2();
        if (auto *combo = control<QComboBox>(IDC_PROPERTY2); combo && copy.group2Choice >= 0
                                                              && copy.group2Choice < combo->count())
            combo->setCurrentIndex(copy.group2Choice);
        UpdateDeviceInfo();
        return;
    }
    // With no device, or one that is not in the tree, the selection is cleared; a named device
    // also triggers a warning that this range does not offer it.
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
    m_treeBusy = false;
    if (copy.deviceId != 0) {
        QString name;
        m_file.GetDeviceText(copy.deviceId, &name);
        platform::showMessage(platform::sformat(m_app.GetString(IDS_DEVICE_NOT_IN_RANGE), name),
                              platform::PromptIcon::Warning);
    }
    FillExtras();
    FillPropertyList1();
    FillPropertyList2();
    UpdateDeviceInfo();
}

bool CDlgGeraet::ApplyToSegment()
{
    bool feasible = true;
    CSegment trial = TrialSegment(&feasible);
    if (trial.state != SegmentOk)
        return false;
    // A device of the other kind flips the combination: SetKind gets 2 for a combination and 1
    // otherwise, and a complete device is then edited at index 1.
    if (!m_kombination->IsDeviceIdOfKind(trial.deviceId)) {
        // A device of the other kind turns the combination over; that empties every segment.
        m_kombination->SetKind(m_kombination->IsCombination() ? 2 : 1);
        if (m_kombination->IsCompleteDevice())
            m_index = 1;
    }
    // Checked after a possible kind change, since the segment count may differ then.
    if (m_index < 1 || m_index >= m_kombination->SegmentCount()) {
        Fault(__LINE__);
        return false;
    }
    CSegment &segment = m_kombination->Segment(m_index);
    segment.deviceId = trial.deviceId;
    segment.extras = trial.extras;
    segment.options.clear();
    // Old options are dropped; valid and automatic options are stored as ids, and positions whose
    // id reads as 0 are skipped.
    for (const std::vector<std::uint32_t> *list : {&trial.validOptions, &trial.automaticOptions})
        for (std::uint32_t option : *list)
            if (const std::uint32_t id = OptionId(option))
                segment.options.push_back(id);
    m_kombination->Check();
    return true;
}

void CDlgGeraet::accept()
{
    // The dialog closes even when the trial is not ok and nothing was applied.
    ApplyToSegment();
    platform::TemplateDialog::accept();
}

void CDlgGeraet::OnSave()
{
    ApplyToSegment();
    // For a complete device, unless mode is 3, the user is asked whether to save it as a position;
    // if KeepChoice is false after a successful save, the combination is reset through SetKind
    // with its current kind.
    if (m_kombination->IsCompleteDevice() && m_app.exe.mode != 3) {
        CDlgVxSaveAsPosition question(m_app, this);
        if (question.exec() == 1) {
            if (!m_app.exe.SaveKombination(*m_kombination, question.Quantity(), false, nullptr, false, QString()))
                Fault(__LINE__);
            else if (!question.KeepChoice())
                m_kombination->SetKind(m_kombination->Kind());
        }
    } else if (m_kombination->IsCombination() && m_index >= 1 && m_index < m_kombination->SegmentCount()) {
        // In a combination, the index moves past the inserts the saved device covers, to the next
        // insert if that one is empty. For example, index 2 covering 2 of 5 inserts moves to 4
        // when segment 4 is empty; otherwise it stays at 2.
        const int covers = std::max<int>(1, int(m_kombination->Segment(m_index).covered));
        const int next = m_index + covers;
        if (next <= int(m_kombination->InsertCount()) && next < m_kombination->SegmentCount()
            && m_kombination->GetSegmentState(next) == SegmentEmpty)
            m_index = next;
    }
    m_kombination->Check();
    SelectSegmentDevice();
}

void CDlgGeraet::OnClear()
{
    // The question comes before the index is checked; any answer but Yes leaves everything as it
    // was.
    const QString question = platform::sformat(m_app.GetString(IDS_ASK_CLEAR_SEGMENT), m_index);
    if (platform::prompt().ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Question)
        != platform::AnswerYes)
        return;
    if (m_index < 1 || m_index >= m_kombination->SegmentCount()) {
        Fault(__LINE__);
        return;
    }
    // The combination is rechecked and the segment reselected, so the controls show the now empty
    // segment.
    m_kombination->Segment(m_index).Clear();
    m_kombination->Check();
    SelectSegmentDevice();
}

QRect CDlgGeraet::SegmentRect(int index) const
{
    if (!m_kombination)
        return {};
    const bool horizontal = m_kombination->Orientation() == CKombination::kHorizontal;
    // A complete device is one rectangle, twice a square's length along the orientation.
    if (m_kombination->IsCompleteDevice())
        return units().toPixels(3, 1, horizontal ? 24 : 12, horizontal ? 12 : 24);
    // Squares are 12 units with a step of 14, so horizontally insert 1 starts at x 3 and insert 2
    // at x 17.
    const int step = 14 * (index - 1);
    return units().toPixels(horizontal ? 3 + step : 3, horizontal ? 1 : 1 + step, 12, 12);
}

void CDlgGeraet::paintEvent(QPaintEvent *event)
{
    platform::TemplateDialog::paintEvent(event);
    if (!m_kombination || m_kombination->SegmentCount() < 2)
        return;
    QPainter painter(this);
    if (m_kombination->IsCompleteDevice()) {
        const QRect r = SegmentRect(1);
        painter.setPen(Qt::black);
        painter.setBrush(SegmentStateColour(m_kombination->Segment(1)));
        painter.drawRect(r);
        painter.setPen(kLabel);
        painter.drawText(r, Qt::AlignCenter, m_app.GetString(IDS_COMPLETE_DEVICE_SHORT));
        return;
    }
    // Only inserts 1 to InsertCount are drawn, capped by the segments that exist; empty ones are
    // circles, and the current one is outlined and numbered in kCurrent.
    const int last = std::min<int>(int(m_kombination->InsertCount()), m_kombination->SegmentCount() - 1);
    for (int i = 1; i <= last; ++i) {
        const CSegment &s = m_kombination->Segment(i);
        const QRect r = SegmentRect(i);
        const bool current = i == m_index;
        painter.setPen(current ? kCurrent : QColor(Qt::black));
        painter.setBrush(SegmentStateColour(s));
        if (s.state == SegmentEmpty)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
        painter.setPen(current ? kCurrent : kLabel);
        painter.drawText(r, Qt::AlignCenter, QString::number(i));
    }
}

void CDlgGeraet::mousePressEvent(QMouseEvent *event)
{
    platform::TemplateDialog::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !m_kombination)
        return;
    const QPoint point = event->position().toPoint();
    // Uses the same range as painting, so a click can hit only what is drawn.
    const int last = m_kombination->IsCompleteDevice()
                         ? 1
                         : std::min<int>(int(m_kombination->InsertCount()), m_kombination->SegmentCount() - 1);
    for (int i = 1; i <= last; ++i) {
        // The complete device answers in its first square only.
        const QRect r = m_kombination->IsCompleteDevice() ? SegmentRect(1).intersected(units().toPixels(3, 1, 12, 12))
                                                          : SegmentRect(i);
        if (!r.contains(point))
            continue;
        // A covered insert cannot be chosen; the user is told, and the index stays where it was.
        if (m_kombination->GetSegmentState(i) == SegmentCovered) {
            platform::showMessage(m_app.GetString(IDS_INSERT_COVERED), platform::PromptIcon::Information);
            return;
        }
        m_index = i;
        SelectSegmentDevice();
        return;
    }
}

}  // namespace varnex
