/*
 * Builds the project form from its dialog template, colours it, and fills a tree list with one row
 * per print line of the document, mapping each row back to a position index. The constructor
 * creates the template's controls and connects each form button to OnCommand. OnInitialUpdate must
 * then run once to record anchors, load the state icons, add columns, create the command object
 * and do the first fill. FillPositionList rebuilds rows, total, overall lamp and price pictures
 * together and selects the rows of marked positions again. OnSize moves anchored controls from
 * their recorded places, and button commands go through the view's command map and then the
 * document's.
 */
#include "window/gui/varnexexeview.h"

#include "core/generalsettings.h"
#include "core/gui/appresources.h"
#include "core/gui/programresources.h"
#include "core/gui/varnexexedoc.h"
#include "core/pricesettings.h"
#include "core/resources/stringids.h"
#include "platform/gui/colorbutton.h"
#include "platform/gui/colorindicator.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/colorscheme.h"
#include "platform/gui/listcolumns.h"
#include "platform/gui/picture.h"
#include "platform/gui/templatedialog.h"
#include "platform/resourcemodule.h"
#include "platform/stringformat.h"
#include "print/printdata.h"
#include "print/printdatabuilder.h"
#include "window/gui/positionlistrows.h"
#include "window/gui/projectviewcommands.h"
#include "window/gui/resources/dialogids.h"

#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// Lamp colours (COLORREF).
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGreen = 0x33FF66;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kRed = 0x0000CC;

// The picture of each state image, in image-list order: none, ok, error, incomplete.
constexpr int kStateBitmaps[] = {varnexexe::IDB_STATE_NONE, varnexexe::IDB_STATE_OK, varnexexe::IDB_STATE_ERROR,
                                 varnexexe::IDB_STATE_INCOMPLETE};

// One column of the position list: its heading, its starting width and whether its header and
// cells align right. kColumns is indexed by the same column number the items use.
struct ColumnSpec
{
    int heading;  // string id
    int width;    // pixels before the settings' percentages apply
    // True only for the unit and total price columns.
    bool right;
};

// By column index; the list shows column 1 ("Pos") before column 0.
constexpr ColumnSpec kColumns[PositionListRow::ColumnCount] = {
    {varnexexe::IDS_COLUMN_AMOUNT, 50, false},
    {varnexexe::IDS_COLUMN_POSITION, 30, false},
    {varnexexe::IDS_COLUMN_DESCRIPTION, 350, false},
    {varnexexe::IDS_COLUMN_RANGE, 90, false},
    {varnexexe::IDS_COLUMN_COLOR, 90, false},
    {varnexexe::IDS_COLUMN_UNIT_PRICE, 70, true},
    {varnexexe::IDS_COLUMN_TOTAL_PRICE, 70, true},
};

// The form's buttons in the order they were bound.
constexpr int kButtons[] = {varnexexe::IDC_ADD,
                            varnexexe::IDC_CHANGE_FUNCTION,
                            varnexexe::IDC_CHANGE_RANGE_COLOR,
                            varnexexe::IDC_DELETE,
                            varnexexe::IDC_EDIT,
                            varnexexe::IDC_INSERT,
                            varnexexe::IDC_VAT_DISPLAY,
                            varnexexe::IDC_PRICE_DISPLAY};

// Anchors in the order they are recorded: the list stretches, the command
// buttons go down with the bottom edge, the rest keeps to the bottom-right corner.
constexpr int kBottomControls[] = {varnexexe::IDC_ADD,
                                   varnexexe::IDC_INSERT,
                                   varnexexe::IDC_EDIT,
                                   varnexexe::IDC_DELETE,
                                   varnexexe::IDC_CHANGE_RANGE_COLOR,
                                   varnexexe::IDC_CHANGE_FUNCTION};
// These keep their distance to both the right and the bottom edge, so they move as one block with
// the corner and never change size.
constexpr int kCornerControls[] = {varnexexe::IDC_TOTAL,
                                   varnexexe::IDC_TOTAL_LABEL,
                                   varnexexe::IDC_PRICE_DISPLAY,
                                   varnexexe::IDC_VAT_DISPLAY,
                                   varnexexe::IDC_STATE_GROUP,
                                   varnexexe::IDC_LEGEND_OK,
                                   varnexexe::IDC_LEGEND_INCOMPLETE,
                                   varnexexe::IDC_LEGEND_ERROR,
                                   varnexexe::IDC_OVERALL_STATE_LABEL,
                                   varnexexe::IDC_TOTAL_CURRENCY,
                                   varnexexe::IDC_LAMP_OK,
                                   varnexexe::IDC_LAMP_INCOMPLETE,
                                   varnexexe::IDC_LAMP_ERROR,
                                   varnexexe::IDC_OVERALL_LAMP};

}  // namespace

// Without the template no controls are created and m_formSize keeps its default, so every later
// findControl finds nothing and each step that needs a control is skipped.
CVarnexExeView::CVarnexExeView(ProjectViewServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    const platform::ResourceModule &module = m_services.Resources.ResourceModule();
    if (const platform::DialogTemplate *form = module.dialog(varnexexe::IDD_PROJECT_FORM)) {
        setFont(platform::dialogFont(*form));
        platform::createTemplateControls(this, *form, &module);
        const platform::DialogUnits units(font());
        // The template's size is in dialog units of its own font, so the font is set before the
        // conversion. This pixel size is the least the view takes and the base that OnSize
        // measures from.
        m_formSize = QSize(units.toPixelsX(form->cx), units.toPixelsY(form->cy));
    }
    setMinimumSize(m_formSize);

    const CColorScheme &scheme = m_services.Colors;
    platform::attachColors(this, &scheme);
    // Only a scheme with its own dialog background repaints the form, and window text is set to
    // black along with it.
    if (scheme.HasDialogBk) {
        const QColor background = platform::toQColor(scheme.DialogBkColor);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
        // The read-only total is painted like the form around it.
        if (QWidget *total = platform::findControl(this, varnexexe::IDC_TOTAL)) {
            QPalette totalPalette = total->palette();
            totalPalette.setColor(QPalette::Base, background);
            total->setPalette(totalPalette);
        }
    }
    // Without auto-fill the palette's Window colour would not be painted behind the controls.
    setAutoFillBackground(true);

    // Null when the template has no such control or it is of another class. Every method that uses
    // the list checks for that.
    m_list = qobject_cast<CColorListCtrl *>(platform::findControl(this, varnexexe::IDC_POSITION_LIST));
    if (m_list) {
        // Labels are never edited: no handler would accept the text.
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Matches the size of the state pictures shown in the Amount column.
        m_list->setIconSize(QSize(16, 16));
    }

    // Each lamp gets black and its fill colour. The three legend lamps are ellipses, and the
    // overall lamp is a rectangle whose fill FillPositionList changes with the list's state.
    const auto lamp = [this](int id, COLORREF fill, int shape) {
        if (auto *indicator = qobject_cast<CColorIndicator *>(platform::findControl(this, id)))
            indicator->Set(kBlack, fill, shape);
    };
    lamp(varnexexe::IDC_LAMP_OK, kGreen, CColorIndicator::Ellipse);
    lamp(varnexexe::IDC_LAMP_INCOMPLETE, kYellow, CColorIndicator::Ellipse);
    lamp(varnexexe::IDC_LAMP_ERROR, kRed, CColorIndicator::Ellipse);
    lamp(varnexexe::IDC_OVERALL_LAMP, kGreen, CColorIndicator::Rectangle);

    // Each connection captures its own id, so a click calls OnCommand with that button's id. A
    // control of another class than CColorButton gets no connection.
    for (int id : kButtons)
        if (auto *button = qobject_cast<CColorButton *>(platform::findControl(this, id)))
            connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
}

CVarnexExeView::~CVarnexExeView() = default;

CVarnexExeDoc *CVarnexExeView::GetDocument() const
{
    // Null when the view has no document or the document is of another class, so every caller
    // checks it.
    return dynamic_cast<CVarnexExeDoc *>(platform::View::GetDocument());
}

void CVarnexExeView::OnInitialUpdate()
{
    platform::TranslateChildWindows(this, QStringLiteral("DlgProject"), m_services.Resources.Translator());

    // Anchors store each control's geometry as it is now, so they must be recorded before the
    // first OnSize moves anything. Only the list is resizable. The bottom buttons carry
    // StretchRight, but since they are not resizable OnSize only moves them down.
    AddAnchor(varnexexe::IDC_POSITION_LIST, true, StretchRight | StretchBottom);
    for (int id : kBottomControls)
        AddAnchor(id, false, StretchRight | KeepBottom);
    for (int id : kCornerControls)
        AddAnchor(id, false, KeepRight | KeepBottom);

    // Bitmap buttons show their picture only.
    for (int id : {varnexexe::IDC_PRICE_DISPLAY, varnexexe::IDC_VAT_DISPLAY})
        if (auto *button = qobject_cast<QAbstractButton *>(platform::findControl(this, id)))
            button->setText(QString());

    loadStateImages();
    insertColumns();
    if (m_list) {
        // Rows flagged Bold use the list's own font with bold weight, taken once the list exists.
        m_boldFont = m_list->font();
        m_boldFont.setWeight(QFont::Bold);
    }
    // The command object exists only when a document is attached, so ViewCommands stays null
    // otherwise.
    if (GetDocument())
        m_commands = std::make_unique<CProjectViewCommands>(*this, m_services);
    updateButtons();
    // The frame may have its size already: the controls take their places for it.
    OnSize(width(), height());
    // The first fill comes last, after the icons, columns and bold font it uses are ready.
    FillPositionList();
}

// Builds one icon per entry of kStateBitmaps, in that order, so a row's Image value indexes
// m_stateImages directly, and white pixels become transparent. A picture that fails to decode
// still adds an empty icon, which keeps the later indexes in step.
void CVarnexExeView::loadStateImages()
{
    m_stateImages.clear();
    for (int id : kStateBitmaps) {
        QPixmap picture =
            QPixmap::fromImage(platform::decodeResourcePicture(m_services.Resources.ResourceModule().bitmap(id)));
        if (!picture.isNull())
            picture.setMask(picture.createMaskFromColor(Qt::white));
        m_stateImages.append(QIcon(picture));
    }
}

// Columns are inserted in index order with their heading and alignment. The number column is then
// moved to the first visual place: its visual index 1 goes to 0 and Amount follows it. The
// header's visual order therefore differs from the logical index that the items use.
void CVarnexExeView::insertColumns()
{
    if (!m_list)
        return;
    for (int i = 0; i < PositionListRow::ColumnCount; ++i) {
        m_list->InsertColumn(i, m_services.Resources.GetString(kColumns[i].heading), kColumns[i].width);
        m_list->headerItem()->setTextAlignment(i, (kColumns[i].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    QHeaderView *header = m_list->header();
    header->moveSection(header->visualIndex(PositionListRow::ColumnNumber), 0);
    setColumnWidths();
}

// The stored rect is the control's geometry at this moment, which OnSize uses as its template
// place.
void CVarnexExeView::AddAnchor(int id, bool resizable, std::uint32_t flags)
{
    if (const QWidget *control = platform::findControl(this, id))
        m_anchors.append(Anchor{id, control->geometry(), resizable, flags});
}

void CVarnexExeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

// Example with a 600x400 form and a 900x500 window: a KeepBottom control whose bottom is 380 gets
// bottom 500-(400-380)=480, keeping its height. The list's right edge of 590 becomes
// 590-600+900=890. A 500x300 window counts as 600x400, so every control stays at its template
// place.
void CVarnexExeView::OnSize(int cx, int cy)
{
    // Zero or negative sizes are ignored, and the controls stay where they were.
    if (cx <= 0 || cy <= 0)
        return;
    // Smaller than the form the frame scrolls: controls never move above or
    // left of their places in the template.
    const int w = std::max(cx, m_formSize.width());
    const int h = std::max(cy, m_formSize.height());
    const int w0 = m_formSize.width();
    const int h0 = m_formSize.height();
    for (const Anchor &anchor : m_anchors) {
        QWidget *control = platform::findControl(this, anchor.id);
        if (!control)
            continue;
        QRect r = anchor.rect;
        // KeepBottom takes precedence over StretchBottom: moveBottom keeps the height, while
        // setBottom changes it. The horizontal check below works the same way.
        if (anchor.flags & KeepBottom)
            r.moveBottom(h - (h0 - anchor.rect.bottom()));
        else if ((anchor.flags & StretchBottom) && anchor.resizable)
            r.setBottom(anchor.rect.bottom() - h0 + h);
        if (anchor.flags & KeepRight)
            r.moveRight(w - (w0 - anchor.rect.right()));
        else if ((anchor.flags & StretchRight) && anchor.resizable)
            r.setRight(anchor.rect.right() - w0 + w);
        control->setGeometry(r);
    }
}

void CVarnexExeView::setColumnWidths()
{
    // The columns follow the list's client width, which the vertical scroll
    // bar changes as well as the window. A narrow window would cut amounts
    // and prices: those columns take what they need from the description.
    KeepListColumnWidths(m_list, m_services.Settings.ColumnWidths2);
}

void CVarnexExeView::FillPositionList()
{
    const CVarnexExeDoc *document = GetDocument();
    if (!document || !m_list)
        return;
    if (auto *currency = qobject_cast<QLabel *>(platform::findControl(this, varnexexe::IDC_TOTAL_CURRENCY)))
        currency->setText(m_services.Prices.Currency);

    // The offset is read before clearing and only when there were rows, so a list that was empty
    // is restored to the top.
    const int scrollOffset = m_list->topLevelItemCount() > 0 ? m_list->verticalScrollBar()->value() : 0;
    // Cleared together with the rows, so RowPosition never answers for rows that are gone.
    m_rowMap.clear();
    // The rows go, and their selection with them: dropped at once, not row by
    // row with every row told.
    m_list->selectionModel()->reset();
    m_list->clear();

    const CProjectData &project = document->Project();
    QList<PrintLine> lines;
    double total = 0;
    // A result of 0 comes with an error line, which the lamp and the total show.
    CPrintDataBuilder(project, m_services.Prices, m_services.Settings)
        .CreatePrintPositionData(lines, document->PriceMode, total, nullptr, nullptr, true);
    // The print lines become list rows, each with its column texts, bold flag, state image index
    // and position (-1 for blank rows). States holds the state bits that the total and the overall
    // lamp test.
    const PositionListData list = BuildPositionListRows(project, lines, document->PriceMode);
    const QList<PositionListRow> &rows = list.Rows;
    const std::int32_t states = list.States;

    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    m_rowMap.reserve(rows.size());
    // Items are built apart and added in one call. m_rowMap grows in the same order, so list row i
    // maps to m_rowMap[i].
    for (const PositionListRow &row : rows) {
        auto *item = new QTreeWidgetItem;
        for (int c = 0; c < PositionListRow::ColumnCount; ++c) {
            item->setText(c, row.Texts[c]);
            if (kColumns[c].right)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            if (row.Bold)
                item->setFont(c, m_boldFont);
        }
        // An image index outside the loaded icons leaves the row without an icon.
        if (row.Image >= 0 && row.Image < m_stateImages.size())
            item->setIcon(PositionListRow::ColumnAmount, m_stateImages[row.Image]);
        items.append(item);
        m_rowMap.append(row.Position);
    }
    m_list->addTopLevelItems(items);

    auto *totalField = qobject_cast<QLineEdit *>(platform::findControl(this, varnexexe::IDC_TOTAL));
    if (totalField) {
        // Without prices in the mode the field is blank. A faulty state shows the error text even
        // though a total was computed. Otherwise the total has two decimals, so 1234.5 shows as
        // 1234.50.
        if (!PriceModeShowsPrices(document->PriceMode))
            totalField->clear();
        else if (states & POSSTATE_FAULTY)
            totalField->setText(m_services.Resources.GetString(varnexexe::IDS_ERROR));
        else
            totalField->setText(platform::sformat(u"%.2f", total));
    }
    if (auto *lamp = qobject_cast<CColorIndicator *>(platform::findControl(this, varnexexe::IDC_OVERALL_LAMP))) {
        // Faulty outranks incomplete: with both bits set the lamp takes kRed.
        const COLORREF fill = (states & POSSTATE_FAULTY) ? kRed : (states & POSSTATE_INCOMPLETE) ? kYellow : kGreen;
        lamp->SetColors(kBlack, fill);
    }

    // Runs after all items exist, since it reads the new row map and selects through the new
    // model.
    SelectMarkedRows();

    // The scroll range follows the new rows only once they are laid out.
    m_list->doItemsLayout();
    // After an append the new position's rows sit at the end, so the list scrolls there. Any other
    // change restores the earlier offset, which the scroll bar clamps to its new range.
    if (project.GetLastChange() == CProjectData::ChangeAppend)
        m_list->scrollToBottom();
    else
        m_list->verticalScrollBar()->setValue(scrollOffset);
    // Widths are set after the layout, when it is known whether the vertical scroll bar takes
    // room.
    setColumnWidths();

    showPricePictures();
}

// The price picture is chosen by the first set bit among list, purchase and selling, in that
// order, with the no-price picture as fallback. The VAT picture depends only on the VAT bit. Each
// button's icon size is set to its picture's size.
void CVarnexExeView::showPricePictures()
{
    const CVarnexExeDoc *document = GetDocument();
    if (!document)
        return;
    const CAppResources &pictures = m_services.Resources.Pictures();
    const std::uint32_t mode = document->PriceMode;
    const QImage &price = (mode & PRICEMODE_LIST)       ? pictures.ListPricePicture
                          : (mode & PRICEMODE_PURCHASE) ? pictures.PurchasePricePicture
                          : (mode & PRICEMODE_SELLING)  ? pictures.SellingPricePicture
                                                        : pictures.NoPricePicture;
    const QImage &vat = (mode & PRICEMODE_WITH_VAT) ? pictures.VatPicture : pictures.NoVatPicture;
    const auto show = [this](int id, const QImage &picture) {
        if (auto *button = qobject_cast<QAbstractButton *>(platform::findControl(this, id))) {
            button->setIcon(QIcon(QPixmap::fromImage(picture)));
            button->setIconSize(picture.size());
        }
    };
    show(varnexexe::IDC_PRICE_DISPLAY, price);
    show(varnexexe::IDC_VAT_DISPLAY, vat);
}

// Rows whose position is in range, marked and not yet selected are collected into runs spanning
// all columns. The loop goes one step past the last row, with position -1, to close a run that
// reaches the end. Example: rows 0–2 of a marked position with row 1 already selected give the
// ranges 0–0 and 2–2.
void CVarnexExeView::SelectMarkedRows()
{
    const CVarnexExeDoc *document = GetDocument();
    if (!document || !m_list)
        return;
    const CProjectData &project = document->Project();
    QList<bool> selected(m_rowMap.size(), false);
    // A selected row beyond the row map is ignored.
    for (int row : GetSelectedRows())
        if (row < m_rowMap.size())
            selected[row] = true;
    // One selection of the runs of rows still to select: selecting row by row
    // costs more with every row already selected, which makes marking every
    // position cost the square of the rows.
    const QAbstractItemModel *model = m_list->model();
    const int lastColumn = model->columnCount() - 1;
    QItemSelection missing;
    int first = -1;
    for (int row = 0; row <= m_rowMap.size(); ++row) {
        const int position = row < m_rowMap.size() ? m_rowMap[row] : -1;
        const bool select = position >= 0 && position < project.GetPositionCount() &&
                            project.GetPosition(position).Marked && !selected[row];
        if (select && first < 0)
            first = row;
        if (!select && first >= 0) {
            missing.append(QItemSelectionRange(model->index(first, 0), model->index(row - 1, lastColumn)));
            first = -1;
        }
    }
    // Whole rows already: with the flag for rows the selection model would
    // widen them one by one, each against all before it.
    if (!missing.isEmpty())
        m_list->selectionModel()->select(missing, QItemSelectionModel::Select);
}

// Selection ranges can overlap and come in any order, so rows are sorted and duplicates removed.
// For example, ranges 4–5 and 2–4 give 4,5,2,3,4, which becomes 2,3,4,5.
QList<int> CVarnexExeView::GetSelectedRows() const
{
    QList<int> rows;
    if (!m_list)
        return rows;
    // From the selection's runs of rows: asking each row whether it is
    // selected costs as many steps as the selection has runs.
    for (const QItemSelectionRange &range : m_list->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Blank rows (-1) are skipped. Because rows are ascending and a position's rows are adjacent,
// comparing with the last added index is enough: rows mapping to 7,7,8 give 7,8.
QList<std::uint32_t> CVarnexExeView::GetMarkedPositions() const
{
    QList<std::uint32_t> indexes;
    for (int row : GetSelectedRows()) {
        // Rows follow the project's order: a position's rows come together.
        const int position = RowPosition(row);
        if (position >= 0 && (indexes.isEmpty() || indexes.last() != std::uint32_t(position)))
            indexes.append(std::uint32_t(position));
    }
    return indexes;
}

int CVarnexExeView::RowPosition(int row) const
{
    return row >= 0 && row < m_rowMap.size() ? m_rowMap[row] : -1;
}

// The view's command map is tried before the document's. Afterwards the button states and the main
// window's commands are refreshed, since the command may have changed what is enabled.
void CVarnexExeView::OnCommand(int id)
{
    CVarnexExeDoc *document = GetDocument();
    platform::routeCommand({&Commands(), document ? &document->Commands() : nullptr}, id);
    updateButtons();
    if (m_services.CommandsChanged)
        m_services.CommandsChanged();
}

// A button is enabled only when routing its id along the chain reports enabled. Without a document
// the chain's second entry is null.
void CVarnexExeView::updateButtons()
{
    CVarnexExeDoc *document = GetDocument();
    const std::vector<const platform::CommandMap *> chain{&Commands(), document ? &document->Commands() : nullptr};
    for (int id : kButtons)
        if (QWidget *button = platform::findControl(this, id))
            button->setEnabled(platform::routeCommandState(chain, id).enabled);
}
