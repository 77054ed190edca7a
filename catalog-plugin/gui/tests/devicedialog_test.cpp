// The device dialog offscreen on the demo catalog: the tree of one mode and
// its headings marked by whether they lead to a device offered here, choosing
// a device and applying it, devices the tree does not show or the
// range-colour does not offer, stored extras that vanished, "Sichern" moving
// on, "Leeren", the mini-map, and the configurator page opening it.
#include "catalog-plugin/gui/dlggeraet.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/treeicons.h"

#include "vxtestsupport.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/kombination.h"
#include "catalog-plugin/builder/catalogwriter.h"
#include "catalog-plugin/builder/descriptionreader.h"
#include "platform/gui/colorindicator.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/testing/layoutaudit.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vxres;
using varnex::CDlgGeraet;

namespace {

// COLORREF keeps red in the low byte and blue in the high byte, so this is red 204 with no green
// or blue; lamp() shows it whenever the dialog refuses the current choice.
constexpr COLORREF kRed = 0x0000CC;
// In the same byte order this is red 0, green 153, blue 51, which is why the mini-map test reads
// it back from the screen as QColor(0, 153, 51).
constexpr COLORREF kGreen = 0x339900;

// Each test gets its own plug-in on the demo catalog and a combination of kind 1 with three
// inserts, whose insert and frame both use range-colour 101. A test may set segments on the
// combination before calling open(), because the dialog only reads the combination then.
class DeviceDialog : public ::testing::Test
{
protected:
    DeviceDialog() : kombination(plugIn.app().catalog, &plugIn.app().exe)
    {
        kombination.SetKind(1);
        kombination.SetInsertCount(3);
        kombination.SetInsertRangeColour(101);
        kombination.SetFrameRangeColour(101);
    }

    // Sets the insert range-colour and runs Check() so the segment states match the new colour. It
    // then looks up the range-colour and hands it to the dialog with the combination and segment.
    // The id must exist in the products file. Assigning a new dialog destroys the previous one, so
    // open() can be called again in a loop.
    CDlgGeraet &open(std::uint32_t rangeColourId, int segment = 1)
    {
        kombination.SetInsertRangeColour(rangeColourId);
        kombination.Check();
        const CatalogRangeColour *rc = plugIn.app().catalog.ProductsFile().FindRangeColour(rangeColourId);
        EXPECT_NE(rc, nullptr);
        dialog = std::make_unique<CDlgGeraet>(plugIn.app());
        dialog->SetInputs(*rc, kombination, segment);
        dialog->show();
        return *dialog;
    }
    // Finds a dialog control by resource id, so it only works after open().
    template <typename T = QWidget>
    T *control(int id)
    {
        return dialog->control<T>(id);
    }
    // Copies the item texts in list order, so tests can compare the whole list or search it.
    QStringList checkTexts()
    {
        QStringList out;
        auto *list = control<QListWidget>(IDC_CHECK_TEXTS);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    QStringList extras()
    {
        QStringList out;
        auto *list = control<QListWidget>(IDC_EXTRAS);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The fill colour of the status lamp, compared with kRed or kGreen.
    COLORREF lamp() { return control<CColorIndicator>(IDC_STATUS_LAMP)->FillColor(); }
    // Both the OK and the apply-segment buttons must be enabled, so a test fails if only one of
    // them follows the choice.
    bool okEnabled() { return control(IDC_DEVICE_OK)->isEnabled() && control(IDC_APPLY_SEGMENT)->isEnabled(); }
    void click(int id) { control<QAbstractButton>(id)->click(); }

    vxtest::TestPlugIn plugIn;
    CKombination kombination;
    std::unique_ptr<CDlgGeraet> dialog;
};

TEST_F(DeviceDialog, AnEmptyInsertOpensOnTheInsertTreeUnderItsHeadings)
{
    CDlgGeraet &d = open(101);
    EXPECT_EQ(d.windowTitle(), "Geraet (Linea (flach, abgerundet) | reinweiß)");
    EXPECT_TRUE(control<QAbstractButton>(IDC_MODE_PLATE)->isChecked());
    QTreeWidget *tree = d.Tree();
    ASSERT_GE(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Schalter und Taster");
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Ausschalter");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Steckdosen");
    // The surface-mounted switch is a device and must not appear among the headings.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_NE(tree->topLevelItem(i)->text(0), "Aus-/Wechselschalter Aufputz IP44");
    // An empty insert opens with no device chosen, so OK stays disabled and the lamp is red.
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_FALSE(okEnabled());
    EXPECT_EQ(lamp(), kRed);
    EXPECT_EQ(plugIn.prompt.texts, QStringList());
}

// Icons have no equality operator, so this compares their 16×16 pixmaps in the Normal and Selected
// modes; icons that match in both modes count as the same.
bool sameIcon(const QIcon &a, const QIcon &b)
{
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected})
        if (a.pixmap(16, 16, mode).toImage() != b.pixmap(16, 16, mode).toImage())
            return false;
    return true;
}

// Whether a device offered here lies below the item; the item must look it.
bool checkHeadings(QTreeWidgetItem *item, int *usable, int *other)
{
    // A leaf counts as an offered device only if it carries the Device icon; a leaf with any other
    // icon adds nothing to its heading.
    if (item->childCount() == 0)
        return sameIcon(item->icon(0), varnex::treeIcon(varnex::TreeIcon::Device));
    bool below = false;
    for (int i = 0; i < item->childCount(); ++i)
        below = checkHeadings(item->child(i), usable, other) || below;
    const varnex::TreeIcon expected = below ? varnex::TreeIcon::Group : varnex::TreeIcon::GroupNotHere;
    EXPECT_TRUE(sameIcon(item->icon(0), varnex::treeIcon(expected))) << item->text(0).toStdString();
    // Every heading is counted once, as usable if something below it is offered and as other if
    // not.
    ++*(below ? usable : other);
    return below;
}

TEST(DeviceDialogTree, HeadingsShowWhetherTheyLeadToADeviceOfferedHere)
{
    // The demo catalog with Linea reinweiss lacking the blank cover, the only device under its heading.
    catalogbuilder::CatalogDescription description;
    QString error;
    ASSERT_TRUE(catalogbuilder::readDescription(testing_support::sourcePath(QStringLiteral("data/catalog/demo.json")),
                                                &description, &error))
        << error.toStdString();
    // Removes device 1090 from range-colour 101 only, which leaves the Abdeckungen heading with
    // nothing offered there.
    for (auto &programme : description.programmes)
        for (auto &rc : programme.rangeColours)
            if (rc.id == 101)
                std::erase_if(rc.devices, [](const catalogbuilder::DeviceOffer &d) { return d.deviceId == 1090; });
    // The rewritten catalog lives in a temporary directory that is deleted when the test ends.
    QTemporaryDir catalog;
    ASSERT_TRUE(catalogbuilder::writeCatalog(description, catalog.path(), &error)) << error.toStdString();

    vxtest::TestPlugIn plugIn(catalog.path());
    CKombination kombination(plugIn.app().catalog, &plugIn.app().exe);
    kombination.SetKind(1);
    kombination.SetInsertCount(2);
    kombination.SetInsertRangeColour(101);
    kombination.Check();
    CDlgGeraet dialog(plugIn.app());
    dialog.SetInputs(*plugIn.app().catalog.ProductsFile().FindRangeColour(101), kombination, 1);
    dialog.show();
    QTreeWidget *tree = dialog.Tree();
    int usable = 0, other = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        checkHeadings(tree->topLevelItem(i), &usable, &other);
    // With 1090 gone, four headings lead to offered devices and exactly one, Abdeckungen, leads to
    // none.
    EXPECT_EQ(usable, 4);
    EXPECT_EQ(other, 1);
    const QList<QTreeWidgetItem *> covers = tree->findItems(QStringLiteral("Abdeckungen"), Qt::MatchExactly);
    ASSERT_EQ(covers.size(), 1);
    EXPECT_TRUE(sameIcon(covers[0]->icon(0), varnex::treeIcon(varnex::TreeIcon::GroupNotHere)));
}

TEST_F(DeviceDialog, ChoosingADeviceShowsItsPartsAndOkAppliesIt)
{
    open(101);
    ASSERT_TRUE(dialog->ChooseDevice(1001));
    EXPECT_EQ(extras(), (QStringList{"beleuchtet (Glimmlampe)", "mit Kontrollfenster"}));
    EXPECT_TRUE(okEnabled());
    EXPECT_EQ(lamp(), kGreen);
    auto *parts = control<CColorListCtrl>(IDC_DEVICE_PARTS);
    ASSERT_EQ(parts->GetItemCount(), 2);
    EXPECT_EQ(parts->GetItemText(0, 0), "LX 1001");
    EXPECT_EQ(parts->headerItem()->text(3), "E-Preis");
    EXPECT_TRUE(control<QLabel>(IDC_TOTAL_PRICE)->text().startsWith("Gesamtpreis: "));
    EXPECT_TRUE(checkTexts().contains("Einbautiefe 32 mm, passend für Standard-Gerätedosen"));

    // Checking the window extra takes the control-switch insert.
    control<QListWidget>(IDC_EXTRAS)->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(parts->GetItemText(0, 0), "LX 1002");
    click(IDC_DEVICE_OK);
    EXPECT_EQ(dialog->result(), 1);
    // OK writes the device and its extras into segment 1 and marks the segment as ok.
    EXPECT_EQ(kombination.Segment(1).deviceId, 1001u);
    EXPECT_EQ(kombination.Segment(1).extras, 2u);
    EXPECT_EQ(kombination.GetSegmentState(1), SegmentOk);
}

TEST_F(DeviceDialog, AMouseClickOnADeviceChoosesIt)
{
    // A press makes the item current before it selects it; the choice must
    // follow the click all the same.
    CDlgGeraet &d = open(101);
    QTreeWidget *tree = d.Tree();
    QTreeWidgetItem *device = tree->topLevelItem(0)->child(0);
    const QPoint at = tree->visualItemRect(device).center();
    // The press reports LeftButton as both the button and the held buttons; the release reports no
    // held buttons. Positions are in viewport coordinates because item rects are.
    QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &release);
    ASSERT_EQ(tree->currentItem(), device);
    EXPECT_TRUE(okEnabled());
    EXPECT_EQ(lamp(), kGreen);
    EXPECT_EQ(control<CColorListCtrl>(IDC_DEVICE_PARTS)->GetItemText(0, 0), "LX 1001");
}

TEST_F(DeviceDialog, ADeviceTheTreeDoesNotShowOpensWithNoChoiceAndARedLamp)
{
    // A complete device cannot appear in the insert tree, so opening the dialog shows exactly one
    // prompt and chooses nothing.
    kombination.Segment(1).deviceId = 50001;  // a complete device in a combination
    CDlgGeraet &d = open(101);
    EXPECT_EQ(plugIn.prompt.texts.size(), 1);
    EXPECT_TRUE(plugIn.prompt.texts.value(0).startsWith("Das Geraet '"));
    EXPECT_TRUE(plugIn.prompt.texts.value(0).endsWith("' ist in diesem Schalterprogramm/Farbe nicht vorhanden!"));
    EXPECT_EQ(d.Tree()->currentItem(), nullptr);
    EXPECT_FALSE(okEnabled());
    EXPECT_EQ(lamp(), kRed);
}

TEST_F(DeviceDialog, ADeviceNotOfferedHereListsWhereItIsPossible)
{
    // Quadra (201) does not offer this device. The tree still selects its entry, but the lamp
    // stays red and the check texts list the range-colours where it is offered instead.
    kombination.Segment(1).deviceId = 1060;  // Quadra has no switch-socket combination
    open(201);
    EXPECT_EQ(plugIn.prompt.texts, QStringList());
    ASSERT_NE(dialog->Tree()->currentItem(), nullptr);
    EXPECT_EQ(dialog->Tree()->currentItem()->text(0), "Schalter-Steckdosen-Kombination");
    EXPECT_TRUE(extras().isEmpty());
    EXPECT_FALSE(okEnabled());
    EXPECT_EQ(lamp(), kRed);
    const QStringList texts = checkTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), "Nur moeglich in:");
    EXPECT_TRUE(texts.contains("Linea (flach, abgerundet) | reinweiß")) << texts.join('|').toStdString();
    // No Quadra range-colour may appear among the places where the device is possible.
    for (const QString &t : texts)
        EXPECT_FALSE(t.startsWith("Quadra")) << t.toStdString();
}

TEST_F(DeviceDialog, StoredExtrasTheDeviceNoLongerOffersAreNamed)
{
    kombination.Segment(1).deviceId = 1001;
    // The stored glow-lamp extra does not exist in Classic (301). The dialog names it in a prompt
    // but keeps the device, so OK stays enabled.
    kombination.Segment(1).extras = 1;  // Classic has the off switch without glow lamp only
    open(301);
    EXPECT_EQ(plugIn.prompt.texts,
              QStringList{"Folgende Extras konnten nicht gesetzt werden:\n- beleuchtet (Glimmlampe)"});
    EXPECT_EQ(dialog->Tree()->currentItem()->text(0), "Ausschalter");
    EXPECT_TRUE(okEnabled());
}

TEST_F(DeviceDialog, SaveMovesToTheNextFreeInsertAndClearAsksFirst)
{
    open(101);
    // Saving stores the device and moves to the next free insert, with no tree item selected
    // there.
    dialog->ChooseDevice(1020);
    click(IDC_APPLY_SEGMENT);
    EXPECT_EQ(kombination.Segment(1).deviceId, 1020u);
    EXPECT_EQ(dialog->CurrentSegment(), 2);
    EXPECT_EQ(dialog->Tree()->currentItem(), nullptr);
    // This device spans inserts 2 and 3, so after saving, insert 3 is covered and the current
    // segment stays at 2.
    dialog->ChooseDevice(1022);  // covers inserts 2 and 3
    click(IDC_APPLY_SEGMENT);
    EXPECT_EQ(dialog->CurrentSegment(), 2);  // the next one is covered
    EXPECT_EQ(kombination.GetSegmentState(3), SegmentCovered);

    // The scripted No answers the confirmation prompt, so segment 2 keeps its device; the next
    // click gets Yes and frees insert 3 as well.
    plugIn.prompt.script({platform::AnswerNo});
    click(IDC_CLEAR_SEGMENT);
    EXPECT_EQ(plugIn.prompt.texts.back(), "Aktuelles Segment 2 wirklich leeren ?");
    EXPECT_EQ(kombination.Segment(2).deviceId, 1022u);
    plugIn.prompt.script({platform::AnswerYes});
    click(IDC_CLEAR_SEGMENT);
    EXPECT_EQ(kombination.Segment(2).deviceId, 0u);
    EXPECT_EQ(kombination.GetSegmentState(3), SegmentEmpty);
}

TEST_F(DeviceDialog, TheMiniMapSelectsInsertsButRefusesCoveredOnes)
{
    kombination.Segment(1).deviceId = 1022;
    open(101);
    // Sends the press to the dialog itself, at the centre of the segment's rect in dialog
    // coordinates.
    auto press = [this](int segment) {
        const QPoint p = dialog->SegmentRect(segment).center();
        QMouseEvent e(QEvent::MouseButtonPress, p, dialog->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &e);
    };
    // Insert 2 is covered by the device in insert 1, so the press only prompts and the current
    // segment stays at 1.
    press(2);
    EXPECT_EQ(plugIn.prompt.texts,
              QStringList{"Dieser Einsatz ist belegt. Bearbeiten Sie den zugehoerigen Haupteinsatz !"});
    EXPECT_EQ(dialog->CurrentSegment(), 1);
    press(3);
    EXPECT_EQ(dialog->CurrentSegment(), 3);
    const QImage image = dialog->grab().toImage();
    // Samples 3 pixels inside the corner of insert 1 so the fill is read rather than the border,
    // and expects the green of an ok segment.
    EXPECT_EQ(image.pixelColor(dialog->SegmentRect(1).topLeft() + QPoint(3, 3)), QColor(0, 153, 51));
}

TEST_F(DeviceDialog, Screenshot)
{
    kombination.Segment(1).deviceId = 1001;
    open(101);
    // Lets the pending layout settle before the audit measures the widgets.
    QApplication::processEvents();
    EXPECT_EQ(testing_support::layoutProblems(dialog.get()), QStringList());
    // A screenshot is saved only when the environment variable names a folder.
    const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/devicedialog.png")));
    }
}

// Both trees of every programme and colour show each name whole at the
// dialog's size, under their headings.
TEST_F(DeviceDialog, EveryNameOfTheTreeShowsWhole)
{
    int trees = 0;
    for (const CatalogProgramme *programme : plugIn.app().catalog.ProductsFile().Programmes())
        for (const CatalogRangeColour *rc : programme->rangeColours) {
            open(rc->id);
            for (int mode : {IDC_MODE_PLATE, IDC_MODE_COMPLETE}) {
                // Modes the range-colour does not offer are disabled and skipped.
                if (!control(mode)->isEnabled())
                    continue;
                click(mode);
                QApplication::processEvents();
                ASSERT_GT(dialog->Tree()->topLevelItemCount(), 0) << rc->id << " " << mode;
                EXPECT_EQ(testing_support::layoutProblems(dialog.get()), QStringList()) << rc->id << " " << mode;
                const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
                if (!folder.isEmpty() && mode == IDC_MODE_COMPLETE && rc->id == 101) {
                    EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/devicedialog-complete.png")));
                }
                ++trees;
            }
        }
    // At least two trees must have been checked, or the loop proved little.
    EXPECT_GE(trees, 2);
}

// More parts than the list shows: its scroll bar takes room from the
// columns, which still fit side by side.
TEST_F(DeviceDialog, ThePartsListNeverScrollsSideways)
{
    open(101);
    auto *parts = control<CColorListCtrl>(IDC_DEVICE_PARTS);
    // Shrinks the list to its header plus two rows, so the three parts below cannot fit without
    // scrolling.
    parts->resize(parts->width(), parts->header()->height() + parts->fontMetrics().height() * 2);
    ASSERT_TRUE(dialog->ChooseDevice(1001));
    // The first extra adds a third part to the list.
    control<QListWidget>(IDC_EXTRAS)->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(parts->GetItemCount(), 3);
    // The list lays its rows out late and then shows its scroll bar: two rounds.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(parts->verticalScrollBar()->isVisible());
    EXPECT_EQ(parts->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(testing_support::layoutProblems(dialog.get()), QStringList());
}

TEST_F(DeviceDialog, ACompleteDeviceTurnsTheCombinationOver)
{
    // The dialog opens on segment 2, yet a complete device ends up in segment 1 and marks the
    // whole combination as a complete device.
    open(101, 2);
    click(IDC_MODE_COMPLETE);
    ASSERT_TRUE(dialog->ChooseDevice(50001));
    click(IDC_DEVICE_OK);
    EXPECT_TRUE(kombination.IsCompleteDevice());
    EXPECT_EQ(kombination.Segment(1).deviceId, 50001u);
    EXPECT_EQ(kombination.GetSegmentState(1), SegmentOk);
}

}  // namespace
