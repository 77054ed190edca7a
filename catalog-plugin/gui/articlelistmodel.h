#pragma once
// The single-parts page's article list: row i is article i of the catalog,
// priced by the host only when the view asks for the row, so a catalog of
// many thousands of articles opens at once. Columns: article number,
// description (with ", " and the range colour when there is one), price
// group, price ("%.2f", empty with prices switched off).

#include <QAbstractTableModel>
#include <QStringList>

namespace varnex {

class CVarnexApp;

class CArticleListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // `headings` are the four column titles.
    CArticleListModel(CVarnexApp &app, const QStringList &headings, QObject *parent = nullptr);
    ~CArticleListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The article number of row `row`; empty outside the list.
    QString ArticleNumber(int row) const;

private:
    QString CellText(int row, int column) const;

    CVarnexApp &m_app;
    QStringList m_headings;
};

}  // namespace varnex
