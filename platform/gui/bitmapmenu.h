#pragma once
// The owner-drawn pop-up menu of the project window's add menu (used when the
// colour scheme has menu colours): a grey picture column at the left, the
// selected item framed and filled, check marks in a framed box, no pictures.
//
// Drawing metrics are class-wide: every constructed menu resets them, and
// measuring an item lower than a picture (22 pixels) raises the text margin
// for all items measured and drawn after it, until the next menu is
// constructed. The menu's own items are top-level items (20 pixels high, 5
// pixels per character wide, text centred); the items of its sub-menus are not.

#include "platform/resourcescript.h"

#include <QColor>
#include <QMenu>

#include <cstdint>
#include <memory>
#include <vector>

class QProxyStyle;

namespace platform {
class ResourceModule;
}

class CBitmapMenu : public QMenu
{
    Q_OBJECT
public:
    struct ItemRecord
    {
        std::uint32_t commandId = 0;  // 0 a separator, 0xFFFFFFFF an item that opens a sub-menu
        QString text;
        bool topLevel = false;
    };
    enum ItemState { Selected = 0x1, Grayed = 0x2, Checked = 0x8 };
    struct Metrics
    {
        int imageWidth = 16, imageHeight = 16;
        int imageMarginX = 3, imageMarginY = 3;
        int textGap = 5;
        int textMarginY = 3;
        bool selectDisabled = false;
        QColor itemBackground, columnBackground, topLevelBackground, text, disabledText, selectionFill,
            disabledSelectionFill, frame, separator;
    };

    // `owner` gives the font items are measured in and the colours; `parent`
    // (the owner when null) owns the menu.
    explicit CBitmapMenu(QWidget *owner, QWidget *parent = nullptr);
    ~CBitmapMenu() override;

    static Metrics &SharedMetrics();

    // Loads menu `id` of the module and makes its items owner-drawn; false
    // (and an empty menu) when the module has no such menu.
    bool LoadMenu(const platform::ResourceModule &module, int id);
    void MakeOwnerDraw(bool topLevel);

    QSize MeasureItem(const ItemRecord &item, QSize textExtent) const;
    void DrawItem(QPainter &p, const ItemRecord &item, const QRect &rect, int state) const;

    const std::vector<ItemRecord> &Records() const { return m_records; }
    CBitmapMenu *SubMenu(int position) const;
    bool IsTopLevel() const { return m_topLevel; }

private:
    QWidget *m_owner;
    std::vector<ItemRecord> m_records;
    std::vector<CBitmapMenu *> m_children;  // owned through Qt's parent
    bool m_topLevel = false;
    std::unique_ptr<QProxyStyle> m_style;
};
