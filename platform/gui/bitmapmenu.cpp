/*
 * Lets a menu draw its own items: each CBitmapMenu installs a proxy style that hands menu-item
 * measuring and drawing to the menu's MeasureItem and DrawItem, with an ItemRecord built from Qt's
 * style option. LoadMenu fills the menu from a resource template and creates nested CBitmapMenus
 * for its sub-menus. MakeOwnerDraw then records every item and recurses into those sub-menus,
 * marking them as not top-level. All menus share one static Metrics. The constructor resets it
 * from the owner's palette, and MeasureItem can raise its text margin, which changes every later
 * measure and draw.
 */
#include "platform/gui/bitmapmenu.h"

#include "platform/gui/templatemenu.h"
#include "platform/resourcemodule.h"

#include <QAction>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// Hands the measuring and drawing of one menu's items to the menu.
class BitmapMenuStyle : public QProxyStyle
{
public:
    // The menu is not owned here; the menu owns this style through m_style.
    explicit BitmapMenuStyle(const CBitmapMenu *menu) : m_menu(menu) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type != CT_MenuItem || !item)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        // Items are measured in the menu's font. Tabs are expanded for the width, but the height
        // is always one line, however many lines the text has.
        const QFontMetrics fm(m_menu->font());
        const QSize extent = fm.size(Qt::TextExpandTabs, item->text);
        return m_menu->MeasureItem(record(*item), QSize(extent.width(), fm.height()));
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element != CE_MenuItem || !item) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Turns Qt's state flags into ItemState bits; for example, a selected, disabled and
        // checked item gives 0x1 | 0x2 | 0x8 = 0xB.
        int state = 0;
        if (item->state & State_Selected)
            state |= CBitmapMenu::Selected;
        if (!(item->state & State_Enabled))
            state |= CBitmapMenu::Grayed;
        if (item->checked)
            state |= CBitmapMenu::Checked;
        m_menu->DrawItem(*painter, record(*item), item->rect, state);
    }

private:
    // Built from the style option rather than from m_records, so the command id is only a category
    // here. Every ordinary command gets 1, and DrawItem and MeasureItem only test it against 0.
    CBitmapMenu::ItemRecord record(const QStyleOptionMenuItem &item) const
    {
        CBitmapMenu::ItemRecord r;
        r.text = item.text;
        r.topLevel = m_menu->IsTopLevel();
        r.commandId = item.menuItemType == QStyleOptionMenuItem::Separator ? 0
                      : item.menuItemType == QStyleOptionMenuItem::SubMenu ? 0xFFFFFFFF
                                                                             : 1;
        return r;
    }

    const CBitmapMenu *m_menu;
};

}  // namespace

CBitmapMenu::Metrics &CBitmapMenu::SharedMetrics()
{
    // A function-local static: one Metrics for every menu, created on first use.
    static Metrics metrics;
    return metrics;
}

// With no parent, the owner becomes the Qt parent, so the menu is deleted with its owner.
CBitmapMenu::CBitmapMenu(QWidget *owner, QWidget *parent) : QMenu(parent ? parent : owner), m_owner(owner)
{
    // Without an owner, the menu's own palette supplies the colours.
    const QPalette pal = owner ? owner->palette() : palette();
    Metrics &m = SharedMetrics();
    // Resetting drops any text margin raised by earlier measuring. Sub-menus created by LoadMenu
    // run this constructor too, so each of them resets the metrics again.
    m = Metrics();
    m.itemBackground = pal.color(QPalette::Base);
    m.columnBackground = pal.color(QPalette::Window);
    m.topLevelBackground = pal.color(QPalette::Window);
    m.text = pal.color(QPalette::WindowText);
    m.disabledText = pal.color(QPalette::Disabled, QPalette::WindowText);
    m.selectionFill = pal.color(QPalette::Highlight);
    m.disabledSelectionFill = pal.color(QPalette::Base);
    m.frame = pal.color(QPalette::Dark);
    m.separator = pal.color(QPalette::Window);
    if (owner)
        setFont(owner->font());
}

CBitmapMenu::~CBitmapMenu()
{
    // The style must outlive the widget's use of it.
    setStyle(nullptr);
}

bool CBitmapMenu::LoadMenu(const platform::ResourceModule &module, int id)
{
    // Everything is cleared before the lookup, so a missing menu leaves the menu empty.
    clear();
    m_children.clear();
    m_records.clear();
    const platform::MenuTemplate *t = module.menu(id);
    if (!t)
        return false;
    // Sub-menus are made as CBitmapMenu with the same owner, so MakeOwnerDraw can find them with
    // qobject_cast.
    platform::fillMenu(this, t->items, [this](QWidget *parent) -> QMenu * { return new CBitmapMenu(m_owner, parent); });
    MakeOwnerDraw(true);
    return true;
}

void CBitmapMenu::MakeOwnerDraw(bool topLevel)
{
    m_topLevel = topLevel;
    m_records.clear();
    m_children.clear();
    for (QAction *a : actions()) {
        ItemRecord r;
        r.topLevel = topLevel;
        if (a->isSeparator()) {
            r.commandId = 0;
        } else if (a->menu()) {
            r.commandId = 0xFFFFFFFF;
            r.text = a->menu()->title();
        } else {
            r.commandId = std::uint32_t(platform::commandId(a));
            r.text = a->text();
        }
        m_records.push_back(r);
        // A sub-menu that is a plain QMenu still gets a record, but it is not recursed into and
        // keeps its own style.
        if (auto *child = qobject_cast<CBitmapMenu *>(a->menu())) {
            m_children.push_back(child);
            child->MakeOwnerDraw(false);
        }
    }
    // The style is created once per menu and reused on later calls.
    if (!m_style)
        m_style = std::make_unique<BitmapMenuStyle>(this);
    setStyle(m_style.get());
}

CBitmapMenu *CBitmapMenu::SubMenu(int position) const
{
    const QList<QAction *> list = actions();
    if (position < 0 || position >= list.size())
        return nullptr;
    return qobject_cast<CBitmapMenu *>(list[position]->menu());
}

QSize CBitmapMenu::MeasureItem(const ItemRecord &item, QSize textExtent) const
{
    Metrics &m = SharedMetrics();
    // A top-level item ignores the measured text: for example, "File" gives 20 x 20.
    if (item.topLevel)
        return QSize(5 * int(item.text.size()), 20);
    // With the default metrics and text 60 pixels wide, the width is 60 + 16 + 2 * (5 + 3) = 92.
    QSize size(textExtent.width() + m.imageWidth + 2 * (m.textGap + m.imageMarginX),
               textExtent.height() + 2 * m.textMarginY);
    if (item.commandId == 0) {
        // A separator is 2 * 3 + 1 = 7 pixels high.
        size.setHeight(2 * m.textMarginY + 1);
        return size;
    }
    // A minimum height of 16 + 2 * 3 = 22. A 14-pixel text gives 14 + 6 = 20, so textMarginY rises
    // by 1 to 4 and the height becomes 22. The next such item then measures 14 + 8 = 22 and
    // changes nothing.
    const int least = m.imageHeight + 2 * m.imageMarginY;
    if (size.height() < least) {
        m.textMarginY += (least - size.height()) / 2;
        size.setHeight(least);
    }
    return size;
}

void CBitmapMenu::DrawItem(QPainter &p, const ItemRecord &item, const QRect &rect, int state) const
{
    const Metrics &m = SharedMetrics();
    // The picture column is 16 + 2 * 3 = 22 pixels wide by default. Top-level items get a null
    // rectangle here, so nothing is filled for them.
    const int columnWidth = m.imageWidth + 2 * m.imageMarginX;
    const QRect column = item.topLevel ? QRect() : QRect(rect.left(), rect.top(), columnWidth, rect.height());
    const QRect box(rect.left() + m.imageMarginX, rect.top() + m.imageMarginY, 16, 16);
    const QRect area = item.topLevel ? rect : rect.adjusted(columnWidth, 0, 0, 0);
    // The text of a non-top-level item starts 5 + 6 + 16 = 27 pixels in, below the current
    // textMarginY.
    const QRect textRect = item.topLevel ? rect.adjusted(2, 3, 0, 0)
                                         : rect.adjusted(m.textGap + 2 * m.imageMarginX + m.imageWidth, m.textMarginY, 0, 0);
    p.save();
    p.fillRect(column, m.columnBackground);
    if (item.commandId == 0) {
        p.fillRect(area, m.itemBackground);
        const int middle = area.top() + area.height() / 2;
        p.setPen(QPen(m.separator, 1));
        // The separator line runs through the middle of the area, from textGap past the column to
        // the right edge.
        p.drawLine(area.left() + m.textGap, middle, area.right(), middle);
        p.restore();
        return;
    }
    const bool grayed = state & Grayed;
    QColor textColor = grayed ? m.disabledText : m.text;
    // A disabled item is framed as selected only when selectDisabled is set; otherwise it is drawn
    // as if it were not selected.
    if ((state & Selected) && (!grayed || m.selectDisabled)) {
        p.setPen(QPen(m.frame, 1));
        p.setBrush(grayed ? m.disabledSelectionFill : m.selectionFill);
        // Shrunk by one pixel so the 1-pixel pen stays inside the item's rectangle.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        p.fillRect(area, item.topLevel ? m.topLevelBackground : m.itemBackground);
    }
    if (state & Checked) {
        p.setPen(QPen(m.frame, 1));
        p.setBrush(m.columnBackground);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        // The check mark, 7 x 7 pixels, in the middle of the box.
        const QPoint c = box.center();
        p.setPen(QPen(textColor, 2));
        p.drawPolyline(QPolygon({c + QPoint(-3, 0), c + QPoint(-1, 2), c + QPoint(3, -2)}));
    }
    p.setPen(textColor);
    p.setFont(font());
    const int flags = Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::AlignTop |
                      (item.topLevel ? Qt::AlignHCenter : Qt::AlignLeft);
    p.drawText(textRect, flags, item.text);
    p.restore();
}
