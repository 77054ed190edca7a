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
#include <QStatusBar>

#include <gtest/gtest.h>

#include <set>

namespace {

QColor at(const QImage &image, QPoint p)
{
    return QColor(image.pixel(p));
}

CColorScheme buttonScheme()
{
    CColorScheme s;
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
    EXPECT_FALSE(list.Header()->IsTakenOver());
    list.SetColors(&scheme);
    ASSERT_TRUE(list.Header()->IsTakenOver());
    list.show();
    const QImage header = list.Header()->grab().toImage();
    EXPECT_EQ(at(header, QPoint(20, 2)), QColor(Qt::red));  // face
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
    list.SetOwnerData(100000, [&asked](int row, int column) {
        asked.insert(row);
        return QStringLiteral("%1/%2").arg(row).arg(column);
    });
    EXPECT_EQ(list.GetItemCount(), 100000);
    EXPECT_TRUE(asked.empty());
    list.grab();
    EXPECT_FALSE(asked.empty());
    EXPECT_LT(*asked.rbegin(), 50);  // the rows in sight only
    EXPECT_EQ(list.GetItemText(76543, 1), u"76543/1");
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
    list->resize(500 + list->width() - list->viewport()->width(), 200);
    ASSERT_EQ(list->viewport()->width(), 500);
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
    FitColumnsToHeadings(&list);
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
    FitColumnsToHeadings(&list);
    EXPECT_EQ(widths(), (QList<int>{70, 50, 700, 90, 90}));

    // Too narrow for every heading: each keeps its heading (or the header's
    // smallest section), the list scrolls.
    setWidths({7, 5, 70, 9, 9});
    FitColumnsToHeadings(&list);
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(list.columnWidth(c), std::max(HeadingWidth(&list, c), list.header()->minimumSectionSize())) << c;
}

TEST(FlatComboBox, DropButtonTakesTheSchemeColours)
{
    const CColorScheme scheme = buttonScheme();
    CFlatComboBox combo;
    combo.addItem(QStringLiteral("Stk."));
    combo.resize(120, combo.sizeHint().height());
    const QRect drop = combo.DropButtonRect();
    EXPECT_NE(at(combo.grab().toImage(), drop.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    combo.SetColors(&scheme);
    const QImage shot = combo.grab().toImage();
    EXPECT_EQ(at(shot, drop.topLeft() + QPoint(2, 2)), QColor(Qt::red));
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

    const QColor mask(192, 192, 192);
    QImage strip(48, 15, QImage::Format_RGB32);
    strip.fill(mask);
    QPainter(&strip).fillRect(QRect(16 + 4, 4, 8, 8), Qt::darkGreen);
    bar->SetBitmap(strip);
    bar->CreateImageLists(QSize(16, 15), mask);
    ASSERT_EQ(bar->NormalImages().size(), 3u);
    EXPECT_EQ(bar->HotImages().size(), 3u);
    const QImage second = bar->NormalImages()[1].toImage();
    EXPECT_EQ(qAlpha(second.pixel(0, 0)), 0);  // the mask colour is transparent
    EXPECT_EQ(QColor(second.pixel(8, 8)), QColor(Qt::darkGreen));
    EXPECT_FALSE(bar->actions()[3]->icon().isNull());  // separators take no picture

    const QRect area = dock.AreaRect();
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
    EXPECT_EQ(CBitmapMenu::SharedMetrics().textMarginY, 3);
    EXPECT_EQ(menu.MeasureItem(separator, QSize(0, 13)).height(), 7);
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
    EXPECT_FALSE(menu.LoadMenu(module, 4711));
    ASSERT_TRUE(menu.LoadMenu(module, guitest::IDR_MAINFRAME));
    ASSERT_EQ(menu.Records().size(), 4u);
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
    EXPECT_EQ(at(shot, first.topLeft() + QPoint(3, 3)).rgb(), m.frame.rgb());  // the checked item's box in the column
    EXPECT_EQ(at(shot, QPoint(first.left() + 1, first.bottom())).rgb(), m.columnBackground.rgb());
    EXPECT_EQ(at(shot, QPoint(first.right() - 2, first.bottom() - 1)).rgb(), m.itemBackground.rgb());
}

}  // namespace
