#pragma once
// "Geraet" (dialog 9008): the device of one segment of the combination the
// configurator page edits, chosen from the catalog's device tree with its
// extras and up to two property choices, the single parts with prices, the
// texts of the check and a status lamp.
//
// The caller sets the inputs (SetInputs) and runs exec(); the combination is
// edited in place by "OK", "Sichern" and "Leeren", and what they applied
// stays applied whatever button closes the dialog. Neither the combination
// nor the range-colour record is owned; both outlive the dialog.

#include "catalog-plugin/checkgeraet.h"
#include "catalog-plugin/productsfile.h"

#include "platform/gui/templatedialog.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CKombination;
class CSegment;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnex {

class CVarnexApp;

class CDlgGeraet : public platform::TemplateDialog
{
    Q_OBJECT
public:
    explicit CDlgGeraet(CVarnexApp &app, QWidget *parent = nullptr);
    ~CDlgGeraet() override;

    // `segment` is 1-based (1 for a complete device).
    void SetInputs(const CatalogRangeColour &rangeColour, CKombination &kombination, int segment);

    int CurrentSegment() const { return m_index; }
    QTreeWidget *Tree() const { return m_tree; }
    // Selects the device's tree item as a click would; false when the tree does not show it.
    bool ChooseDevice(std::uint32_t deviceId);
    // The mini-map square of insert i (kind 1), or the complete device's rectangle, in pixels.
    QRect SegmentRect(int index) const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void OnInitDialog();
    void OnModeChanged();
    void OnTreeSelection();
    void OnExtrasChanged();
    void OnSave();
    void OnClear();

    void FillDeviceTree(int mode);
    void SelectSegmentDevice();
    void FillExtras();
    void HighlightExtras();
    void FillPropertyList1();
    void FillPropertyList2();
    void UpdateDeviceInfo();
    // The device, extras and chosen options of the current choice, checked;
    // `feasible` false when a device is selected that this range-colour does not offer here.
    CSegment TrialSegment(bool *feasible);
    bool ApplyToSegment();
    void ShowRangeColoursOf(std::uint32_t devicePosition);

    std::uint32_t SelectedPosition() const;
    std::uint32_t CheckedExtras() const;
    std::uint32_t CurrentVariant() const;
    std::uint32_t OptionId(std::uint32_t optionPosition);
    // The programme's and the colour's texts; the colour empty for a programme in one colour only.
    std::pair<QString, QString> DesignAndColour(const CatalogRangeColour &rangeColour) const;
    void CheckSegment(CSegment &segment);
    void Fault(int line);

    CVarnexApp &m_app;
    CProductsFile &m_file;
    CCheckGeraet m_checker;
    const CatalogRangeColour *m_rangeColour = nullptr;
    CKombination *m_kombination = nullptr;
    int m_index = 1;

    QTreeWidget *m_tree = nullptr;
    std::map<std::uint32_t, QTreeWidgetItem *> m_treeMap;  // device id -> item
    std::map<std::uint32_t, std::uint32_t> m_feasible;     // device position -> variant list
    std::vector<CatalogVariant> m_extrasCombinations;
    std::vector<CatalogGroupOption> m_group1;
    std::vector<CatalogGroupOption> m_group2;
    int m_radio = -1;
    bool m_treeBusy = false;
    bool m_extrasBusy = false;
    bool m_initialised = false;
};

}  // namespace varnex
