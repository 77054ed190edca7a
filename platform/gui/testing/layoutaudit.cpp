/*
 * Audits a laid-out host for text that shows cut and for controls that crowd one another,
 * returning one readable sentence per problem. layoutProblems checks each visible direct child's
 * fit according to its kind and records an Item with the box its text covers. It also checks the
 * lists that child holds. Once all children are gathered, it compares the group-box headings
 * against the other items, then each text item against its neighbours within minGap pixels to the
 * left and right. A null host, or a host with no problems, gives an empty list.
 */
#include "platform/gui/testing/layoutaudit.h"

#include "platform/gui/listcolumns.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeView>

#include <vector>

namespace testing_support {

namespace {

// A control as the audit sees it: the area its text (or, without text, the
// control) covers, in the host's coordinates.
struct Item
{
    const QWidget *widget = nullptr;
    QString name;
    // Starts as the widget's geometry and is narrowed to the text where the control's kind allows.
    QRect box;
    bool text = false;   // the box is the text's
    bool group = false;  // a group box or frame: only its heading counts
};

QString plain(QString text)
{
    // "&&" shows one "&", a single "&" marks the mnemonic and shows nothing.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // Single ampersands are dropped only after the doubled ones are parked as \x01, so "Save &&
    // &Exit" becomes "Save & Exit" instead of losing both.
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Names the control by its class and shown text, or by its class and object name in parentheses
// when it shows no text.
QString describe(const QWidget *w, const QString &text)
{
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    const QString shown = text.simplified();
    return shown.isEmpty() ? kind + QStringLiteral(" (") + w->objectName() + u')'
                           : kind + QStringLiteral(" \"") + shown + u'"';
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// A list's cells that do not show whole: every column but the widest (a
// description, which may end in "...") shows all its texts whole, whether
// they are scrolled into view or not.
QStringList cutCells(const QTreeView *tree, const QString &name)
{
    QStringList problems;
    const QAbstractItemModel *model = tree->model();
    const QHeaderView *header = tree->header();
    // The widest visible column, the first one on ties, is exempt; with sizes 80, 200 and 200 the
    // second column is exempt.
    int widest = -1;
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section) &&
            (widest < 0 || header->sectionSize(section) > header->sectionSize(widest)))
            widest = section;
    for (int section = 0; section < header->count(); ++section) {
        if (section == widest || header->isSectionHidden(section))
            continue;
        // Only the rows directly under the root index are checked, each one whether or not it is
        // scrolled into view.
        for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, section, tree->rootIndex());
            if (const int needed = CellWidth(tree, index); needed > header->sectionSize(section)) {
                problems << QStringLiteral("column \"%1\" of %2 cuts \"%3\" (needs %4, has %5)")
                                .arg(model->headerData(section, Qt::Horizontal).toString(), name,
                                     index.data().toString())
                                .arg(needed)
                                .arg(header->sectionSize(section));
                // One report per column: the first cut cell ends the search in that column.
                break;
            }
        }
    }
    return problems;
}

// A tree without headings shows names: each one, indented to its depth,
// shows whole in the tree's client width, also one scrolled or folded out
// of view.
QStringList cutNames(const QTreeView *tree, const QString &name)
{
    QStringList problems;
    const QAbstractItemModel *model = tree->model();
    // The usable width is the smaller of column 0 and the viewport, so a column wider than the
    // visible area cannot hide a cut.
    const int width = std::min(tree->columnWidth(0), tree->viewport()->width());
    // Depth first with an explicit stack; the top level starts at depth 1 when the root is
    // decorated, leaving room for the expand sign.
    std::vector<std::pair<QModelIndex, int>> pending{{tree->rootIndex(), tree->rootIsDecorated() ? 1 : 0}};
    while (!pending.empty()) {
        const auto [parent, depth] = pending.back();
        pending.pop_back();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // The needed width is the indentation per level plus the cell's width; e.g. depth 2
            // with an indentation of 20 and a cell of 90 needs 130. Every cut name is reported,
            // not only the first.
            if (const int needed = depth * tree->indentation() + CellWidth(tree, index); needed > width)
                problems << QStringLiteral("%1 cuts \"%2\" (needs %3, has %4)")
                                .arg(name, index.data().toString())
                                .arg(needed)
                                .arg(width);
            // The children of every row are visited, whether it is collapsed or expanded.
            pending.emplace_back(index, depth + 1);
        }
    }
    return problems;
}

// The lists of a control: itself, or those that fill a custom area.
std::vector<const QTreeView *> listsOf(const QWidget *w)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(w))
        return {tree};
    // Otherwise, only the trees under the control that are visible, at any depth, are audited.
    std::vector<const QTreeView *> lists;
    for (const QTreeView *tree : w->findChildren<QTreeView *>())
        if (tree->isVisibleTo(w))
            lists.push_back(tree);
    return lists;
}

}  // namespace

int captionRoom(const QString &caption)
{
    // The theme's font for window titles; "sans" is DejaVu Sans here as it
    // is for the window manager.
    QFont title(QStringLiteral("sans"));
    title.setPixelSize(11);  // 8 points at 96 dpi
    title.setBold(true);
    // Measured: a window 143 pixels wide shows a caption of 35 pixels whole
    // and one of 40 pixels only with an ellipsis.
    constexpr int kIconAndButtons = 108;
    // By that measurement, 143 minus 35 leaves 108 for the icon and buttons, so a caption 35
    // pixels wide needs a window at least 143 wide.
    return QFontMetrics(title).horizontalAdvance(caption) + kIconAndButtons;
}

QStringList layoutProblems(const QWidget *host, int minGap)
{
    QStringList problems;
    if (!host)
        return problems;
    // Only a window with a title has its caption checked.
    if (host->isWindow() && !host->windowTitle().isEmpty() && captionRoom(host->windowTitle()) > host->width())
        problems << QStringLiteral("the caption \"%1\" is cut (needs %2, has %3)")
                        .arg(host->windowTitle())
                        .arg(captionRoom(host->windowTitle()))
                        .arg(host->width());
    std::vector<Item> items;
    std::vector<std::pair<QRect, QString>> headings;  // group box headings

    // Only direct children are audited; hidden ones and separate windows add no Item, so they take
    // part in no overlap test.
    for (const QWidget *w : host->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isHidden() || w->isWindow())
            continue;
        const QRect g = w->geometry();
        const QFontMetrics fm(w->font());
        Item item{w, describe(w, QString()), g};

        // A control reaching outside the host is reported and is still audited further.
        if (!host->rect().contains(g))
            problems << item.name + QStringLiteral(" reaches out of the window (%1,%2 %3 in %4)")
                                        .arg(g.x()).arg(g.y()).arg(sizeText(g.size()), sizeText(host->size()));

        // A label showing a pixmap matches none of the kinds below and keeps its geometry as its
        // box, without text.
        if (const auto *label = qobject_cast<const QLabel *>(w); label && label->pixmap().isNull()) {
            const QString text = label->text();
            item.name = describe(w, text);
            if (!text.isEmpty()) {
                const QRect cr = label->contentsRect();
                int flags = int(label->alignment());
                if (label->wordWrap())
                    flags |= Qt::TextWordWrap;
                // Measured in the label's contents width with a practically unlimited height, so
                // the full height of the wrapped text shows.
                const QRect needed = fm.boundingRect(QRect(cr.x(), cr.y(), cr.width(), 100000), flags, text);
                // A template's line of 8 units may round to a pixel or two
                // less than the font's full height; that cuts no glyph.
                if (needed.height() > cr.height() + 2 || needed.width() > cr.width())
                    problems << item.name + QStringLiteral(" is cut (needs %1, has %2)")
                                                .arg(sizeText(needed.size()), sizeText(cr.size()));
                // Aligned as the label aligns it, at most as high as the label.
                QRect box = needed.intersected(QRect(cr.x(), cr.y(), cr.width(), 100000));
                // The box never grows past the label's contents height and is centred when the
                // label centres vertically; translating by the geometry puts it in host
                // coordinates.
                box.setHeight(std::min(box.height(), cr.height()));
                if (label->alignment() & Qt::AlignVCenter)
                    box.moveTop(cr.y() + (cr.height() - box.height()) / 2);
                item.box = box.translated(g.topLeft());
                item.text = true;
            }
        } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
            item.group = true;
            const QString title = plain(group->title());
            item.name = describe(w, title);
            if (!title.isEmpty()) {
                // The heading starts two pixels before an indent of one average character plus
                // two, is four pixels wider than the title and one font height tall; a heading
                // that passes the box's right edge is reported.
                const int indent = fm.averageCharWidth() + 2;
                const QRect heading(g.x() + indent - 2, g.y(), fm.horizontalAdvance(title) + 4, fm.height());
                if (heading.right() > g.right())
                    problems << item.name + QStringLiteral(" heading is cut");
                // Headings are kept apart because the group item itself takes part in no overlap
                // test.
                headings.emplace_back(heading, item.name);
            }
        } else if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
            const auto *button = static_cast<const QAbstractButton *>(w);
            item.name = describe(w, plain(button->text()));
            const QSize needed = button->sizeHint();
            // The box itself must show whole; the text's line may round a pixel short.
            const int box = button->style()->pixelMetric(qobject_cast<const QCheckBox *>(w) ? QStyle::PM_IndicatorHeight
                                                                                          : QStyle::PM_ExclusiveIndicatorHeight,
                                                         nullptr, w);
            // The indicator must fit the height whole, while the text line may be up to 2 pixels
            // taller than the geometry.
            if (needed.width() > g.width() || box > g.height() || fm.height() > g.height() + 2)
                problems << item.name + QStringLiteral(" is cut (needs %1, has %2)")
                                            .arg(sizeText(needed), sizeText(g.size()));
            const int textHeight = std::min(g.height(), std::max(fm.height(), needed.height()));
            // The box is the hint's width clipped to the geometry, with a line at least the font
            // height tall where the geometry allows, centred vertically.
            item.box = QRect(g.x(), g.y() + (g.height() - textHeight) / 2, std::min(needed.width(), g.width()), textHeight);
            item.text = true;
        } else if (const auto *button = qobject_cast<const QPushButton *>(w)) {
            const QString text = plain(button->text());
            item.name = describe(w, text);
            if (!button->icon().isNull() && text.isEmpty()) {
                // A button showing only a picture needs its icon plus 2 pixels on each side.
                const QSize needed = button->iconSize() + QSize(4, 4);
                if (needed.width() > g.width() || needed.height() > g.height())
                    problems << item.name + QStringLiteral(" cuts its picture (needs %1, has %2)")
                                                .arg(sizeText(needed), sizeText(g.size()));
            } else if (!text.isEmpty() && !text.contains(u'\n')) {
                // A single-line caption counts as cut only when it is wider than the button less 8
                // and also, wrapped to that width, taller than the height less 6; captions with a
                // line break are not checked.
                const int needed = fm.horizontalAdvance(text) + 8;
                if (needed > g.width() && fm.boundingRect(QRect(0, 0, g.width() - 8, 100000), Qt::TextWordWrap, text).height() > g.height() - 6)
                    problems << item.name + QStringLiteral(" is cut (needs %1, has %2)").arg(needed).arg(g.width());
            }
        } else if (qobject_cast<const QFrame *>(w) && w->metaObject()->className() == QByteArrayLiteral("QFrame")) {
            // The exact class name keeps QFrame subclasses out, so only plain frames are left out
            // of the overlap checks, as group boxes are.
            item.group = true;
        }

        for (const QTreeView *tree : listsOf(w)) {
            if (!tree->model())
                continue;
            // A list found inside another control is named after the tree and then the control
            // holding it.
            const QString name = tree == w ? item.name : describe(tree, QString()) + QStringLiteral(" in ") + item.name;
            // A tree without headings is checked only by the width of its names; otherwise its
            // column headings and cells are checked.
            if (tree->isHeaderHidden()) {
                problems << cutNames(tree, name);
                continue;
            }
            const QHeaderView *header = tree->header();
            const QFontMetrics hfm(header->font());
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                    continue;
                const QString heading = tree->model()->headerData(section, Qt::Horizontal).toString();
                // A heading needs its text plus the style's header margin on both sides; hidden
                // and zero-width sections are skipped.
                const int needed = hfm.horizontalAdvance(heading) + 2 * margin;
                if (!heading.isEmpty() && header->sectionSize(section) < needed)
                    problems << QStringLiteral("column heading \"%1\" of %2 is cut (needs %3, has %4)")
                                    .arg(heading, name)
                                    .arg(needed)
                                    .arg(header->sectionSize(section));
            }
            problems << cutCells(tree, name);
        }
        items.push_back(item);
    }

    // Every item that is not a group, with or without text, must keep clear of each heading,
    // including the pixel row just below it.
    for (const auto &[heading, group] : headings)
        for (const Item &item : items)
            if (!item.group && item.box.intersects(heading.adjusted(0, 0, 0, 1)))
                problems << item.name + QStringLiteral(" touches the heading of ") + group;

    // Only text items start a check; each is widened by minGap on the left and right, not
    // vertically, and compared with every item that is not a group.
    for (size_t a = 0; a < items.size(); ++a) {
        if (!items[a].text)
            continue;
        const QRect near = items[a].box.adjusted(-minGap, 0, minGap, 0);
        for (size_t b = 0; b < items.size(); ++b) {
            // Skipping text items with a lower index reports each pair of texts once; a text
            // against a control without text is checked from the text's side only.
            if (a == b || items[b].group || (items[b].text && b < a))
                continue;
            if (near.intersects(items[b].box))
                problems << items[a].name + QStringLiteral(" touches ") + items[b].name;
        }
    }
    return problems;
}

}  // namespace testing_support
