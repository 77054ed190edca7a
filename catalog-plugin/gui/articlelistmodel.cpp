/*
 * Reads rows straight from the catalog's article list and fetches each article from app.exe only
 * when a cell is asked for, so nothing is kept between calls.
 */
#include "catalog-plugin/gui/articlelistmodel.h"

#include "catalog-plugin/gui/varnexapp.h"

namespace varnex {

CArticleListModel::CArticleListModel(CVarnexApp &app) : m_app(app) {}

int CArticleListModel::Count() const
{
    return int(m_app.catalog.Articles().size());
}

QString CArticleListModel::ArticleNumber(int row) const
{
    const auto &articles = m_app.catalog.Articles();
    // A row outside the list, negative or too large, gives an empty number, which makes CellText
    // return empty.
    return row >= 0 && std::size_t(row) < articles.size() ? articles[std::size_t(row)]->articleNumber : QString();
}

QString CArticleListModel::CellText(int row, int column) const
{
    const QString number = ArticleNumber(row);
    if (number.isEmpty())
        return {};
    CatalogArticle article;
    // The result picks the case: 1 shows only the "not aviable" marker in column 1; 2 fills every
    // column but leaves the price empty; any other result fills all four.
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

}  // namespace varnex
