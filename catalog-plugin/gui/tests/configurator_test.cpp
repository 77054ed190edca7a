// The configurator page offscreen on the demo catalog: a new combination
// from the installation's defaults, saving through the fake host (priced,
// delivered by the callback's mode), "Speichen + Neu", replace mode, the
// quantity rules, a complete device turned into a combination, clicks on
// covered and free inserts, editing stored positions, and typical rooms
// configured in every programme that offers their devices.
#include "catalog-plugin/gui/dlgsubkombination.h"
#include "platform/gui/testing/fieldfocus.h"
#include "platform/gui/testing/layoutaudit.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/resourceids.h"

#include "vxtestsupport.h"

#include "catalog-plugin/catalog.h"
#include "platform/stringformat.h"
#include "platform/testing/qtprinters.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vxres;
using varnex::CDlgSubKombination;
using varnex::CDlgVxMain;

namespace {

// One host delivery, unpacked into the command and first argument plus the container's ids, body,
// units and private data.
struct Saved
{
    HostCommand command;
    std::intptr_t a;
    PositionIds ids;
    PositionBody body;
    QList<PositionUnit> units;
    QByteArray privateData;
};

Saved read(const catalogtest::FakeHost::Delivery &d)
{
    // The delivery's second argument b is not copied here; tests read it from the delivery itself.
    Saved s{d.command, d.a, {}, {}, {}, {}};
    CMemStream container;
    container.SetContent(d.container.constData(), std::uint32_t(d.container.size()));
    CMemStream privateData;
    // The units are requested as well, so tests can check parts and prices.
    EXPECT_EQ(ReadPositionContainer(container, &s.ids, &s.body, &privateData, &s.units), 1);
    // The private data is copied out of the stream, so Saved outlives the local stream.
    s.privateData = QByteArray(reinterpret_cast<const char *>(privateData.GetData()), qsizetype(privateData.GetLength()));
    return s;
}

class Configurator : public ::testing::Test
{
protected:
    // Mode 1 is the plain add: the saved delivery is AddPosition with a equal to 0. Tests that
    // need mode 2 (insert at exe.index, a equal to 1) or mode 3 (replace at exe.index) set it
    // themselves.
    Configurator() { plugIn.app().exe.mode = 1; }

    // Opens the main dialog as a callback does, without its modal loop.
    void open()
    {
        // show() without exec(): the dialog is visible and clickable, and no modal loop blocks the
        // test. Closing still sets result(), which the tests check.
        dialog = std::make_unique<CDlgVxMain>(plugIn.app());
        dialog->show();
    }
    // open() must run first, because dialog is null until then.
    CDlgSubKombination &page() { return dialog->Configurator(); }
    template <typename T = QWidget>
    T *control(int id)
    {
        return page().control<T>(id);
    }
    void click(int id) { control<QAbstractButton>(id)->click(); }
    // A programmatic setCurrentIndex does not emit activated, so choose emits it to reach the
    // handlers a user's choice would reach.
    void choose(int comboId, int index)
    {
        auto *combo = control<QComboBox>(comboId);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Writes the devices straight into segments 1 onward, then refreshes the page. Segments past
    // the list keep their device, and the insert count does not change, so place({1001, 0}) is
    // needed to empty insert 2 explicitly.
    void place(std::vector<std::uint32_t> devices)
    {
        for (std::size_t i = 0; i < devices.size(); ++i)
            page().Kombination().Segment(int(i) + 1).deviceId = devices[i];
        page().Refresh();
    }
    void clickAt(const QPoint &point)
    {
        // A left press at a page-local point; the global position is derived from it so the two
        // agree.
        QMouseEvent press(QEvent::MouseButtonPress, point, page().mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&page(), &press);
    }
    // The texts of IDC_TEXT_LIST in order; failure messages print them joined with '|'.
    QStringList listTexts()
    {
        QStringList out;
        auto *list = control<QListWidget>(IDC_TEXT_LIST);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    vxtest::TestPlugIn plugIn;
    std::unique_ptr<CDlgVxMain> dialog;
};

TEST_F(Configurator, ANewCombinationStartsFromTheDefaults)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), "Varnex");
    EXPECT_EQ(control<QComboBox>(IDC_PROGRAMME)->currentText(), "Linea (flach, abgerundet)");
    EXPECT_EQ(control<QComboBox>(IDC_COLOUR)->currentText(), "reinweiß");
    EXPECT_EQ(control<QComboBox>(IDC_GANGS)->currentText(), "2-fach");
    EXPECT_EQ(control<QComboBox>(IDC_ORIENTATION)->currentText(), "senkrecht");
    EXPECT_EQ(control<QLineEdit>(IDC_QUANTITY)->text(), "1");
    // Mode 1 shows both save buttons, and the manual number stays disabled until its check box is
    // ticked.
    EXPECT_TRUE(control(IDC_SAVE_AND_NEW)->isVisible());
    EXPECT_EQ(control<QAbstractButton>(IDC_SAVE)->text(), "Speichern");
    EXPECT_FALSE(control(IDC_MANUAL_NUMBER)->isEnabled());
    EXPECT_TRUE(page().Kombination().IsCombination());
    EXPECT_EQ(page().Kombination().InsertCount(), 2u);
    EXPECT_FALSE(control(IDC_FRAME_PICTURE)->isHidden());
    EXPECT_FALSE(control(IDC_HINT_PICTURE)->isHidden());
    // Opening shows no prompt.
    EXPECT_EQ(plugIn.prompt.texts, QStringList());
}

TEST_F(Configurator, SaveDeliversThePricedCombinationAndKeepsItsChoicesAsDefaults)
{
    open();
    // The second programme, three gangs (index 2), then three devices.
    choose(IDC_PROGRAMME, 1);
    choose(IDC_GANGS, 2);
    place({1001, 1030, 1003});
    EXPECT_EQ(control<QLineEdit>(IDC_UNIT_PRICE)->text().isEmpty(), false);
    control<QLineEdit>(IDC_QUANTITY)->setText(QStringLiteral("2"));
    click(IDC_SAVE);
    // Saving closes the dialog with result 1 and hands over a single AddPosition delivery.
    EXPECT_EQ(dialog->result(), 1);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    const Saved s = read(plugIn.host.deliveries[0]);
    EXPECT_EQ(s.command, HostCommand::AddPosition);
    EXPECT_EQ(s.a, 0);
    // A new combination is delivered as plug-in position id 1.
    EXPECT_EQ(s.ids.PlugInPositionID, 1u);
    EXPECT_EQ(s.body.State, std::uint32_t(POSSTATE_COMPLETE));
    EXPECT_EQ(s.body.Quantity, 2.0);
    // The stored price is the sum of the parts' list prices.
    double sum = 0;
    // Each part counts with its quantity; the test allows 1e-9 for rounding in the floating sum.
    for (const PositionUnit &u : s.units)
        sum += u.ListPrice * u.Quantity;
    EXPECT_GT(s.body.Price, 0.0);
    EXPECT_NEAR(s.body.Price, sum, 1e-9);
    // The third text of the first text block names the programme.
    EXPECT_EQ(s.body.Texts[0].Texts[2], "Quadra");
    // After saving, the app's working defaults hold the dialog's choices: range-colour 201 of the
    // second programme and three inserts.
    const varnex::WorkingDefaults &d = plugIn.app().defaults;
    EXPECT_EQ(d.insertRangeColour, 201u);
    EXPECT_EQ(d.insertCount, 3u);
}

TEST_F(Configurator, ATwoGangCombinationInEachProgrammeIsSavedCompleteAndPriced)
{
    open();
    auto *programmes = control<QComboBox>(IDC_PROGRAMME);
    ASSERT_EQ(programmes->count(), 2);
    // Save + Neu keeps the dialog open, so both programmes are saved from one opening, one
    // delivery per round.
    for (int p = 0; p < programmes->count(); ++p) {
        choose(IDC_PROGRAMME, p);
        choose(IDC_GANGS, 1);
        place({1001, 1030});
        click(IDC_SAVE_AND_NEW);
    }
    ASSERT_EQ(plugIn.host.deliveries.size(), 2u);
    const char *names[] = {"Linea", "Quadra"};
    for (int p = 0; p < 2; ++p) {
        const Saved s = read(plugIn.host.deliveries[std::size_t(p)]);
        EXPECT_EQ(s.body.State, std::uint32_t(POSSTATE_COMPLETE)) << p;
        EXPECT_GT(s.body.Price, 0.0) << p;
        // The first text is built from the kind, the gang count and the orientation.
        EXPECT_EQ(s.body.Texts[0].Texts[0], "Kombination 2-fach senkrecht") << p;
        EXPECT_EQ(s.body.Texts[0].Texts[2], names[p]) << p;
    }
}

TEST_F(Configurator, SaveAndNewKeepsTheChoicesAndEmptiesTheSegments)
{
    // The number the host offers next; after Save + Neu the manual number field shows it.
    plugIn.host.suggestedNumber = QStringLiteral("20");
    // Mode 2 inserts before exe.index, so the delivery has a equal to 1 and b equal to 3.
    plugIn.app().exe.mode = 2;
    plugIn.app().exe.index = 3;
    open();
    choose(IDC_GANGS, 2);
    // Orientation index 1 is horizontal, as the kHorizontal check below confirms.
    choose(IDC_ORIENTATION, 1);
    place({1001, 1001, 1030});
    control<QLineEdit>(IDC_QUANTITY)->setText(QStringLiteral("4"));
    // The manual number field can only be filled once its check box enables it.
    control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK)->click();
    control<QLineEdit>(IDC_MANUAL_NUMBER)->setText(QStringLiteral("10"));
    click(IDC_SAVE_AND_NEW);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    const Saved s = read(plugIn.host.deliveries[0]);
    EXPECT_EQ(s.a, 1);  // insert before the index
    EXPECT_EQ(plugIn.host.deliveries[0].b, 3);
    EXPECT_EQ(s.body.ManualNumber, "10");
    EXPECT_TRUE(dialog->isVisible());
    // After Save + Neu the gangs and orientation stay, the segments are emptied, the quantity goes
    // back to "1", and the manual number becomes the host's suggestion "20".
    EXPECT_EQ(control<QComboBox>(IDC_GANGS)->currentIndex(), 2);
    EXPECT_EQ(page().Kombination().Orientation(), CKombination::kHorizontal);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(page().Kombination().Segment(i).deviceId, 0u) << i;
    EXPECT_EQ(control<QLineEdit>(IDC_QUANTITY)->text(), "1");
    EXPECT_EQ(control<QLineEdit>(IDC_MANUAL_NUMBER)->text(), "20");
    // The working defaults stay.
    EXPECT_EQ(plugIn.app().defaults.insertCount, 2u);
}

// The frame segment of a saved combination.
CSegment savedFrame(CCatalog &catalog, const Saved &s)
{
    // Reads the private data back without an executing app; segment 0 holds the frame.
    CKombination k(catalog, nullptr);
    CMemStream data;
    data.SetContent(s.privateData.constData(), std::uint32_t(s.privateData.size()));
    EXPECT_EQ(k.ReadData(data), 1);
    return k.Segment(0);
}

TEST_F(Configurator, SaveAndNewSavesTheLabelFieldTheBoxShowsInTheOrderSaved)
{
    // Mode 1 adds each position at index 0 (step 0). Mode 2 inserts at 3 and then at 4, after the
    // position just saved.
    const struct { int mode; std::intptr_t firstIndex; std::intptr_t step; } cases[] = {{1, 0, 0}, {2, 3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        plugIn.host.deliveries.clear();
        plugIn.app().exe.mode = c.mode;
        plugIn.app().exe.index = int(c.firstIndex);
        open();
        // The label field is ticked once and must stay ticked after each Save + Neu.
        control<QCheckBox>(IDC_LABEL_FIELD)->click();
        const std::vector<std::uint32_t> rooms[] = {{1001, 1030}, {1003, 1020}};
        for (const auto &devices : rooms) {
            place(devices);
            click(IDC_SAVE_AND_NEW);
            EXPECT_TRUE(control<QCheckBox>(IDC_LABEL_FIELD)->isChecked());
        }
        ASSERT_EQ(plugIn.host.deliveries.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Saved s = read(plugIn.host.deliveries[i]);
            EXPECT_EQ(plugIn.host.deliveries[i].b, c.firstIndex + std::intptr_t(i) * c.step) << i;
            EXPECT_EQ(savedFrame(plugIn.app().catalog, s).extras, 1u) << i;
            // Unit 0 is the frame. QList::value returns an empty unit when the list is short, so a
            // missing unit shows up as a mismatch instead of a crash.
            EXPECT_EQ(s.units.value(0).RefNr, "LN 1822 WS") << i;  // the frame with label field
            // The second room starts with device 1003, which gives a different first insert
            // reference.
            EXPECT_EQ(s.units.value(1).RefNr, i == 0 ? "LX 1001" : "LX 1052") << i;
        }
    }
}

TEST_F(Configurator, TheLabelFieldSurvivesTheDeviceDialogTurningTheCombinationOver)
{
    // Stands in for the device dialog. Each call flips the kind between 1 and 2 and places a
    // device that fits the new kind, so the first call yields complete device 50001 and the second
    // yields a combination with insert 1001.
    plugIn.app().pageDialogs.device = [](QWidget *, CKombination &k, int, const CatalogRangeColour &) {
        // A complete device chosen and an insert chosen again: each turn empties the segments.
        k.SetKind(k.IsCombination() ? 2 : 1);
        k.Segment(1).deviceId = k.IsCombination() ? 1001 : 50001;
        k.Check();
        return true;
    };
    open();
    control<QCheckBox>(IDC_LABEL_FIELD)->click();
    page().OpenDeviceDialog(1);
    EXPECT_TRUE(page().Kombination().IsCompleteDevice());
    page().OpenDeviceDialog(1);
    ASSERT_TRUE(page().Kombination().IsCombination());
    // Turning the combination into a complete device and back does not clear the label field.
    EXPECT_TRUE(control<QCheckBox>(IDC_LABEL_FIELD)->isChecked());
    click(IDC_SAVE);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    EXPECT_EQ(savedFrame(plugIn.app().catalog, read(plugIn.host.deliveries[0])).extras, 1u);
}

TEST_F(Configurator, ReplaceModeHasOneButtonReadingErsetzen)
{
    // Mode 3 replaces the position at exe.index 7, and the delivery carries that index as a.
    plugIn.app().exe.mode = 3;
    plugIn.app().exe.index = 7;
    open();
    EXPECT_FALSE(control(IDC_SAVE_AND_NEW)->isVisible());
    EXPECT_EQ(control<QAbstractButton>(IDC_SAVE)->text(), "Ersetzen");
    place({1001, 1030});
    click(IDC_SAVE);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    EXPECT_EQ(plugIn.host.deliveries[0].command, HostCommand::ReplacePosition);
    EXPECT_EQ(plugIn.host.deliveries[0].a, 7);
}

TEST_F(Configurator, EnterSavesNothingAndEscapeCancels)
{
    open();
    place({1001, 1030});
    control(IDC_QUANTITY)->setFocus();
    // Return in the quantity edit must not set off the save button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(control(IDC_QUANTITY), &enter);
    EXPECT_TRUE(plugIn.host.deliveries.empty());
    EXPECT_TRUE(dialog->isVisible());
    // Escape closes the dialog with IDCANCEL and delivers nothing.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(control(IDC_QUANTITY), &escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), IDCANCEL);
    EXPECT_TRUE(plugIn.host.deliveries.empty());
}

TEST_F(Configurator, QuantityRules)
{
    open();
    auto *quantity = control<QLineEdit>(IDC_QUANTITY);
    auto *save = control<QAbstractButton>(IDC_SAVE);
    // A whole number up to 99999 is asked for, not a point in place of the
    // comma; after every refusal the field has the focus, its text selected.
    for (const QString typed : {"1,5", "2,5", "abc", "1.5", " ", "9223372036854775807", "100000", "1e3", "inf",
                                "0x10"}) {
        // Each text fails either the exact-integer parse or the limit. 100000 is one above
        // kMaxQuantity, and int64's maximum is far above it.
        quantity->setText(typed);
        testing_support::clickWithFocus(*save);
        // The message quotes the text trimmed, so " " appears as ''.
        EXPECT_EQ(plugIn.prompt.texts.value(0), QStringLiteral("Keine gueltige ganze Zahl: '%1'\n"
                                                               "Bitte die Menge als ganze Zahl ohne Komma und Punkt "
                                                               "eingeben!")
                                                    .arg(typed.trimmed()));
        // The selection covers the whole text as typed, blanks included.
        EXPECT_EQ(quantity->selectedText(), typed);
        EXPECT_TRUE(testing_support::heldForRetyping(*quantity)) << typed.toStdString();
        plugIn.prompt.texts.clear();
    }
    EXPECT_TRUE(plugIn.host.deliveries.empty());
    EXPECT_TRUE(dialog->isVisible());
    // "-1" parses as a whole number, so it reaches the negative check.
    quantity->setText(QStringLiteral("-1"));
    testing_support::clickWithFocus(*save);
    EXPECT_EQ(plugIn.prompt.texts, QStringList{"Menge kleiner '0' nicht moeglich!"});
    EXPECT_TRUE(testing_support::heldForRetyping(*quantity));
    quantity->setText(QStringLiteral("0"));
    // A scripted No to the zero question refuses the save just as an invalid text does.
    plugIn.prompt.script({platform::AnswerNo});
    testing_support::clickWithFocus(*save);
    EXPECT_EQ(plugIn.prompt.texts.back(), "Wirklich mit Menge '0' speichern ?");
    EXPECT_TRUE(testing_support::heldForRetyping(*quantity));
    EXPECT_TRUE(plugIn.host.deliveries.empty());
    // With Yes scripted, quantity 0 is saved.
    plugIn.prompt.script({platform::AnswerYes});
    click(IDC_SAVE);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    EXPECT_EQ(read(plugIn.host.deliveries[0]).body.Quantity, 0.0);
}

TEST_F(Configurator, UnitPriceShowsFehlerOnAnErrorAndNothingWithoutPrices)
{
    open();
    place({1001, 1030});
    // The combination's price at factor 1, halved, must match what the field shows with the host
    // at 0.5. The lambda restores the factor to 0.5, and the field shows two decimals.
    EXPECT_EQ(control<QLineEdit>(IDC_UNIT_PRICE)->text(), platform::formatFixed(0.5 * [&] {
        double price = 0;
        QList<PositionText> texts;
        QList<PositionUnit> parts;
        plugIn.host.factor = 1;
        page().Kombination().BuildTexts(1, price, texts, parts);
        plugIn.host.factor = 0.5;
        return price;
    }(), 2));
    // Device 4711 does not exist, so the price field shows "Fehler".
    place({1001, 4711});  // no such device
    EXPECT_EQ(control<QLineEdit>(IDC_UNIT_PRICE)->text(), "Fehler");
    // With priceMode 0 the field stays empty even for a valid combination.
    plugIn.host.priceMode = 0;
    place({1001, 1030});
    EXPECT_EQ(control<QLineEdit>(IDC_UNIT_PRICE)->text(), "");
}

TEST_F(Configurator, ThreeGangsTurnACompleteDeviceIntoAnEmptyCombination)
{
    open();
    // Kind 2 with one gang holds complete device 50001; the frame combo is hidden for it.
    page().Kombination().SetKind(2);
    choose(IDC_GANGS, 0);
    place({50001});
    EXPECT_TRUE(page().Kombination().IsCompleteDevice());
    EXPECT_TRUE(control(IDC_FRAME)->isHidden());
    EXPECT_EQ(listTexts().front().startsWith("Komplettgeraet"), true) << listTexts().join('|').toStdString();
    // Three gangs turn it into a combination with three empty inserts, and the frame combo comes
    // back.
    choose(IDC_GANGS, 2);
    EXPECT_TRUE(page().Kombination().IsCombination());
    EXPECT_EQ(page().Kombination().InsertCount(), 3u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(page().Kombination().Segment(i).deviceId, 0u);
    EXPECT_FALSE(control(IDC_FRAME)->isHidden());
}

TEST_F(Configurator, ClicksOnInsertsOpenTheDeviceDialogExceptOnCoveredOnes)
{
    std::vector<int> opened;
    // Stands in for the device dialog. It records the clicked segment, checks that the
    // range-colour is the default 101, and places 1030.
    plugIn.app().pageDialogs.device = [&opened](QWidget *, CKombination &k, int segment, const CatalogRangeColour &rc) {
        opened.push_back(segment);
        EXPECT_EQ(rc.id, 101u);
        k.Segment(segment).deviceId = 1030;
        return true;
    };
    open();
    choose(IDC_GANGS, 2);
    place({1022});  // the double socket covers inserts 1 and 2
    ASSERT_EQ(page().Kombination().GetSegmentState(2), SegmentCovered);
    // A click on a covered insert shows the message and does not open the device dialog.
    clickAt(page().SegmentRect(2).center());
    EXPECT_EQ(plugIn.prompt.texts,
              QStringList{"Dieser Einsatz ist belegt. Bearbeiten Sie den zugehoerigen Haupteinsatz !"});
    EXPECT_TRUE(opened.empty());
    // A click on free insert 3 opens the dialog once, and the insert it places checks ok.
    clickAt(page().SegmentRect(3).center());
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_EQ(page().Kombination().GetSegmentState(3), SegmentOk);
    // A point outside every insert hits nothing, so HitTest returns -1.
    EXPECT_EQ(page().HitTest(QPoint(1, 1)), -1);
}

TEST_F(Configurator, TheDrawingShowsFrameAndInsertsInTheirCheckColours)
{
    open();
    place({1001, 0});
    QImage image = page().grab().toImage();
    const QRect first = page().SegmentRect(1), second = page().SegmentRect(2);
    // Inside the frame between the two inserts, the first insert, the empty second one (a black circle).
    const QPoint between(first.center().x(), (first.bottom() + second.top()) / 2);
    // The ok green of SegmentStateColour; the frame area between the inserts is drawn in it too.
    EXPECT_EQ(image.pixelColor(between), QColor(0, 153, 51));
    EXPECT_EQ(image.pixelColor(first.topLeft() + QPoint(3, 3)), QColor(0, 153, 51));
    // The empty insert is drawn as a black circle: a point a third of its height below the centre
    // is black, while its corner is not.
    EXPECT_EQ(image.pixelColor(second.center() + QPoint(0, second.height() / 3)), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(second.topLeft() + QPoint(2, 2)), QColor(Qt::black));
    // Without a frame, the point between the inserts and the empty insert's corner show the page's
    // window colour.
    control<QCheckBox>(IDC_WITHOUT_FRAME)->click();
    image = page().grab().toImage();
    EXPECT_EQ(image.pixelColor(between), page().palette().color(QPalette::Window));
    EXPECT_EQ(image.pixelColor(second.topLeft() + QPoint(2, 2)), page().palette().color(QPalette::Window));
}

TEST_F(Configurator, WithoutFrameTheFrameLeavesTheCombination)
{
    open();
    control<QCheckBox>(IDC_WITHOUT_FRAME)->click();
    place({1001, 1030});
    // Without a frame, segment 0 holds no device, and the saved position counts as incomplete.
    EXPECT_TRUE(page().Kombination().IsWithoutFrame());
    EXPECT_EQ(page().Kombination().Segment(0).deviceId, 0u);
    click(IDC_SAVE);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    EXPECT_EQ(read(plugIn.host.deliveries[0]).body.State, std::uint32_t(POSSTATE_INCOMPLETE));
}

// A stored position of the plug-in with the private data given.
QByteArray container(const CMemStream &privateData, std::uint32_t positionId = 1)
{
    CPositionRecord record;
    // The position id decides whether the plug-in takes the position. The tests use 1 and 2 for
    // positions it edits and 4 for one it refuses.
    record.SetIds(1, 1, positionId);
    // The fixed body gives every edited position the manual number "A7"; the edit test reads
    // quantity "3" back from it.
    record.SetBody(POSFLAG_PRICED | POSFLAG_HAS_UNITS, POSSTATE_COMPLETE, 1, 9.5, 2, 3, 0, 1, QString(), {}, {}, 1,
                   QStringLiteral("A7"));
    CMemStream out;
    record.WriteContainer(out, &privateData);
    return QByteArray(reinterpret_cast<const char *>(out.GetData()), qsizetype(out.GetLength()));
}

class EditPosition : public Configurator
{
protected:
    // Runs callback 2 while the next modal dialog gets `act`.
    std::intptr_t edit(const QByteArray &bytes, const std::function<void(CDlgVxMain &)> &act)
    {
        // A local timer: should no dialog open, it cannot fire into a later test.
        QTimer timer;
        timer.setSingleShot(true);
        // Fires once inside the modal loop that EditPosition starts and hands the main dialog to
        // `act`. The ASSERT in this void lambda only returns from it.
        QObject::connect(&timer, &QTimer::timeout, [act] {
            auto *main = qobject_cast<CDlgVxMain *>(QApplication::activeModalWidget());
            ASSERT_TRUE(main);
            act(*main);
            // Closes the dialog with 2, the value of IDCANCEL, when `act` did not save, so
            // EditPosition can return.
            if (main->isVisible())
                main->CloseDialog(2);
        });
        timer.start(0);
        // Returns 0 when the position was edited and 1 when it was refused, as the tests below
        // expect.
        return plugIn.app().EditPosition(5, std::intptr_t(bytes.constData()), bytes.size());
    }
};

TEST_F(EditPosition, AFramelessCombinationReopensFramelessAndIsReplaced)
{
    // A frameless two-insert combination in range-colour 202, which the colour combo shows as
    // "schwarz matt".
    CKombination stored(plugIn.app().catalog, nullptr);
    stored.SetKind(1);
    stored.SetInsertCount(2);
    stored.SetInsertRangeColour(202);
    stored.SetFrameRangeColour(202);
    stored.SetWithFrame(false);
    stored.Segment(1).deviceId = 1001;
    stored.Segment(2).deviceId = 1030;
    CMemStream data;
    ASSERT_EQ(varnex::WriteKombinationData(stored, data), 1);
    EXPECT_EQ(edit(container(data),
                   [](CDlgVxMain &main) {
                       CDlgSubKombination &page = main.Configurator();
                       EXPECT_TRUE(page.control<QCheckBox>(IDC_WITHOUT_FRAME)->isChecked());
                       EXPECT_EQ(page.control<QComboBox>(IDC_COLOUR)->currentText(), "schwarz matt");
                       EXPECT_EQ(page.control<QLineEdit>(IDC_QUANTITY)->text(), "3");
                       EXPECT_EQ(page.control<QLineEdit>(IDC_MANUAL_NUMBER)->text(), "A7");
                       EXPECT_EQ(page.control<QAbstractButton>(IDC_SAVE)->text(), "Ersetzen");
                       page.control<QAbstractButton>(IDC_SAVE)->click();
                   }),
              0);
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    const Saved s = read(plugIn.host.deliveries[0]);
    EXPECT_EQ(s.command, HostCommand::ReplacePosition);
    // The replacement goes to the index the callback received.
    EXPECT_EQ(s.a, 5);
    EXPECT_EQ(s.body.ManualNumber, "A7");
    CKombination back(plugIn.app().catalog, nullptr);
    CMemStream privateData;
    privateData.SetContent(s.privateData.constData(), std::uint32_t(s.privateData.size()));
    ASSERT_EQ(back.ReadData(privateData), 1);
    EXPECT_TRUE(back.IsWithoutFrame());
    EXPECT_EQ(back.InsertRangeColour(), 202u);
}

TEST_F(EditPosition, ACompleteDeviceTurnedIntoThreeGangsCanHaveAFrame)
{
    CKombination stored(plugIn.app().catalog, nullptr);
    // A complete device, kind 2, with device 50001 in range-colour 101.
    stored.SetKind(2);
    stored.SetInsertRangeColour(101);
    stored.Segment(1).deviceId = 50001;
    CMemStream data;
    ASSERT_EQ(varnex::WriteKombinationData(stored, data), 1);
    // The frame controls are hidden for a complete device and shown and enabled once three gangs
    // make it a combination.
    const int frameControls[] = {IDC_FRAME_GROUP, IDC_FRAME_LABEL, IDC_FRAME, IDC_WITHOUT_FRAME, IDC_LABEL_FIELD,
                                 IDC_FRAME_PICTURE};
    edit(container(data, 2), [&](CDlgVxMain &main) {
        CDlgSubKombination &page = main.Configurator();
        for (int id : frameControls)
            EXPECT_TRUE(page.control(id)->isHidden()) << id;
        auto *gangs = page.control<QComboBox>(IDC_GANGS);
        gangs->setCurrentIndex(2);
        emit gangs->activated(2);
        ASSERT_TRUE(page.Kombination().IsCombination());
        for (int id : frameControls)
            EXPECT_TRUE(page.control(id)->isVisibleTo(&page) && page.control(id)->isEnabled()) << id;
        page.control<QCheckBox>(IDC_LABEL_FIELD)->click();
        page.control<QAbstractButton>(IDC_SAVE)->click();
    });
    ASSERT_EQ(plugIn.host.deliveries.size(), 1u);
    const Saved s = read(plugIn.host.deliveries[0]);
    // Turned into a combination, the position is saved under plug-in position id 1, not the 2 it
    // was stored with.
    EXPECT_EQ(s.ids.PlugInPositionID, 1u);
    const CSegment frame = savedFrame(plugIn.app().catalog, s);
    EXPECT_EQ(frame.deviceId, 10000003u);
    EXPECT_EQ(frame.extras, 1u);
}

TEST_F(EditPosition, UnreadableDataIsRefusedWithAMessageAndKeptUnchanged)
{
    CMemStream data;
    data.WriteDWord(7);  // no version this plug-in writes
    bool opened = false;
    // Unreadable data returns 1 before any dialog opens, so `act` never runs.
    EXPECT_EQ(edit(container(data), [&opened](CDlgVxMain &) { opened = true; }), 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(plugIn.prompt.texts, QStringList{"Die Daten dieser Position koennen nicht gelesen werden.\n"
                                               "Die Position bleibt unveraendert."});
    EXPECT_TRUE(plugIn.host.deliveries.empty());
}

TEST_F(EditPosition, OtherPlugInsAndKindsAreRefused)
{
    CMemStream data;
    QByteArray single = container(data, 4);
    // Position id 4 is refused, and so are a null address with size 10 and bytes that are not a
    // container.
    EXPECT_EQ(plugIn.app().EditPosition(0, std::intptr_t(single.constData()), single.size()), 1);
    EXPECT_EQ(plugIn.app().EditPosition(0, 0, 10), 1);
    QByteArray garbage("nonsense");
    EXPECT_EQ(plugIn.app().EditPosition(0, std::intptr_t(garbage.constData()), garbage.size()), 1);
}

// Typical rooms: each must come out complete and priced in every programme
// whose every range-colour offers all its devices.
struct Room
{
    const char *name;
    std::vector<std::uint32_t> devices;
};

TEST_F(Configurator, TypicalRoomsAreCompleteAndPricedInEveryProgrammeOfferingTheirDevices)
{
    const Room rooms[] = {
        {"Flur", {1002, 1004, 1002}},
        {"Bad", {1021, 1021}},
        {"Wohnzimmer", {1020, 1020, 1020, 1020, 1020}},
        {"Buero", {1001, 1031, 1031, 1020}},
        {"Abstellraum", {1001, 1090, 1020}},
        {"Kueche", {1003, 1023}},
    };
    open();
    CCatalog &catalog = plugIn.app().catalog;
    for (const Room &room : rooms) {
        int checked = 0;
        // Every range-colour that offers all of a room's devices (FindDeviceVariants non-zero) is
        // tried. The room must end with no flags set and a shown price, and `checked` counts these
        // pairs.
        for (const CatalogProgramme *programme : catalog.ProductsFile().Programmes()) {
            for (const CatalogRangeColour *rc : programme->rangeColours) {
                bool offered = true;
                for (std::uint32_t device : room.devices)
                    offered = offered && catalog.ProductsFile().FindDeviceVariants(rc->deviceListOffset, device) != 0;
                if (!offered)
                    continue;
                // Selects the range-colour with its frame set to the same id.
                page().Selection().SetProgrammFarbe(rc->id, rc->id);
                // The gangs index is the device count minus one: "Flur" has three devices, so
                // index 2 and three inserts.
                choose(IDC_GANGS, int(room.devices.size()) - 1);
                place(room.devices);
                // Options the device sets itself are taken over, as the user confirms them.
                page().Kombination().AckChanges();
                page().Refresh();
                const std::uint32_t flags = page().Kombination().Flags();
                // On failure the list texts are printed to show why flags are set.
                EXPECT_EQ(flags, 0u) << room.name << " in " << rc->id << ": " << listTexts().join('|').toStdString();
                EXPECT_NE(control<QLineEdit>(IDC_UNIT_PRICE)->text(), "") << room.name << " in " << rc->id;
                ++checked;
            }
        }
        // The demo catalog offers every room in at least one programme.
        EXPECT_GT(checked, 0) << room.name;
    }
}

TEST_F(Configurator, Screenshot)
{
    open();
    choose(IDC_GANGS, 2);
    place({1001, 1022});
    // The layout check always runs. The pictures are saved only when VARNEX_SCREENSHOT_DIR is set,
    // and the second one is horizontal in the second programme.
    EXPECT_EQ(testing_support::layoutProblems(&page()), QStringList());
    const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/configurator.png")));
        choose(IDC_ORIENTATION, 1);
        choose(IDC_PROGRAMME, 1);
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/configurator_horizontal.png")));
    }
}

}  // namespace
