#pragma once
// What the single-parts page's article list shows: row i is article i of the
// catalog, priced by the host only when a cell is asked for, so a catalog of
// many thousands of articles opens at once. Columns: article number,
// description (with ", " and the range colour when there is one), price
// group, price ("%.2f", empty with prices switched off).

#include <QString>

namespace varnex {

class CVarnexApp;

class CArticleListModel
{
public:
    explicit CArticleListModel(CVarnexApp &app);

    int Count() const;
    // The article number of row `row`; empty outside the list.
    QString ArticleNumber(int row) const;
    // Empty outside the list; an article the host does not know reads "not aviable" in column 1.
    QString CellText(int row, int column) const;

private:
    CVarnexApp &m_app;
};

}  // namespace varnex
