/*
 * Exercises the scheme-coloured controls by grabbing them to images and reading single pixels,
 * alongside the list column-width helpers and the owner-drawn bitmap menu. buttonScheme supplies a
 * red face and blue text, so a pixel in those colours proves the scheme was used and a pixel in
 * another colour shows it was not. The PartsList fixture builds a four-column list in a shown
 * window. Its needed() and total() let column-fitting results be compared with what each column's
 * heading and cells measure and with the room the columns had before.
 */
#include "platform/gui/bitmapmenu.h"
#include "platform/gui/colorbutton.h"
#include "platform/gui/colordockbar.h"
#include "platform/gui/colorindicator.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/colortoolbar.h"
#include "platform/gui/flatcombobox.h"
#include "platform/gui/listcolumns.h"
#include "platform/gui/tests/guitestids.h"
#include "platform/resourcemodule.h"
#include "platform/testing/qtprinters.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <set>

namespace {

// Reads one pixel as a QColor so it compares directly against named colours.
QColor at(const QImage &image, QPoint p)
{
    return QColor(image.pixel(p));
}

CColorScheme buttonScheme()
{
    CColorScheme s;
    // COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
    s.ButtonFaceColor = 0x0000FF;  // red
    s.ButtonTextColor = 0xFF0000;  // blue
    s.HasButtonColors = 1;
    return s;
}

TEST(ColorListCtrl, HeaderIsTakenOverOnlyWithButtonColours)
{
    const CColorScheme scheme = buttonScheme();
    CColorListCtrl list;
    list.resize(300, 120);
    list.InsertColumn(0, QStringLiteral("Menge"), 100);
    list.InsertColumn(1, QStringLiteral("Text"), 150);
    // Inserting at 0 shifts the earlier columns right. "Menge" moves to index 1 and keeps its
    // width of 100, and text later set in column 2 lands under "Text".
    list.InsertColumn(0, QStringLiteral("Pos."), 40);
    EXPECT_EQ(list.headerItem()->text(0), u"Pos.");
    EXPECT_EQ(list.headerItem()->text(1), u"Menge");
    EXPECT_EQ(list.columnWidth(1), 100);
    list.InsertItem(0, QStringLiteral("1"));
    list.SetItemText(0, 2, QStringLiteral("Schalter"));
    EXPECT_EQ(list.GetItemText(0, 2), u"Schalter");
    EXPECT_EQ(list.GetItemCount(), 1);

    CColorScheme none;
    list.SetColors(&none);
    // A scheme without HasButtonColors leaves the header to Qt; only a scheme with button colours
    // makes the list take over drawing it.
    EXPECT_FALSE(list.Header()->IsTakenOver());
    list.SetColors(&scheme);
    ASSERT_TRUE(list.Header()->IsTakenOver());
    list.show();
    const QImage header = list.Header()->grab().toImage();
    EXPECT_EQ(at(header, QPoint(20, 2)), QColor(Qt::red));  // face
    // At x 40, the width of the first column "Pos.", the header draws its divider in the scheme's
    // text colour.
    EXPECT_EQ(at(header, QPoint(40, 3)), QColor(Qt::blue));  // the line at the first item's right edge
}

TEST(ColorListCtrl, OwnerDataRowsAskForTheirTextsOnlyWhenShown)
{
    CColorListCtrl list;
    list.resize(300, 120);
    list.InsertColumn(0, QStringLiteral("Art-Nr"), 100);
    list.InsertColumn(1, QStringLiteral("E-Preis"), 100);
    list.headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    std::set<int> asked;
    // In owner-data mode the rows hold no texts. The callback is asked for a cell only when it is
    // painted or read, and the set records which rows were requested.
    list.SetOwnerData(100000, [&asked](int row, int column) {
        asked.insert(row);
        return QStringLiteral("%1/%2").arg(row).arg(column);
    });
    EXPECT_EQ(list.GetItemCount(), 100000);
    EXPECT_TRUE(asked.empty());
    list.grab();
    EXPECT_FALSE(asked.empty());
    // The list is only 120 pixels high, so a grab paints just its first rows, and none of the
    // other 100000 rows is asked for.
    EXPECT_LT(*asked.rbegin(), 50);  // the rows in sight only
    // Reading a cell far out of view still goes through the callback and returns its "row/column"
    // text.
    EXPECT_EQ(list.GetItemText(76543, 1), u"76543/1");
    // The heading's alignment for column 1 is carried over to the rows' cells.
    EXPECT_EQ(list.topLevelItem(5)->textAlignment(1), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST(ListColumns, WidthsArePercentagesOfTheClientWidth)
{
    QWidget window;
    auto *list = new CColorListCtrl(&window);
    for (int c = 0; c < 5; ++c)
        list->InsertColumn(c, QStringLiteral("Spalte"));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    window.resize(700, 300);
    window.show();
    // Adds the frame, which is the list width minus the viewport width, so that the viewport
    // itself is exactly 500 pixels wide; the percentages are taken of that width.
    list->resize(500 + list->width() - list->viewport()->width(), 200);
    ASSERT_EQ(list->viewport()->width(), 500);
    // Each width is a percentage of 500: 8 gives 40, 15 gives 75, 57 gives 285, and 10 gives 50.
    // The sixth percentage has no column and changes nothing.
    SetListColumnWidths(list, {8, 15, 57, 10, 10, 30});
    QList<int> widths;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        widths.append(list->columnWidth(c));
    EXPECT_EQ(widths, (QList<int>{40, 75, 285, 50, 50}));
    // No list: nothing happens.
    SetListColumnWidths(nullptr, {50, 50, 50, 50, 50});
    EXPECT_EQ(list->columnWidth(0), 40);
}

TEST(ListColumns, NarrowColumnsTakeWhatTheirHeadingsNeedFromTheWidest)
{
    CColorListCtrl list;
    const QStringList headings{"Pos", "Anzahl", "Beschreibung", "Einzelpreis", "Gesamtpreis"};
    for (int c = 0; c < headings.size(); ++c)
        list.InsertColumn(c, headings[c]);
    const auto setWidths = [&list](const QList<int> &widths) {
        for (int c = 0; c < widths.size(); ++c)
            list.setColumnWidth(c, widths[c]);
    };
    const auto widths = [&list] {
        QList<int> w;
        for (int c = 0; c < list.columnCount(); ++c)
            w << list.columnWidth(c);
        return w;
    };
    // The percentages of a list 400 pixels wide cut "Anzahl" and the prices.
    setWidths({28, 20, 280, 36, 36});
    int before = 0;
    for (int w : widths())
        before += w;
    // Columns that cut their heading are widened to the heading's width, and the room comes out of
    // the widest column, so the sum of the widths stays what it was before.
    FitColumnsToContents(&list);
    int total = 0;
    for (int c = 0; c < headings.size(); ++c) {
        EXPECT_GE(list.columnWidth(c), HeadingWidth(&list, c)) << c;
        total += list.columnWidth(c);
    }
    EXPECT_EQ(total, before);  // the description gave what the others took
    EXPECT_EQ(list.columnWidth(1), HeadingWidth(&list, 1));
    EXPECT_GT(list.columnWidth(2), HeadingWidth(&list, 2));

    // Wide enough: the widths stand.
    setWidths({70, 50, 700, 90, 90});
    FitColumnsToContents(&list);
    EXPECT_EQ(widths(), (QList<int>{70, 50, 700, 90, 90}));

    // Too narrow for every heading: each keeps its heading (or the header's
    // smallest section), the list scrolls.
    setWidths({7, 5, 70, 9, 9});
    FitColumnsToContents(&list);
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(list.columnWidth(c), std::max(HeadingWidth(&list, c), list.header()->minimumSectionSize())) << c;
}

// Qt's own measure of a column's contents, which it resizes a column to.
class MeasuredList : public CColorListCtrl
{
public:
    using CColorListCtrl::CColorListCtrl;
    using CColorListCtrl::sizeHintForColumn;
};

// A parts list: amount with the row's picture, description, producer and
// discount group, price.
class PartsList : public ::testing::Test
{
protected:
    // The first row pairs a long description with a 16×16 picture in column 0, so the amount
    // column needs room for the icon beside "1250.75".
    PartsList()
    {
        list->setIconSize(QSize(16, 16));
        for (const char *heading : {"Anzahl", "Beschreibung", "RG", "Einzelpreis"})
            list->InsertColumn(list->GetColumnCount(), QString::fromUtf8(heading));
        QPixmap dot(16, 16);
        dot.fill(Qt::green);
        addRow({"1250.75", "Montage und Inbetriebnahme der Unterverteilung mit Pruefprotokoll", "LUMENTRA 20",
                "1234.56"});
        list->topLevelItem(0)->setIcon(0, QIcon(dot));
        addRow({"1", "Wippe", "LUMENTRA 10", "3.40"});
        window.resize(700, 300);
        window.show();
    }
    void addRow(const QStringList &texts)
    {
        const int row = list->InsertItem(list->GetItemCount(), texts[0]);
        for (int c = 1; c < texts.size(); ++c)
            list->SetItemText(row, c, texts[c]);
    }
    // What the column needs to show its heading and every text whole.
    int needed(int column) const
    {
        // Starts from the heading or the header's smallest section, whichever is larger, then lets
        // each row's cell raise it.
        int width = std::max(HeadingWidth(list, column), list->header()->minimumSectionSize());
        for (int r = 0; r < list->GetItemCount(); ++r)
            width = std::max(width, CellWidth(list, list->model()->index(r, column)));
        return width;
    }
    int total() const
    {
        // The sum of all column widths, used to check that fitting only moves room between
        // columns.
        int sum = 0;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            sum += list->columnWidth(c);
        return sum;
    }

    QWidget window;
    // The list is a child of window, which deletes it when the fixture ends.
    MeasuredList *list = new MeasuredList(&window);
};

TEST_F(PartsList, ACellNeedsWhatTheListItselfMeasuresForItsContents)
{
    // For each column, the widest CellWidth over the rows must equal Qt's own sizeHintForColumn,
    // which MeasuredList makes reachable.
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        int cells = 0;
        for (int r = 0; r < list->GetItemCount(); ++r)
            cells = std::max(cells, CellWidth(list, list->model()->index(r, c)));
        EXPECT_EQ(cells, list->sizeHintForColumn(c)) << c;
    }
    // The picture takes its room beside the text.
    EXPECT_GE(CellWidth(list, list->model()->index(0, 0)),
              list->fontMetrics().horizontalAdvance(QStringLiteral("1250.75")) + 16);
}

TEST_F(PartsList, NumbersTakeWhatTheyNeedAndTheDescriptionEndsInDots)
{
    // What 8, 57, 10, 10 percent of a narrow list give.
    for (int c = 0; c < 4; ++c)
        list->setColumnWidth(c, QList<int>{30, 220, 40, 40}[c]);
    const int before = total();
    // The widths 30, 220, 40 and 40 are too narrow for the amounts, producers and prices. Fitting
    // gives columns 0, 2 and 3 exactly what they need and takes all of it from the description,
    // which still keeps at least its heading's width.
    FitColumnsToContents(list);
    for (int c : {0, 2, 3})
        EXPECT_EQ(list->columnWidth(c), needed(c)) << c;
    EXPECT_EQ(total(), before);
    EXPECT_LT(list->columnWidth(1), needed(1));
    EXPECT_GE(list->columnWidth(1), HeadingWidth(list, 1));

    // Room to spare: the widths stand.
    for (int c = 0; c < 4; ++c)
        list->setColumnWidth(c, QList<int>{90, 900, 120, 100}[c]);
    FitColumnsToContents(list);
    EXPECT_EQ(list->columnWidth(0), 90);
    EXPECT_EQ(list->columnWidth(1), 900);

    // A roomy column gives what it does not need before the description shrinks.
    for (int c = 0; c < 4; ++c)
        list->setColumnWidth(c, QList<int>{30, 300, 40, 200}[c]);
    FitColumnsToContents(list);
    EXPECT_EQ(list->columnWidth(1), 300);
    // Column 3 has room to spare, so the growth of columns 0 and 2 comes out of it and the
    // description keeps its 300. For example, if column 0 needed 60 and column 2 needed 80, column
    // 3 would drop from 200 to 200 - 30 - 40 = 130.
    EXPECT_EQ(list->columnWidth(3), 200 - (needed(0) - 30) - (needed(2) - 40));
}

TEST_F(PartsList, KeptWidthsFollowTheScrollBarThatMoreRowsBring)
{
    list->resize(500, 100);
    QApplication::processEvents();
    // The kept percentages are applied again when the viewport width changes, so the widths follow
    // the vertical scroll bar once it appears.
    KeepListColumnWidths(list, {8, 57, 10, 25});
    for (int r = 0; r < 30; ++r)
        addRow({"1", "Wippe", "LUMENTRA 10", "3.40"});
    // The rows are laid out, then the scroll bar comes.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    // A horizontal maximum of 0 means the columns fit the narrowed viewport without sideways
    // scrolling.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    int percents = 0;
    for (int percent : {8, 57, 10, 25})
        percents += int(percent * (list->viewport()->width() * 0.01));
    EXPECT_EQ(total(), percents);
}

TEST(FlatComboBox, DropButtonTakesTheSchemeColours)
{
    const CColorScheme scheme = buttonScheme();
    CFlatComboBox combo;
    combo.addItem(QStringLiteral("Stk."));
    combo.resize(120, combo.sizeHint().height());
    const QRect drop = combo.DropButtonRect();
    // Before SetColors the drop button is drawn in the style's colours, so the red face must not
    // be there yet.
    EXPECT_NE(at(combo.grab().toImage(), drop.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    combo.SetColors(&scheme);
    const QImage shot = combo.grab().toImage();
    EXPECT_EQ(at(shot, drop.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    // The drop button ends two pixels inside the combo's right edge.
    EXPECT_EQ(drop.right(), combo.width() - 1 - 2);
}

TEST(ColorButton, DisabledOwnerDrawnButtonShowsTheCheckerboard)
{
    const CColorScheme scheme = buttonScheme();
    CColorButton button;
    button.setText(QStringLiteral("OK"));
    button.resize(75, 23);
    button.SetColors(&scheme);
    // Without the owner-draw style the scheme is not used.
    EXPECT_NE(at(button.grab().toImage(), QPoint(4, 4)), QColor(Qt::red));
    button.SetOwnerDraw(true);
    EXPECT_EQ(at(button.grab().toImage(), QPoint(4, 4)), QColor(Qt::red));
    button.setEnabled(false);
    const QImage shot = button.grab().toImage();
    const QColor systemFace = button.palette().color(QPalette::Active, QPalette::Button);
    // The disabled owner-drawn face alternates pixel by pixel. Where x + y is even the system
    // button colour shows, and where it is odd the scheme's red shows, so (4,4) and (5,4) fall on
    // different squares.
    EXPECT_EQ(at(shot, QPoint(4, 4)), systemFace);  // x + y even
    EXPECT_EQ(at(shot, QPoint(5, 4)), QColor(Qt::red));
}

TEST(ColorIndicator, SetStoresAndSetColorsRedraws)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Qt::white);
    parent.setPalette(pal);
    parent.resize(40, 40);
    auto *lamp = new CColorIndicator(&parent);
    lamp->setGeometry(0, 0, 21, 21);
    lamp->Set(0x000000, 0x00FF00, CColorIndicator::Ellipse);
    // Set stores the fill, so FillColor returns it. SetColors then repaints with the new fill,
    // which the parent's grab shows at the centre.
    EXPECT_EQ(lamp->FillColor(), 0x00FF00u);
    lamp->SetColors(0x000000, 0x0000FF);
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(at(shot, QPoint(10, 10)), QColor(Qt::red));
    EXPECT_EQ(at(shot, QPoint(0, 0)), QColor(Qt::white));  // outside the ellipse the parent shows
}

TEST(ColorToolBarAndDockBar, BarBackgroundAndPicturesFromTheStrip)
{
    CColorScheme scheme;
    scheme.BarBkColor = 0xFF0000;  // blue
    scheme.HasBarBk = 1;

    QMainWindow frame;
    frame.menuBar()->addMenu(QStringLiteral("&Projekt"));
    frame.setCentralWidget(new QWidget);
    frame.statusBar()->showMessage(QStringLiteral("Bereit"));
    auto *bar = new CColorToolBar;
    bar->SetColors(&scheme);
    bar->addAction(QStringLiteral("Neu"));
    bar->addAction(QStringLiteral("Oeffnen"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Speichern"));
    frame.addToolBar(Qt::TopToolBarArea, bar);
    CColorDockBar dock;
    dock.SetColors(&scheme);
    ASSERT_TRUE(dock.Create(&frame, Qt::TopToolBarArea));
    frame.resize(500, 300);
    frame.show();
    QApplication::processEvents();

    // The strip is filled with the mask colour, and only the second 16-pixel picture gets a dark
    // green square, at 4 to 11 in both directions of that picture.
    const QColor mask(192, 192, 192);
    QImage strip(48, 15, QImage::Format_RGB32);
    strip.fill(mask);
    QPainter(&strip).fillRect(QRect(16 + 4, 4, 8, 8), Qt::darkGreen);
    bar->SetBitmap(strip);
    // A 48-pixel strip cut into 16×15 pictures gives three images, and the mask colour becomes
    // transparent in each.
    bar->CreateImageLists(QSize(16, 15), mask);
    ASSERT_EQ(bar->NormalImages().size(), 3u);
    EXPECT_EQ(bar->HotImages().size(), 3u);
    const QImage second = bar->NormalImages()[1].toImage();
    EXPECT_EQ(qAlpha(second.pixel(0, 0)), 0);  // the mask colour is transparent
    EXPECT_EQ(QColor(second.pixel(8, 8)), QColor(Qt::darkGreen));
    // The separator at index 2 takes no picture, so the action at index 3, "Speichern", still gets
    // one.
    EXPECT_FALSE(bar->actions()[3]->icon().isNull());  // separators take no picture

    const QRect area = dock.AreaRect();
    // The dock bar's area lies exactly between the menu bar's bottom and the central widget's top.
    EXPECT_EQ(area.top(), frame.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(area.bottom(), frame.centralWidget()->geometry().top() - 1);
    EXPECT_EQ(dock.geometry(), area);
    const QImage shot = frame.grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral("/tmp/varnex_toolbar_dockbar.png")));
    // The tool bar spans its area, so the dock bar behind it is checked on its own.
    EXPECT_EQ(at(shot, bar->geometry().bottomRight() - QPoint(5, 3)), QColor(Qt::blue));
    EXPECT_EQ(at(dock.grab().toImage(), QPoint(3, 3)), QColor(Qt::blue));
    CColorScheme none;
    dock.SetColors(&none);
    EXPECT_NE(at(dock.grab().toImage(), QPoint(3, 3)), QColor(Qt::blue));  // without the bar colour it draws nothing
}

TEST(BitmapMenu, MeasuringRaisesTheSharedTextMarginUntilTheNextMenu)
{
    CBitmapMenu menu(nullptr);
    const CBitmapMenu::ItemRecord item{57600, QStringLiteral("Titel"), false};
    const CBitmapMenu::ItemRecord separator{0, QString(), false};
    const CBitmapMenu::ItemRecord top{0xFFFFFFFF, QStringLiteral("Hinzufuegen"), true};
    // The text margin is shared by every CBitmapMenu, and constructing a new menu resets it to 3,
    // as the end of the test shows.
    EXPECT_EQ(CBitmapMenu::SharedMetrics().textMarginY, 3);
    EXPECT_EQ(menu.MeasureItem(separator, QSize(0, 13)).height(), 7);
    // Measuring this item raises the shared margin from 3 to 4 and gives a height of 22.
    // Separators measured after that grow from 7 to 9 with the new margin.
    EXPECT_EQ(menu.MeasureItem(item, QSize(40, 13)), QSize(72, 22));
    EXPECT_EQ(CBitmapMenu::SharedMetrics().textMarginY, 4);
    EXPECT_EQ(menu.MeasureItem(item, QSize(40, 13)), QSize(72, 22));  // 21 raised to 22, margin unchanged
    EXPECT_EQ(CBitmapMenu::SharedMetrics().textMarginY, 4);
    EXPECT_EQ(menu.MeasureItem(separator, QSize(0, 13)).height(), 9);
    EXPECT_EQ(menu.MeasureItem(top, QSize(70, 13)), QSize(55, 20));
    EXPECT_EQ(menu.MeasureItem(item, QSize(40, 20)), QSize(72, 28));  // tall enough: not raised
    CBitmapMenu next(nullptr);
    EXPECT_EQ(CBitmapMenu::SharedMetrics().textMarginY, 3);
}

TEST(BitmapMenu, LoadsAMenuOwnerDrawnWithChildMenus)
{
    platform::ResourceModule module("GuiTest");
    QWidget owner;
    CBitmapMenu menu(&owner);
    // An id the module lacks makes LoadMenu fail.
    EXPECT_FALSE(menu.LoadMenu(module, 4711));
    ASSERT_TRUE(menu.LoadMenu(module, guitest::IDR_MAINFRAME));
    ASSERT_EQ(menu.Records().size(), 4u);
    // The top-level entry has command id 0xFFFFFFFF and is flagged topLevel, while item 3 of the
    // Projekt menu has id 0, like a separator.
    EXPECT_EQ(menu.Records()[0].commandId, 0xFFFFFFFFu);
    EXPECT_EQ(menu.Records()[0].text, u"&Projekt");
    EXPECT_TRUE(menu.Records()[0].topLevel);
    CBitmapMenu *projekt = menu.SubMenu(0);
    ASSERT_TRUE(projekt);
    EXPECT_FALSE(projekt->IsTopLevel());
    ASSERT_EQ(projekt->Records().size(), 7u);
    EXPECT_EQ(projekt->Records()[0].commandId, 57600u);
    EXPECT_EQ(projekt->Records()[0].text, u"&Neu\tStrg+N");
    EXPECT_EQ(projekt->Records()[3].commandId, 0u);

    CBitmapMenu *view = menu.SubMenu(1);
    ASSERT_TRUE(view);
    view->adjustSize();
    const QImage shot = view->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral("/tmp/varnex_bitmapmenu.png")));
    const CBitmapMenu::Metrics &m = CBitmapMenu::SharedMetrics();
    const QRect first = view->actionGeometry(view->actions()[0]);
    // The first item of the view menu is checked, so its box in the left column is drawn in the
    // frame colour. Its bottom row shows the column background at the left and the item background
    // at the right.
    EXPECT_EQ(at(shot, first.topLeft() + QPoint(3, 3)).rgb(), m.frame.rgb());  // the checked item's box in the column
    EXPECT_EQ(at(shot, QPoint(first.left() + 1, first.bottom())).rgb(), m.columnBackground.rgb());
    EXPECT_EQ(at(shot, QPoint(first.right() - 2, first.bottom() - 1)).rgb(), m.itemBackground.rgb());
}

}  // namespace
