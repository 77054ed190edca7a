// The object, page and work-area dialogs, driven through their controls.
#include "designerwindow.h"

#include "designer/gui/dlgcontents.h"
#include "designer/gui/dlgkeys.h"
#include "designer/gui/dlgpagesettings.h"
#include "designer/gui/dlgworkarea.h"
#include "designer/gui/dlgworkareacolumns.h"
#include "designer/gui/dlgworkarearows.h"
#include "designer/gui/mainframe.h"
#include "designer/gui/resourceids.h"
#include "designer/pagegeometry.h"
#include "platform/gui/colorlistctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace designer_testing;

namespace {

// Looks the control up by its resource id. When the control is not a line edit, the ASSERT fails
// the test and returns from this helper only, so the caller goes on with its next step.
void setText(QWidget *host, int id, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(platform::findControl(host, id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
}

QString text(QWidget *host, int id)
{
    QWidget *w = platform::findControl(host, id);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return edit->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return QStringLiteral("<none>");
}

// Null when the id names no CColorListCtrl, since qobject_cast yields null for a null or foreign
// widget.
CColorListCtrl *list(QWidget *host, int id)
{
    return qobject_cast<CColorListCtrl *>(platform::findControl(host, id));
}

// Copies every cell, row by row, so a whole list can be compared in a single EXPECT_EQ against
// nested string lists.
std::vector<QStringList> lines(CColorListCtrl *l)
{
    std::vector<QStringList> rows;
    for (int row = 0; row < l->GetItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < l->GetColumnCount(); ++column)
            texts << l->GetItemText(row, column);
        rows.push_back(texts);
    }
    return rows;
}

// Marks a line of a list as a click does.
void clickLine(CColorListCtrl *l, int row)
{
    // setCurrentItem does not emit itemClicked, so the signal is sent by hand to reach whatever
    // handles a click on the line.
    l->setCurrentItem(l->topLevelItem(row));
    emit l->itemClicked(l->topLevelItem(row), 0);
}

// Zero-based row of the row-kind list that the row tests work on; saving a row under it gives
// PlugInTyp 2 and PlugInPositionID 1.
constexpr int kTitleKind = 5;

// Message boxes the dialogs show end up in prompt.texts, which the tests read or clear.
class DialogTest : public ::testing::Test
{
protected:
    platform::ScriptedPrompt prompt;
};

}  // namespace

TEST_F(DialogTest, PageSettingsShowWholeMillimetresAndKeepAnUnchangedSize)
{
    LogFont defaultFont;
    CDlgPageSettings dialog(defaultFont);
    // Sizes are in tenths of a millimetre: 2105 is shown as "210", with the half millimetre
    // dropped.
    dialog.Width = 2105;
    dialog.Height = 2970;
    dialog.Zoom = 1.5;
    dialog.show();
    EXPECT_EQ(text(&dialog, formwerkid::IDC_PAGE_WIDTH), "210");
    EXPECT_EQ(text(&dialog, formwerkid::IDC_ZOOM), "1.5");
    EXPECT_EQ(text(&dialog, formwerkid::IDC_FONT_LABEL), "Arial 10");
    // The blanks around the typed height are allowed: " 280 " becomes 2800.
    setText(&dialog, formwerkid::IDC_PAGE_HEIGHT, " 280 ");
    dialog.accept();
    EXPECT_EQ(dialog.result(), 1);
    // The width field was left as shown, so the half millimetre it could not show survives: 2105,
    // not 2100.
    EXPECT_EQ(dialog.Width, 2105);
    EXPECT_EQ(dialog.Height, 2800);
    EXPECT_DOUBLE_EQ(dialog.Zoom, 1.5);
}

TEST_F(DialogTest, PageSettingsTakeTheTypedZoomWithinItsBounds)
{
    // A typed zoom inside the bounds is taken as it is, even to three decimals. "0" and "0.05"
    // fall below the bounds and "250" above; all three are clamped to PageGeometry::kMinZoom or
    // kMaxZoom rather than refused.
    const struct
    {
        const char *typed;
        double zoom;
    } cases[] = {{"0.75", 0.75}, {"1.234", 1.234}, {"3", 3.0}, {"0", PageGeometry::kMinZoom},
                 {"0.05", PageGeometry::kMinZoom}, {"250", PageGeometry::kMaxZoom}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        LogFont defaultFont;
        CDlgPageSettings dialog(defaultFont);
        dialog.show();
        setText(&dialog, formwerkid::IDC_ZOOM, c.typed);
        dialog.accept();
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_DOUBLE_EQ(dialog.Zoom, c.zoom);
    }
}

TEST_F(DialogTest, PageSettingsRefuseAWrongNumberAndStayOpen)
{
    // Letters, a minus sign, values above 100000 and a comma as decimal separator are all refused;
    // each row holds the one message expected for its input.
    const struct
    {
        int field;
        const char *typed;
        const char *message;
    } cases[] = {
        {formwerkid::IDC_PAGE_WIDTH, "21o", "Please enter an integer between 0 and 100000."},
        {formwerkid::IDC_PAGE_HEIGHT, "-297", "Please enter an integer between 0 and 100000."},
        {formwerkid::IDC_PAGE_HEIGHT, "300000000", "Please enter an integer between 0 and 100000."},
        {formwerkid::IDC_ZOOM, "1,5", "Please enter a number."},
    };
    for (const auto &c : cases) {
        LogFont defaultFont;
        CDlgPageSettings dialog(defaultFont);
        dialog.Width = 2100;
        dialog.Height = 2970;
        dialog.show();
        setText(&dialog, c.field, QString::fromUtf8(c.typed));
        // Cleared before each accept, so the comparison sees only the message that this input
        // raises.
        prompt.texts.clear();
        dialog.accept();
        // A refused value keeps the dialog shown. The width, never edited here, stays 2100 even
        // when only the height or zoom was wrong.
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        EXPECT_EQ(prompt.texts, QStringList{c.message});
        EXPECT_EQ(dialog.Width, 2100);
    }
}

TEST_F(DialogTest, ContentsKeepsAnUnknownOrientationUnselectedAndMakesItMinusOne)
{
    SiteObject object;
    object.Value = "Summe";
    // TextAdjust 2 matches no entry of the orientation box, so the box opens with nothing
    // selected, and OK writes that -1 back.
    object.TextAdjust = 2;
    object.Font.lfHeight = 12;
    // Height 12 and weight 700 appear on the font label as "Arial 12,B".
    object.Font.lfWeight = 700;
    CDlgContents dialog(object);
    EXPECT_EQ(dialog.findChild<QComboBox *>()->currentIndex(), -1);
    EXPECT_EQ(text(&dialog, formwerkid::IDC_FONT_LABEL), "Arial 12,B");
    dialog.accept();
    EXPECT_EQ(dialog.Object.TextAdjust, -1);
    EXPECT_EQ(dialog.Object.Value, "Summe");

    // Cancel leaves the object as it came.
    CDlgContents cancelled(object);
    // static_cast assumes the contents control is a plain-text edit; the text typed here before
    // reject must not reach Object.
    static_cast<QPlainTextEdit *>(platform::findControl(&cancelled, formwerkid::IDC_CONTENTS))->setPlainText("x");
    cancelled.reject();
    EXPECT_EQ(cancelled.Object, object);
}

TEST_F(DialogTest, KeysAppendTheChosenKeyAtTheEnd)
{
    SiteObject object;
    object.Value = "Datum: ";
    CDlgContents dialog(object);
    // Registered before the click, because the button opens the key list as a modal dialog during
    // the click.
    onNextDialog([](QDialog *keys) {
        keys->findChild<QListWidget *>()->setCurrentRow(2);  // "Date (Format: DD.MM.YYYY)"
        keys->accept();
    });
    clickButton(&dialog, formwerkid::IDC_KEYS);
    // The chosen key is appended after the text already there, not put in its place.
    EXPECT_EQ(text(&dialog, formwerkid::IDC_CONTENTS), "Datum: #DATE#");
}

TEST_F(DialogTest, KeysWithAHeadingCloseWithoutAKeyAndWithoutASelectionStayOpen)
{
    CDlgKeys keys;
    keys.show();
    auto *list = keys.findChild<QListWidget *>();
    ASSERT_EQ(list->count(), 56);
    // Accept with no row current keeps the list open. Row 20 is a heading, and it closes the list
    // with result 1 and an empty Result.
    keys.accept();
    EXPECT_TRUE(keys.isVisible());
    list->setCurrentRow(20);  // "ADDRESSES:"
    keys.accept();
    EXPECT_FALSE(keys.isVisible());
    EXPECT_EQ(keys.result(), 1);
    EXPECT_EQ(keys.Result, "");
}

TEST_F(DialogTest, ColumnsArePlacedAsTheyAreAdded)
{
    std::vector<WorkAreaColumn> columns;
    CDlgWorkareaColumns page(columns, 1700);
    // The rest width starts at the full 1700 tenths, shown as 170 mm.
    EXPECT_EQ(text(&page, formwerkid::IDC_REST_WIDTH), "Rest width: 170 mm");
    setText(&page, formwerkid::IDC_COLUMN_WIDTH, "50");
    clickButton(&page, formwerkid::IDC_ADD);
    setText(&page, formwerkid::IDC_COLUMN_WIDTH, "70");
    clickButton(&page, formwerkid::IDC_ADD);
    page.findChild<QComboBox *>()->setCurrentIndex(1);
    // The autosize column takes no typed width. With 1200 tenths used, it gets the 500 left, shown
    // as "auto: 50 mm", and the rest drops to 0.
    setText(&page, formwerkid::IDC_COLUMN_WIDTH, "");
    clickButton(&page, formwerkid::IDC_ADD);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(lines(list(&page, formwerkid::IDC_COLUMN_LIST)),
              (std::vector<QStringList>{{"1", "Column fixed", "50 mm"},
                                        {"2", "Column fixed", "70 mm"},
                                        {"3", "Column autosize", "auto: 50 mm"}}));
    EXPECT_EQ(text(&page, formwerkid::IDC_REST_WIDTH), "Rest width: 0 mm");
    // Each column is stored as kind (0 fixed, 1 autosize), left edge and right edge in tenths of a
    // millimetre, and each left edge is the previous right edge.
    EXPECT_EQ(columns, (std::vector<WorkAreaColumn>{{0, 0, 500}, {0, 500, 1200}, {1, 1200, 1700}}));

    // Insert, Replace and Delete work on the marked line; without one nothing happens.
    page.findChild<QComboBox *>()->setCurrentIndex(0);
    // 12.7 mm is kept as whole millimetres, 120 tenths. With no line marked yet, Insert adds
    // nothing.
    setText(&page, formwerkid::IDC_COLUMN_WIDTH, "12.7");
    clickButton(&page, formwerkid::IDC_INSERT);
    EXPECT_EQ(columns.size(), 3u);
    clickLine(list(&page, formwerkid::IDC_COLUMN_LIST), 1);
    clickButton(&page, formwerkid::IDC_INSERT);
    EXPECT_EQ(columns, (std::vector<WorkAreaColumn>{{0, 0, 500}, {0, 500, 620}, {0, 620, 1320}, {1, 1320, 1700}}));
    clickLine(list(&page, formwerkid::IDC_COLUMN_LIST), 0);
    // Deleting the first column moves every later edge 500 to the left, and the autosize column
    // widens to reach 1700 again.
    clickButton(&page, formwerkid::IDC_DELETE);
    EXPECT_EQ(columns, (std::vector<WorkAreaColumn>{{0, 0, 120}, {0, 120, 820}, {1, 820, 1700}}));

    // A second autosize column is reported and kept.
    page.findChild<QComboBox *>()->setCurrentIndex(1);
    // The second autosize column is still appended after the message, giving four.
    clickButton(&page, formwerkid::IDC_ADD);
    EXPECT_EQ(prompt.texts, QStringList{"Only one 'Column autosize' setable!"});
    EXPECT_EQ(columns.size(), 4u);
}

TEST_F(DialogTest, RowsAreSavedRemovedAndShownAsDefined)
{
    std::vector<RowLayout> rows;
    const std::vector<WorkAreaColumn> columns(3);
    LogFont font;
    CDlgWorkareaRows page(rows, columns, font);
    CColorListCtrl *kinds = list(&page, formwerkid::IDC_ROW_KINDS);
    CColorListCtrl *items = list(&page, formwerkid::IDC_ROW_ITEMS);
    ASSERT_EQ(kinds->GetItemCount(), 14);

    // Marking a kind loads its draft into the fields; a kind with no saved row starts with
    // distance 0.
    clickLine(kinds, kTitleKind);
    EXPECT_EQ(text(&page, formwerkid::IDC_DISTANCE_TOP), "0");
    setText(&page, formwerkid::IDC_CONTENTS, "#POS_DESCRIPTION#");
    setText(&page, formwerkid::IDC_TO_COLUMN, "3");
    clickButton(&page, formwerkid::IDC_ADD);
    // The distance is typed in millimetres and stored in tenths: 2 becomes DistanceBefore 20.
    setText(&page, formwerkid::IDC_DISTANCE_TOP, "2");
    clickButton(&page, formwerkid::IDC_SAVE);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PlugInTyp, 2);
    EXPECT_EQ(rows[0].PlugInPositionID, 1);
    EXPECT_EQ(rows[0].DistanceBefore, 20);
    ASSERT_EQ(rows[0].Cells.size(), 1u);
    // Columns are typed from one and stored from zero, so "to column 3" is kept as 2; the item
    // list shows the typed 1 and 3.
    EXPECT_EQ(rows[0].Cells[0].ToColumn, 2);
    // Column 1 of the kind list shows "X" for a kind that has a saved row.
    EXPECT_EQ(kinds->GetItemText(kTitleKind, 1), "X");
    EXPECT_EQ(lines(items), (std::vector<QStringList>{{"Text", "1", "3", "#POS_DESCRIPTION#", "Arial 10, left"}}));

    // A line replaced by a text goes to the end of the texts.
    static_cast<QRadioButton *>(platform::findControl(&page, formwerkid::IDC_ITEM_LINE))->setChecked(true);
    setText(&page, formwerkid::IDC_LINE_POS, "15");
    clickButton(&page, formwerkid::IDC_ADD);
    clickLine(items, 1);
    EXPECT_EQ(text(&page, formwerkid::IDC_LINE_POS), "15");
    static_cast<QRadioButton *>(platform::findControl(&page, formwerkid::IDC_ITEM_TEXT))->setChecked(true);
    setText(&page, formwerkid::IDC_CONTENTS, "#POS_GPRICE#");
    clickButton(&page, formwerkid::IDC_REPLACE);
    // Replace removes the marked line from Lines and appends the new text after the existing cell.
    EXPECT_EQ(page.Draft().Lines.size(), 0u);
    ASSERT_EQ(page.Draft().Cells.size(), 2u);
    EXPECT_EQ(page.Draft().Cells[1].Value, "#POS_GPRICE#");
    EXPECT_EQ(rows[0].Cells.size(), 1u);  // only Save reaches the form

    static_cast<QCheckBox *>(platform::findControl(&page, formwerkid::IDC_NOT_DEFINED))->setChecked(true);
    clickButton(&page, formwerkid::IDC_SAVE);
    // With "not defined" checked, Save deletes the kind's row and clears its "X" without asking
    // anything.
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(kinds->GetItemText(kTitleKind, 1), "");
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(DialogTest, CellsBeyondTheColumnsOrBackwardsAreWarnedOfAndKept)
{
    std::vector<RowLayout> rows;
    const std::vector<WorkAreaColumn> columns(2);
    LogFont font;
    CDlgWorkareaRows page(rows, columns, font);
    const struct
    {
        const char *from;
        const char *to;
        QStringList warnings;
    } cases[] = {
        {"1", "2", {}},
        {"2", "3", {"The work area has 2 columns; column 3 is missing."}},
        {"2", "1", {"The column 'from' lies after the column 'to'."}},
    };
    // Every case adds its cell whatever the warning, so the draft grows by one each time.
    std::size_t kept = 0;
    for (const auto &c : cases) {
        prompt.texts.clear();
        setText(&page, formwerkid::IDC_FROM_COLUMN, c.from);
        setText(&page, formwerkid::IDC_TO_COLUMN, c.to);
        clickButton(&page, formwerkid::IDC_ADD);
        EXPECT_EQ(prompt.texts, c.warnings) << c.from << "-" << c.to;
        EXPECT_EQ(page.Draft().Cells.size(), ++kept);
    }
}

TEST_F(DialogTest, RowEditorFieldsOutOfRangeAddNothing)
{
    std::vector<RowLayout> rows;
    const std::vector<WorkAreaColumn> columns(2);
    LogFont font;
    CDlgWorkareaRows page(rows, columns, font);
    setText(&page, formwerkid::IDC_FROM_COLUMN, "0");
    clickButton(&page, formwerkid::IDC_ADD);
    // A from-column of 0 lies outside 1 to 100. The range message comes first, then "Error", and
    // no cell is added.
    EXPECT_EQ(prompt.texts, (QStringList{"Please enter an integer between 1 and 100.", "Error"}));
    EXPECT_TRUE(page.Draft().Cells.empty());

    // Without "auto read" another kind keeps the draft, so Save copies it there.
    setText(&page, formwerkid::IDC_FROM_COLUMN, "1");
    clickButton(&page, formwerkid::IDC_ADD);
    static_cast<QCheckBox *>(platform::findControl(&page, formwerkid::IDC_AUTO_READ))->setChecked(false);
    clickLine(list(&page, formwerkid::IDC_ROW_KINDS), 1);
    clickButton(&page, formwerkid::IDC_SAVE);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cells.size(), 1u);
}

using DocumentCommands = DesignerWindowTest;

TEST_F(DocumentCommands, PageSettingsResizeEveryView)
{
    ASSERT_TRUE(startOnNewForm());
    onNextDialog([](QDialog *dialog) {
        setText(dialog, formwerkid::IDC_PAGE_WIDTH, "148");
        setText(dialog, formwerkid::IDC_ZOOM, "2");
        dialog->accept();
    });
    // OnCommand runs the page dialog modally, and the answer registered above fills it in. The
    // typed 148 mm is stored as 1480, and the untouched height stays 2970.
    ASSERT_TRUE(app.MainFrame()->OnCommand(formwerkid::ID_PAGE_SETTINGS));
    EXPECT_EQ(doc()->Form().Width, 1480);
    EXPECT_EQ(doc()->Form().Height, 2970);
    EXPECT_DOUBLE_EQ(doc()->Zoom(), 2.0);
    EXPECT_TRUE(doc()->IsModified());
    // 2280 is twice the 1140 pixels that an A4 page takes at zoom one.
    EXPECT_EQ(view()->size(), QSize(1136, 2280));
}
