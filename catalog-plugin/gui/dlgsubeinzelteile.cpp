/*
 * The parts page of the main dialog. The user picks a single article either from the catalog
 * structure tree, whose groups get their items only as they open, or from an owner-data list of
 * all articles. The page shows the article's data and price and saves it with a quantity and an
 * optional manual position number through the host. m_itemNodes and m_nodeItems map tree items and
 * catalog nodes both ways, and they are the only link between the tree and the catalog.
 * SetEditMode, called before OnInitDialog, opens the list view on a given article; without it the
 * tree view opens with quantity 1.
 */
#include "catalog-plugin/gui/dlgsubeinzelteile.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/gui/articlelistmodel.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/quantityrule.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/treeicons.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/gui/colorlistctrl.h"
#include "platform/gui/listcolumns.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace varnex {

namespace {

using namespace vxres;

// Source name passed to ErrorMessage together with the line number.
const QString kPartsSource = QStringLiteral("DlgSubEinzelteile");
// The line edits that ShowArticle clears before it shows each article.
constexpr int kArticleFields[] = {IDC_ARTICLE_NUMBER, IDC_ARTICLE_DESCRIPTION, IDC_ARTICLE_PRICE,
                                  IDC_ARTICLE_PRICE_GROUP, IDC_ARTICLE_EAN};

// Puts `view` over the whole custom area `id` of the page.
void fillArea(QWidget *area, QWidget *view)
{
    // Without the area, the view keeps the dialog as parent but has no layout to place it.
    if (!area)
        return;
    // The layout belongs to the area, and zero margins let the view fill it completely.
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

}  // namespace

CDlgSubEinzelteile::CDlgSubEinzelteile(CVarnexApp &app, CDlgVxMain &main, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), IDD_VX_COMPONENTS, parent), m_app(app), m_main(main), m_articles(app)
{
    // A page inside the main dialog, not a window of its own.
    setWindowFlags(Qt::Widget);
    platform::attachColors(this, &app.scheme);
    // Enter on the page closes nothing.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    // ShowView hides the tree through its parent widget, which is the IDC_PARTS_TREE area once
    // fillArea has placed it.
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    fillArea(control(IDC_PARTS_TREE), m_tree);
    // InsertChildren skips nodes that already have items, so opening an item again adds no
    // duplicates.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { InsertChildren(item); });
    // A group node has no article number, so selecting it clears the article fields.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowArticle(TreeArticle()); });

    m_list = control<CColorListCtrl>(IDC_ARTICLE_LIST);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    ShowGridLines(m_list);
    m_list->InsertColumn(0, app.GetString(IDS_COLUMN_ARTICLE_NUMBER), 110);
    m_list->InsertColumn(1, app.GetString(IDS_COLUMN_DESCRIPTION), 380);
    m_list->InsertColumn(2, app.GetString(IDS_DISCOUNT_GROUP), 40);
    m_list->InsertColumn(3, app.GetString(IDS_COLUMN_UNIT_PRICE), 70);
    for (int column : {2, 3})
        m_list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // The host prices an article only when its row is drawn.
    m_list->SetOwnerData(m_articles.Count(), [this](int row, int column) { return m_articles.CellText(row, column); });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { ShowArticle(m_articles.ArticleNumber(current.row())); });

    // Connects a button's click to a member handler; an id without a control on the page is
    // skipped.
    auto onClick = [this](int id, void (CDlgSubEinzelteile::*handler)()) {
        if (auto *button = control<QAbstractButton>(id))
            connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    // Both view buttons go to OnViewChanged, which reads only the state of IDC_VIEW_LIST.
    onClick(IDC_VIEW_TREE, &CDlgSubEinzelteile::OnViewChanged);
    onClick(IDC_VIEW_LIST, &CDlgSubEinzelteile::OnViewChanged);
    onClick(IDC_SAVE, &CDlgSubEinzelteile::OnSave);
    // Search(true) starts at the first article; Search(false) continues after the previous hit.
    if (auto *button = control<QAbstractButton>(IDC_SEARCH))
        connect(button, &QAbstractButton::clicked, this, [this] { Search(true); });
    if (auto *button = control<QAbstractButton>(IDC_SEARCH_NEXT))
        connect(button, &QAbstractButton::clicked, this, [this] { Search(false); });
    if (auto *check = control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK))
        connect(check, &QCheckBox::toggled, this, [this](bool on) {
            if (QWidget *number = control(IDC_MANUAL_NUMBER))
                number->setEnabled(on);
        });
}

CDlgSubEinzelteile::~CDlgSubEinzelteile() = default;

// Only stores the values; OnInitDialog reads them, so this must be called before the page is
// initialised.
void CDlgSubEinzelteile::SetEditMode(const QString &articleNumber, double quantity, bool manualNumberFlag,
                                     const QString &manualNumber)
{
    m_editMode = true;
    m_articleNumber = articleNumber;
    m_quantity = quantity;
    m_manualNumberFlag = manualNumberFlag;
    m_manualNumber = manualNumber;
}

void CDlgSubEinzelteile::OnInitDialog()
{
    m_app.TranslateDialog(this, QStringLiteral("DlgVxComponents"));
    // Mode 3 relabels Save as Replace, and OnSave then closes the main dialog after a successful
    // save.
    if (m_app.exe.mode == 3)
        control<QAbstractButton>(IDC_SAVE)->setText(m_app.GetString(IDS_REPLACE));

    // The maps are keyed by node pointers, so they must be cleared; otherwise InsertChildren would
    // skip every top-level node as already present.
    m_tree->clear();
    m_itemNodes.clear();
    m_nodeItems.clear();
    InsertChildren(nullptr);

    auto *manualCheck = control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK);
    auto *manualNumber = control<QLineEdit>(IDC_MANUAL_NUMBER);
    // An empty number reports a fault. An unknown article gives a warning and leaves the list
    // without a selection; lookup uses the upper-cased number.
    if (m_editMode) {
        m_view = 1;
        if (m_articleNumber.isEmpty()) {
            ErrorMessage(kPartsSource, __LINE__);
        } else if (!SelectListArticle(m_articleNumber.toUpper())) {
            platform::showMessage(platform::sformat(m_app.GetString(IDS_ARTICLE_NOT_FOUND), m_articleNumber),
                                  platform::PromptIcon::Warning);
        }
        control<QLineEdit>(IDC_QUANTITY)->setText(platform::formatFixed(m_quantity, 0));
        manualCheck->setChecked(m_manualNumberFlag);
        if (m_manualNumberFlag)
            manualNumber->setText(m_manualNumber);
    } else {
        m_view = 0;
        control<QLineEdit>(IDC_QUANTITY)->setText(platform::formatFixed(1.0, 0));
        if (m_app.exe.presetFlag) {
            manualCheck->setChecked(true);
            manualNumber->setText(m_app.exe.presetNumber);
        }
    }
    // setChecked emits toggled, not clicked, so OnViewChanged does not run and the view is shown
    // directly.
    control<QAbstractButton>(m_view == 0 ? IDC_VIEW_TREE : IDC_VIEW_LIST)->setChecked(true);
    ShowView(m_view);
    SetListColumnWidths(m_list,
                        QList<std::int32_t>(m_app.settings.columnWidths3.begin(), m_app.settings.columnWidths3.end()));
    // Sets the enabled state directly, since toggled is not emitted when the check state stays
    // unchanged.
    manualNumber->setEnabled(manualCheck->isChecked());
}

void CDlgSubEinzelteile::InsertChildren(QTreeWidgetItem *item)
{
    // A null item means the top level, taken from the structure root; an item without a node adds
    // nothing.
    const CatalogNode *node = item ? m_itemNodes.value(item) : &m_app.catalog.StructureRoot();
    if (!node)
        return;
    QTreeWidgetItem *parent = item ? item : m_tree->invisibleRootItem();
    for (const auto &child : node->Children()) {
        if (m_nodeItems.contains(child.get()))
            continue;
        auto *childItem = new QTreeWidgetItem(parent);
        childItem->setText(0, child->Name());
        // Nodes without an article number are groups.
        childItem->setIcon(0, treeIcon(child->ArticleNumber().isEmpty() ? TreeIcon::Group : TreeIcon::Article));
        // The groups below are inserted only when the user opens the item.
        childItem->setChildIndicatorPolicy(child->Children().empty() ? QTreeWidgetItem::DontShowIndicator
                                                                     : QTreeWidgetItem::ShowIndicator);
        m_itemNodes.insert(childItem, child.get());
        m_nodeItems.insert(child.get(), childItem);
    }
}

QString CDlgSubEinzelteile::TreeArticle() const
{
    // Empty when no item is current or the current item is a group.
    const CatalogNode *node = m_itemNodes.value(m_tree->currentItem());
    return node ? node->ArticleNumber() : QString();
}

int CDlgSubEinzelteile::SelectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // -1 when no row is selected.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CDlgSubEinzelteile::ShowArticle(const QString &articleNumber)
{
    for (int id : kArticleFields)
        control<QLineEdit>(id)->clear();
    if (articleNumber.isEmpty())
        return;
    CatalogArticle article;
    // Result 1 shows the requested number with the error text as description. Result 0 fills every
    // field including the list price. Any other result fills every field except the price.
    const int found = m_app.exe.GetArticle(true, articleNumber, 0, &article);
    control<QLineEdit>(IDC_ARTICLE_NUMBER)->setText(found == 1 ? articleNumber : article.articleNumber);
    if (found == 1) {
        control<QLineEdit>(IDC_ARTICLE_DESCRIPTION)->setText(m_app.GetString(IDS_ERROR));
        return;
    }
    control<QLineEdit>(IDC_ARTICLE_DESCRIPTION)->setText(article.description);
    control<QLineEdit>(IDC_ARTICLE_PRICE_GROUP)->setText(article.priceGroup);
    control<QLineEdit>(IDC_ARTICLE_EAN)->setText(article.ean);
    if (found == 0)
        control<QLineEdit>(IDC_ARTICLE_PRICE)->setText(platform::formatFixed(article.listPrice, 2));
}

void CDlgSubEinzelteile::SelectListRow(int row)
{
    const QModelIndex index = m_list->model()->index(row, 0);
    // Replaces the selection; the resulting currentRowChanged makes ShowArticle display the row.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
    m_list->setFocus();
}

bool CDlgSubEinzelteile::SelectListArticle(const QString &articleNumber)
{
    const auto &articles = m_app.catalog.Articles();
    const CatalogArticle *article = m_app.catalog.FindArticle(articleNumber);
    // The row is found by comparing pointers, so list row i must be element i of Articles().
    for (std::size_t i = 0; article && i < articles.size(); ++i)
        if (articles[i].get() == article) {
            SelectListRow(int(i));
            return true;
        }
    m_list->selectionModel()->clear();
    ShowArticle(QString());
    return false;
}

bool CDlgSubEinzelteile::SelectTreeArticle(const QString &articleNumber)
{
    // An empty number skips the lookup; a missing article clears the tree's current item and the
    // fields.
    const CatalogNode *node = articleNumber.isEmpty() ? nullptr : m_app.catalog.StructureRoot().FindByArticle(articleNumber);
    if (!node) {
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
        ShowArticle(QString());
        return false;
    }
    // The groups above the article get their items as each one opens, from the top down.
    std::vector<const CatalogNode *> groups;
    // Collects the ancestors below the root, top first. For root > A > B > article this gives {A,
    // B}: A's item exists from the top level, and opening A creates B's item.
    for (const CatalogNode *n = node->Parent(); n && n->Parent(); n = n->Parent())
        groups.insert(groups.begin(), n);
    for (const CatalogNode *group : groups) {
        QTreeWidgetItem *groupItem = m_nodeItems.value(group);
        // A group without an item stops the walk; the article's item is then missing as well and
        // the method returns false.
        if (!groupItem)
            break;
        InsertChildren(groupItem);
        groupItem->setExpanded(true);
    }
    QTreeWidgetItem *item = m_nodeItems.value(node);
    // Unlike the not-found case above, the tree selection and fields are left as they were.
    if (!item)
        return false;
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
    m_tree->setFocus();
    return true;
}

void CDlgSubEinzelteile::ShowView(int view)
{
    m_tree->parentWidget()->setVisible(view == 0);
    m_list->setVisible(view == 1);
}

void CDlgSubEinzelteile::OnViewChanged()
{
    const int view = control<QAbstractButton>(IDC_VIEW_LIST)->isChecked() ? 1 : 0;
    if (view == m_view)
        return;
    if (view == 1) {
        QString number = TreeArticle();
        // Without a tree article, the list keeps its own current row.
        if (number.isEmpty())
            number = m_articles.ArticleNumber(SelectedRow());
        SelectListArticle(number);
    } else {
        // The tree is reopened down to the list's selected article, or cleared when no row is
        // selected.
        SelectTreeArticle(m_articles.ArticleNumber(SelectedRow()));
    }
    m_view = view;
    ShowView(view);
}

void CDlgSubEinzelteile::Search(bool fromStart)
{
    // The hit is an index into the article list and is used directly as the list row.
    const int hit = m_app.catalog.FindArticleByText(control<QLineEdit>(IDC_SEARCH_TEXT)->text(),
                                                    fromStart ? 0 : m_searchPosition);
    if (hit < 0) {
        // The next "Weiter" starts again from the first article.
        m_searchPosition = 0;
        platform::showMessage(m_app.GetString(IDS_SEARCH_NOT_FOUND), platform::PromptIcon::Information);
        return;
    }
    SelectListRow(hit);
    // A hit at 7 makes the next continued search start at 8.
    m_searchPosition = hit + 1;
}

void CDlgSubEinzelteile::OnSave()
{
    // The article comes from whichever view is showing.
    m_articleNumber = m_view == 1 ? m_articles.ArticleNumber(SelectedRow()) : TreeArticle();
    if (m_articleNumber.isEmpty()) {
        platform::showMessage(m_app.GetString(IDS_NO_PART_SELECTED), platform::PromptIcon::Warning);
        return;
    }
    const std::optional<double> quantity = ReadQuantity(m_app, *control<QLineEdit>(IDC_QUANTITY));
    // An invalid quantity stops the save, but m_articleNumber already holds the new choice.
    if (!quantity)
        return;
    m_quantity = *quantity;
    m_manualNumberFlag = control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK)->isChecked();
    m_manualNumber = m_manualNumberFlag ? control<QLineEdit>(IDC_MANUAL_NUMBER)->text() : QString();
    // A failed save warns and keeps the page open with its input.
    if (!m_app.exe.SaveEinzelteil(m_articleNumber, m_quantity, nullptr, m_manualNumberFlag, m_manualNumber)) {
        platform::showMessage(QStringLiteral("Can not save, because article is not aviable !"),
                              platform::PromptIcon::Warning);
        return;
    }
    // After a save with a manual number, the host's next suggestion goes into the field for the
    // following part.
    if (m_manualNumberFlag) {
        QString next;
        if (m_app.exe.SuggestPositionNumber(&next))
            control<QLineEdit>(IDC_MANUAL_NUMBER)->setText(next);
    }
    if (m_app.exe.mode == 3)
        m_main.CloseDialog(1);
}

void CDlgSubEinzelteile::reject()
{
    // Cancel closes the whole main dialog with IDCANCEL, not just this page.
    m_main.CloseDialog(IDCANCEL);
}

}  // namespace varnex
