#include "catalog-plugin/gui/articlelistmodel.h"

#include "catalog-plugin/gui/varnexapp.h"

namespace varnex {

CArticleListModel::CArticleListModel(CVarnexApp &app, const QStringList &headings, QObject *parent)
    : QAbstractTableModel(parent), m_app(app), m_headings(headings)
{
}

CArticleListModel::~CArticleListModel() = default;

int CArticleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_app.catalog.Articles().size());
}

int CArticleListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QString CArticleListModel::ArticleNumber(int row) const
{
    const auto &articles = m_app.catalog.Articles();
    return row >= 0 && std::size_t(row) < articles.size() ? articles[std::size_t(row)]->articleNumber : QString();
}

QString CArticleListModel::CellText(int row, int column) const
{
    const QString number = ArticleNumber(row);
    if (number.isEmpty())
        return {};
    CatalogArticle article;
    const int found = m_app.exe.GetArticle(true, number, 0, &article);
    if (found == 1)
        return column == 1 ? QStringLiteral("not aviable") : QString();
    switch (column) {
    case 0: return article.articleNumber;
    case 1:
        return article.rangeColour.isEmpty() ? article.description
                                             : article.description + QStringLiteral(", ") + article.rangeColour;
    case 2: return article.priceGroup;
    case 3: {
        if (found == 2)
            return {};
        QString price;
        CCatalog::FormatPrice(article.listPrice, &price);
        return price;
    }
    default: return {};
    }
}

QVariant CArticleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return CellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() >= 2)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CArticleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headings[section];
    if (role == Qt::TextAlignmentRole && section >= 2)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

}  // namespace varnex
