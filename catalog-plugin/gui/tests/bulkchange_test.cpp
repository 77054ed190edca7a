// The bulk-change dialogs offscreen on the demo catalog behind the fake
// host's project: a new programme for all positions, a change action of the
// change file for the marked ones, a missing or malformed change file,
// confirming the changes through callback 24, and a position the host
// refuses in each of the three actions.
#include "catalog-plugin/gui/dlgchangeprogrammfarbe.h"
#include "catalog-plugin/gui/dlgvxchangedevice.h"
#include "catalog-plugin/gui/resourceids.h"

#include "vxtestsupport.h"

#include "catalog-plugin/kombination.h"
#include "platform/testing/qtprinters.h"
#include "plugin-interface/positioncontainer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vxres;

namespace bulkchangetest {

using Call = catalogtest::FakeHost::HostCall;

// Each test gets a fresh TestPlugIn whose fake host keeps the project as a list of serialized
// positions; the helpers add to that list, read it back and write the change file into the
// plug-in's folder.
class BulkChange : public ::testing::Test
{
protected:
    // Stores a kind-1 combination with one insert per device and both the inserts and the frame in
    // `rangeColour`. It checks the combination, saves it and appends its bytes as the next project
    // position. Devices fill segments 1 onward.
    void addCombination(std::uint32_t rangeColour, std::vector<std::uint32_t> devices)
    {
        auto &app = plugIn.app();
        CKombination k(app.catalog, &app.exe);
        k.SetKind(1);
        k.SetInsertCount(std::uint32_t(devices.size()));
        k.SetInsertRangeColour(rangeColour);
        k.SetFrameRangeColour(rangeColour);
        for (std::size_t i = 0; i < devices.size(); ++i)
            k.Segment(int(i) + 1).deviceId = devices[i];
        k.Check();
        CMemStream out;
        // An ASSERT inside a void helper only returns from the helper, so a failed save leaves the
        // test running with one position fewer.
        ASSERT_TRUE(app.exe.SaveKombination(k, 1, false, &out, false, QString()));
        plugIn.host.project.emplace_back(reinterpret_cast<const char *>(out.GetData()), qsizetype(out.GetLength()));
    }
    // The combination stored at `index` of the project.
    std::unique_ptr<CKombination> stored(std::size_t index)
    {
        auto &app = plugIn.app();
        auto k = std::make_unique<CKombination>(app.catalog, &app.exe);
        const QByteArray &bytes = plugIn.host.project[index];
        CMemStream container;
        container.SetContent(bytes.constData(), std::uint32_t(bytes.size()));
        PositionIds ids;
        PositionBody body;
        CMemStream privateData;
        // Unwraps the host container down to the plug-in's private data, which is the part the
        // combination reads; the ids and body are thrown away. EXPECT is used because the helper
        // returns a value: a failure is recorded and the combination is returned anyway.
        EXPECT_TRUE(ReadPositionContainer(container, &ids, &body, &privateData, nullptr));
        EXPECT_TRUE(k->ReadData(privateData));
        return k;
    }
    void writeChangeFile(const QByteArray &text)
    {
        // The German change file in the plug-in's folder. The missing-file message names
        // changefunctions.txt, while the malformed-file message ends with this name.
        QFile file(plugIn.folder() + "changefunctions_de.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static void click(QWidget &dialog, int id)
    {
        // Finds the button by resource id. A missing button fails the test through ASSERT_NE,
        // which in this static void helper only returns.
        auto *button = qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
        ASSERT_NE(button, nullptr);
        button->click();
    }

    vxtest::TestPlugIn plugIn;
};

TEST_F(BulkChange, ANewProgrammeForAllPositions)
{
    // Two positions, both in range-colour 101, one with two inserts and one with one.
    addCombination(101, {1001, 1020});
    addCombination(101, {1002});
    varnex::CDlgChangeProgrammFarbe dialog(plugIn.app());
    dialog.show();
    auto *programme = dialog.control<QComboBox>(IDC_PROGRAMME);
    // setCurrentIndex does not emit activated, so the test emits it by hand to run the cascade a
    // user's choice would.
    programme->setCurrentIndex(1);
    emit programme->activated(1);
    // The second programme's colour, as the cascade selects it, is range-colour 201.
    ASSERT_EQ(dialog.Selection().GetProgrammFarbeId(), 201u);
    click(dialog, IDC_APPLY_ALL);
    click(dialog, IDC_RUN_CHANGE);
    // The walk goes through both positions, then makes a third GetPosition past them that gets no
    // Replace, and ends with one refresh.
    EXPECT_EQ(plugIn.host.calls, (std::vector<Call>{{HostCommand::GetPosition, 0}, {HostCommand::ReplacePosition, 0},
                                                    {HostCommand::GetPosition, 1}, {HostCommand::ReplacePosition, 1},
                                                    {HostCommand::GetPosition, 2}, {HostCommand::RefreshPositions, 0}}));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(stored(i)->InsertRangeColour(), 201u);
        // The frame follows whatever frame id the selection holds after the cascade.
        EXPECT_EQ(stored(i)->FrameRangeColour(), dialog.Selection().GetRahmenId());
    }
    EXPECT_TRUE(dialog.isVisible());  // "Ausfuehren" leaves the dialog open
    EXPECT_EQ(plugIn.prompt.texts, QStringList());
}

TEST_F(BulkChange, AChangeActionForTheMarkedPositions)
{
    // Two main actions and one sub action "IP44" under the second main action; its lines name 1020
    // and 1021, and running it turns 1020 into 1021.
    writeChangeFile("M;1;Schalter\nM;2;Steckdosen\nS;2;5;IP44\nF;2;5;CT;1\nF;2;5;CK;1020\nF;2;5;SK;1021\nF;2;5;--\n");
    addCombination(101, {1020});
    addCombination(101, {1020});
    // Only position 1 is marked, so position 0 keeps device 1020.
    plugIn.host.marked = {1};
    varnex::CDlgVxChangeDevice dialog(plugIn.app());
    dialog.show();
    auto *main = dialog.control<QComboBox>(IDC_MAIN_ACTION);
    auto *sub = dialog.control<QComboBox>(IDC_SUB_ACTION);
    EXPECT_EQ(main->count(), 2);
    EXPECT_EQ(sub->count(), 0);  // "Schalter" has no sub actions here
    main->setCurrentIndex(1);
    emit main->activated(1);
    // Choosing the second main action fills the sub combo, and its only entry becomes current.
    ASSERT_EQ(sub->currentText(), "IP44");
    click(dialog, IDC_RUN_DEVICE_CHANGE);
    EXPECT_EQ(stored(0)->Segment(1).deviceId, 1020u);
    EXPECT_EQ(stored(1)->Segment(1).deviceId, 1021u);
    EXPECT_EQ(plugIn.host.calls.back(), (Call{HostCommand::RefreshPositions, 0}));
}

TEST_F(BulkChange, AMissingOrMalformedChangeFileLeavesTheActionsEmpty)
{
    {
        // Without a change file the dialog shows one message, lists no actions, and running it
        // makes no host call at all.
        varnex::CDlgVxChangeDevice dialog(plugIn.app());
        dialog.show();
        EXPECT_EQ(plugIn.prompt.texts, QStringList{"Datei changefunctions.txt konnte nicht geoeffnet werden"});
        EXPECT_EQ(dialog.control<QComboBox>(IDC_MAIN_ACTION)->count(), 0);
        click(dialog, IDC_RUN_DEVICE_CHANGE);
        EXPECT_TRUE(plugIn.host.calls.empty());
    }
    writeChangeFile("M;1;Schalter\nS;1;1;A\nF;1;1;CK;zehn\n");
    varnex::CDlgVxChangeDevice dialog(plugIn.app());
    dialog.show();
    // The first text is still the missing-file message from the scoped dialog, because the prompt
    // list is not cleared between the two dialogs.
    ASSERT_EQ(plugIn.prompt.texts.size(), 2);
    EXPECT_TRUE(plugIn.prompt.texts[1].endsWith("changefunctions_de.txt' ist fehlerhaft (Zeile 3) und wird nicht verwendet."))
        << plugIn.prompt.texts[1].toStdString();
    EXPECT_EQ(dialog.control<QComboBox>(IDC_MAIN_ACTION)->count(), 0);
}

TEST_F(BulkChange, ConfirmingTheChangesWalksAllPositions)
{
    addCombination(101, {1001});
    // The dialog answers "Ja" as soon as it runs.
    QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            click(*dialog, IDOK);
    });
    // With one stored position the walk is Get and Replace for it, then a Get past the end, then a
    // refresh.
    EXPECT_EQ(plugIn.app().BulkChange(PlugInCallbackId::AckChanges), 0);
    EXPECT_EQ(plugIn.host.calls, (std::vector<Call>{{HostCommand::GetPosition, 0}, {HostCommand::ReplacePosition, 0},
                                                    {HostCommand::GetPosition, 1}, {HostCommand::RefreshPositions, 0}}));
    // The replaced position still holds device 1001.
    EXPECT_EQ(stored(0)->Segment(1).deviceId, 1001u);
}

// The host refuses the second of three positions: each action still walks
// to the end under the wait cursor, changes the other two and reports the
// refused one in one message, with the cursor back as it was.
TEST_F(BulkChange, ARefusedPositionIsReportedOnceAndTheOthersChange)
{
    // The device action needs the file: one main action, 2, with sub action "IP44", which maps
    // 1020 to 1021.
    writeChangeFile("M;2;Steckdosen\nS;2;5;IP44\nF;2;5;CT;1\nF;2;5;CK;1020\nF;2;5;SK;1021\nF;2;5;--\n");
    // The refused position appears under its host number 1.2, taken from positionNumbers below.
    const QString report =
        "Positionen, die nicht geaendert werden konnten: 1 (Pos. 1.2)\nDie uebrigen Positionen wurden bearbeitet.";
    struct Case
    {
        const char *action;
        std::function<void(varnex::CVarnexApp &)> run;
        std::function<bool(const CKombination &)> changed;  // none: the action changes nothing to see
        QString message;
    };
    // Three actions. The programme change and the device change each run through their dialog with
    // "apply to all", and the confirmation runs through the callback with the timer answering its
    // question. The expected messages differ only in the prefix put before the shared report.
    const Case cases[] = {
        {"programme and colour",
         [](varnex::CVarnexApp &app) {
             varnex::CDlgChangeProgrammFarbe dialog(app);
             dialog.show();
             auto *programme = dialog.control<QComboBox>(IDC_PROGRAMME);
             programme->setCurrentIndex(1);
             emit programme->activated(1);
             click(dialog, IDC_APPLY_ALL);
             click(dialog, IDC_RUN_CHANGE);
         },
         [](const CKombination &k) { return k.InsertRangeColour() == 201u; }, report},
        {"devices",
         [](varnex::CVarnexApp &app) {
             varnex::CDlgVxChangeDevice dialog(app);
             dialog.show();
             click(dialog, IDC_APPLY_ALL);
             click(dialog, IDC_RUN_DEVICE_CHANGE);
         },
         [](const CKombination &k) { return k.Segment(1).deviceId == 1021u; }, "Error\n" + report},
        {"confirm changes",
         [](varnex::CVarnexApp &app) {
             QTimer::singleShot(0, [] {
                 if (QWidget *dialog = QApplication::activeModalWidget())
                     click(*dialog, IDOK);
             });
             app.BulkChange(PlugInCallbackId::AckChanges);
         },
         nullptr, "Ein Fehler ist aufgetreten\n" + report},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // All cases share one TestPlugIn, so the project, the recorded calls and the prompts are
        // reset for each case.
        plugIn.host.project.clear();
        plugIn.host.calls.clear();
        plugIn.prompt.texts.clear();
        for (int i = 0; i < 3; ++i)
            addCombination(101, {1020});
        // The numbers the host shows for the three positions; the refusal report quotes them.
        plugIn.host.positionNumbers = {"1.1", "1.2", "1.3"};
        // The host refuses to replace the position at index 1.
        plugIn.host.refusedReplacements = {1};
        std::vector<Qt::CursorShape> cursors;
        // Records the override cursor at every host call, using the arrow for "none", to show that
        // the whole walk runs under the wait cursor.
        plugIn.host.onCall = [&cursors](HostCommand) {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            cursors.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        };
        c.run(plugIn.app());
        // Cleared before the loop-local `cursors` that the lambda captures by reference goes out
        // of scope.
        plugIn.host.onCall = nullptr;
        EXPECT_FALSE(cursors.empty());
        EXPECT_TRUE(std::all_of(cursors.begin(), cursors.end(), [](Qt::CursorShape s) { return s == Qt::WaitCursor; }));
        // After the run no override cursor is left on the stack.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The refused replace at index 1 does not stop the walk: all three positions get a
        // Replace, and one more GetPosition ends the walk.
        EXPECT_EQ(plugIn.host.calls,
                  (std::vector<Call>{{HostCommand::GetPosition, 0}, {HostCommand::ReplacePosition, 0},
                                     {HostCommand::GetPosition, 1}, {HostCommand::ReplacePosition, 1},
                                     {HostCommand::GetPosition, 2}, {HostCommand::ReplacePosition, 2},
                                     {HostCommand::GetPosition, 3}, {HostCommand::RefreshPositions, 0}}));
        // Positions 0 and 2 change. Position 1 keeps its old bytes because the host refused its
        // replacement.
        if (c.changed) {
            EXPECT_TRUE(c.changed(*stored(0)));
            EXPECT_FALSE(c.changed(*stored(1)));
            EXPECT_TRUE(c.changed(*stored(2)));
        }
        // Exactly one message per action, however many positions were refused.
        EXPECT_EQ(plugIn.prompt.texts, QStringList{c.message});
    }
}

}  // namespace bulkchangetest
