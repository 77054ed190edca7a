#pragma once
// The plug-in's product catalog: the catalog file reader, the settings table
// "PluginVarnex.csv", the eleven text tables, the articles with list prices,
// the producer and discount-group pairs and the catalog structure tree.
//
// Built once by Load from the plug-in folder and read by everything else;
// nothing is written back. Missing tables leave their part empty.

#include "catalog-plugin/catalogarticle.h"
#include "catalog-plugin/catalognode.h"
#include "catalog-plugin/productsfile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The number of the text table a catalog text is looked up in.
enum CatalogTextCategory {
    CatalogTextDeviceStructure = 0,     // "devicestructure.csv": groups of the device tree
    CatalogTextComponentStructure = 1,  // "componentsstructure.csv"
    CatalogTextInformation = 2,         // "informations.csv"
    CatalogTextOption = 3,              // "options.csv": property options
    CatalogTextUnitColour = 4,          // "unitcolours.csv"
    CatalogTextSelectionColour = 5,     // "selectioncolours.csv": colours of range-colours
    CatalogTextProgrammePrint = 6,      // "designs.csv" $text_print: programmes in position texts
    CatalogTextProgrammeSelection = 7,  // "designs.csv" $text_selection: programmes in lists
    CatalogTextDeviceFull = 8,          // "devices.csv" $text_full
    CatalogTextDeviceTree = 9,          // "devices.csv" $text_devicetree
    CatalogTextExtra = 10,              // "extras.csv"
    CatalogTextCategoryCount = 11,
};

class CCatalog
{
public:
    CCatalog();
    ~CCatalog();
    CCatalog(const CCatalog &) = delete;
    CCatalog &operator=(const CCatalog &) = delete;

    // Reads everything from `folder` (ending with "/"): "PluginVarnex.csv",
    // "products.dat" and the tables of "Data/". `languageSign` is the host's
    // setting "%language_sign" (the suffix of the text columns). A missing or
    // unreadable catalog file is reported once through the prompt; the tables
    // are read all the same.
    void Load(const QString &folder, const QString &languageSign);
    // True when "products.dat" was loaded.
    bool IsLoaded() const { return m_productsFile.IsLoaded(); }

    CProductsFile &ProductsFile() { return m_productsFile; }
    const CProductsFile &ProductsFile() const { return m_productsFile; }

    // The settings value (exact key, with its "%"), or empty.
    QString GetSetting(const QString &key) const;

    void LoadTables();
    // Fills one text map from "Data/<table>"; false when the file cannot be opened.
    bool LoadTextTable(const QString &table, int category, const QString &stem);
    void LoadStructure();

    // Case-insensitive; null when the catalog has no such article.
    const CatalogArticle *FindArticle(const QString &articleNumber) const;
    // The first article from `start` (negative counts as 0) whose article
    // number or description contains the text, case ignored; -1 when none.
    int FindArticleByText(const QString &text, int start) const;
    static void FormatPrice(double price, QString *out);

    // The text of the key in the text table of the category; the key itself
    // when it is missing or the category is not 0 to 10.
    QString GetCatalogTextByKey(const QString &key, int category) const;
    QString GetCatalogText(int id, int category) const;

    const std::vector<std::unique_ptr<CatalogArticle>> &Articles() const { return m_articles; }
    // Distinct "producer;discount group" texts in first-seen order.
    const QStringList &DiscountPairs() const { return m_discountPairs; }
    const CatalogNode &StructureRoot() const { return m_structureRoot; }
    const QString &LanguageSign() const { return m_languageSign; }

private:
    void LoadSettings();
    bool LoadArticles();

    CProductsFile m_productsFile;
    QString m_folder;
    QHash<QString, QString> m_settings;
    std::array<QHash<QString, QString>, CatalogTextCategoryCount> m_texts;
    QHash<QString, int> m_articleIndex;  // upper-cased article number -> index
    std::vector<std::unique_ptr<CatalogArticle>> m_articles;
    QStringList m_discountPairs;
    CatalogNode m_structureRoot;
    QString m_languageSign;
};
