#pragma once
// One article of the catalog's article table "articles.csv".

#include <QString>

struct CatalogArticle
{
    QString articleNumber;
    QString description;   // the article number when the table has no description column
    QString ean;
    double listPrice = 0;
    QString priceGroup;    // the discount group
    QString producer;      // the setting "%producer" when the table has no producer column
    QString rangeColour;
};
