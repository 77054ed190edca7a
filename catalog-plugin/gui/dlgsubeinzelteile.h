#pragma once
// The single-parts page of the main dialog (dialog 9010): one catalog article
// stored as a single-part position, chosen in the catalog structure or in
// the full article list, found by text search. In edit mode (the plug-in
// replaces a stored single part) the page opens on that article and one
// store closes the main dialog.

#include "catalog-plugin/gui/articlelistmodel.h"

#include "platform/gui/templatedialog.h"

#include <QHash>

class CatalogNode;
class CColorListCtrl;
class QTreeWidget;
class QTreeWidgetItem;

namespace varnex {

class CDlgVxMain;
class CVarnexApp;

class CDlgSubEinzelteile : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CDlgSubEinzelteile(CVarnexApp &app, CDlgVxMain &main, QWidget *parent = nullptr);
    ~CDlgSubEinzelteile() override;

    // Before the main dialog runs: the stored position's article, quantity and typed number.
    void SetEditMode(const QString &articleNumber, double quantity, bool manualNumberFlag,
                     const QString &manualNumber);
    void OnInitDialog();

    QTreeWidget *Tree() const { return m_tree; }
    CColorListCtrl *List() const { return m_list; }
    // The row of the list's selection; -1 without one.
    int SelectedRow() const;
    // Selects the article in the tree, expanding its groups; false when the structure does not hold it.
    bool SelectTreeArticle(const QString &articleNumber);

    void accept() override {}
    void reject() override;

private:
    void InsertChildren(QTreeWidgetItem *item);
    void ShowArticle(const QString &articleNumber);
    void SelectListRow(int row);
    // Selects the article's row; false (and the fields cleared) when the catalog has no such article.
    bool SelectListArticle(const QString &articleNumber);
    QString TreeArticle() const;
    void OnViewChanged();
    void Search(bool fromStart);
    void OnSave();
    void ShowView(int view);

    CVarnexApp &m_app;
    CDlgVxMain &m_main;
    QTreeWidget *m_tree = nullptr;
    CColorListCtrl *m_list = nullptr;  // the template's
    CArticleListModel m_articles;
    QHash<QTreeWidgetItem *, const CatalogNode *> m_itemNodes;
    QHash<const CatalogNode *, QTreeWidgetItem *> m_nodeItems;
    QString m_articleNumber;
    bool m_editMode = false;
    double m_quantity = 1;
    bool m_manualNumberFlag = false;
    QString m_manualNumber;
    int m_searchPosition = 0;
    int m_view = 0;  // 0 tree, 1 list
};

}  // namespace varnex
