// The main dialog's tab control in the colour scheme: the current tab in the
// dialog background, the others in the button face, the background filled
// only when the scheme has it, and the standard look without button colours.
#include "catalog-plugin/gui/colortabctrl.h"

#include "platform/gui/colorscheme.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage paint(CColorTabCtrl &tabs)
{
    tabs.resize(400, tabs.sizeHint().height() + 6);
    return tabs.grab().toImage();
}

class TabControl : public ::testing::Test
{
protected:
    TabControl()
    {
        for (const char *text : {"Konfigurator", "Katalog-Einzelteile", "Einstellungen"})
            tabs.addTab(QString::fromLatin1(text));
        tabs.setCurrentIndex(1);
    }
    CColorScheme scheme;
    CColorTabCtrl tabs{&scheme};
};

TEST_F(TabControl, TabsInTheSchemesColours)
{
    scheme.HasButtonColors = 1;
    scheme.ButtonFaceColor = 0x00C08040;  // COLORREF: red 0x40, green 0x80, blue 0xC0
    scheme.ButtonTextColor = 0x00000080;
    scheme.HasDialogBk = 1;
    scheme.DialogBkColor = 0x0020E0E0;
    const QImage image = paint(tabs);
    const QPoint other = tabs.tabRect(0).topLeft() + QPoint(2, 2);
    const QPoint current = tabs.tabRect(1).topLeft() + QPoint(2, 2);
    EXPECT_EQ(image.pixelColor(other), QColor(0x40, 0x80, 0xC0));
    EXPECT_EQ(image.pixelColor(current), QColor(0xE0, 0xE0, 0x20));
    // The line at each tab's right edge in the button text colour.
    const QRect first = tabs.tabRect(0);
    EXPECT_EQ(image.pixelColor(first.right(), first.center().y()), QColor(0x80, 0, 0));
    // Below the tabs: the dialog background.
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(0xE0, 0xE0, 0x20));
}

TEST_F(TabControl, WithoutABackgroundColourOnlyTheTabsArePainted)
{
    scheme.HasButtonColors = 1;
    scheme.ButtonFaceColor = 0x00C08040;
    const QImage image = paint(tabs);
    const QColor below = image.pixelColor(image.width() - 2, image.height() - 2);
    EXPECT_NE(below, QColor(0, 0, 0));
    EXPECT_NE(below, QColor(0x40, 0x80, 0xC0));
    EXPECT_EQ(image.pixelColor(tabs.tabRect(0).topLeft() + QPoint(2, 2)), QColor(0x40, 0x80, 0xC0));
}

TEST_F(TabControl, WithoutButtonColoursItLooksStandard)
{
    QTabBar standard;
    for (int i = 0; i < tabs.count(); ++i)
        standard.addTab(tabs.tabText(i));
    standard.setDrawBase(false);
    standard.setCurrentIndex(1);
    standard.resize(400, standard.sizeHint().height() + 6);
    EXPECT_EQ(paint(tabs), standard.grab().toImage());
}

}  // namespace
