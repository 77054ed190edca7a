/*
 * Loads the catalog from the plug-in folder: the settings table, then the catalog file, then the
 * text tables, the articles and the structure tree. Every table goes through one line reader that
 * drops a leading byte-order mark and skips blank lines. The order matters: the articles take
 * their default producer from the setting "%producer", and the text and structure column names end
 * with the language sign, so settings and sign must be in place first. Each table finds its
 * columns from its "$" header line; the column indices stay at -1 until that line is seen. After
 * loading, the catalog only answers lookups: articles by upper-cased number or by text, and texts
 * by key within a category.
 */
#include "catalog-plugin/catalog.h"

#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "plugin-interface/textfile.h"
#include "plugin-interface/tokenizer.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"

#include <QSet>

#include <functional>

namespace {

// Only a to z are raised, by subtracting 32 (for example 'b', 98, becomes 'B', 66). Other letters
// keep their case, so the article index and FindArticle ignore case differences only for A to Z.
QString upperAZ(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// Reads a table line by line (UTF-8, or UTF-16LE with its byte-order mark)
// and hands each split line on; false when the file cannot be opened.
bool ForEachLine(const QString &path, const std::function<bool(const CTokenizer &)> &onLine)
{
    CTextFile file;
    file.SetCodePage(CTextFile::codePageUtf8);
    if (!file.Open(path, CTextFile::modeRead | CTextFile::typeText))
        return false;
    CTokenizer tokens;
    QString line;
    // The flag limits the byte-order-mark test to the very first line of the file.
    bool first = true;
    while (file.ReadString(line)) {
        // Tables saved as UTF-8 with a byte-order mark: the mark would hide the
        // "$" of the header line and with it the whole table.
        if (first && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        first = false;
        // An empty line would otherwise be a row of empty fields: an article
        // without number, a text under the empty key, an empty discount group.
        if (line.trimmed().isEmpty())
            continue;
        tokens.Split(line);
        // The callback ends the read by returning false; the function still returns true, because
        // the file did open.
        if (!onLine(tokens))
            break;
    }
    return true;
}

}  // namespace

CCatalog::CCatalog() : m_productsFile(this) {}

CCatalog::~CCatalog() = default;

void CCatalog::Load(const QString &folder, const QString &languageSign)
{
    // Adds the separator only when it is missing, so every later path joins with exactly one "/":
    // for example "cat" gives "cat/products.dat".
    m_folder = folder.endsWith(u'/') ? folder : folder + u'/';
    // Settings must be read before LoadArticles, which takes the default producer from them.
    LoadSettings();
    const QString path = m_folder + QStringLiteral("products.dat");
    // A failed catalog file is only reported; the tables below are still read.
    if (!m_productsFile.Load(path))
        platform::showMessage(platform::sformat(varnex::GetString(varnex::IDS_ERR_CATALOG_UNREADABLE), path),
                              platform::PromptIcon::Error);
    // Stored before LoadTables, whose text and structure column names end with "_" plus this sign.
    m_languageSign = languageSign;
    LoadTables();
}

void CCatalog::LoadSettings()
{
    // Settings are replaced, not merged. Only key lines count, and when a key repeats, the later
    // line's value wins because QHash::insert replaces.
    m_settings.clear();
    ForEachLine(m_folder + QStringLiteral("PluginVarnex.csv"), [this](const CTokenizer &t) {
        if (t.IsKeyLine())
            m_settings.insert(t.GetField(0), t.GetField(1));
        return true;
    });
}

QString CCatalog::GetSetting(const QString &key) const
{
    return m_settings.value(key);
}

void CCatalog::LoadTables()
{
    // Entry i fills m_texts[i], so the order must follow CatalogTextCategory. "designs.csv" and
    // "devices.csv" are each read twice, with a different column stem each time.
    static const struct { const char *table; const char *stem; } kTables[CatalogTextCategoryCount] = {
        {"devicestructure.csv", "$text"},  {"componentsstructure.csv", "$text"},
        {"informations.csv", "$text"},     {"options.csv", "$text"},
        {"unitcolours.csv", "$text"},      {"selectioncolours.csv", "$text"},
        {"designs.csv", "$text_print"},    {"designs.csv", "$text_selection"},
        {"devices.csv", "$text_full"},     {"devices.csv", "$text_devicetree"},
        {"extras.csv", "$text"},
    };
    for (int category = 0; category < CatalogTextCategoryCount; ++category)
        LoadTextTable(QLatin1String(kTables[category].table), category, QLatin1String(kTables[category].stem));
    // The tree is emptied before refilling. When "articles.csv" cannot be opened, the structure is
    // not read and the tree stays empty.
    m_structureRoot.Clear();
    if (LoadArticles())
        LoadStructure();
}

bool CCatalog::LoadTextTable(const QString &table, int category, const QString &stem)
{
    // The category's map is cleared so that a reload leaves no keys from the last language.
    QHash<QString, QString> &map = m_texts[std::size_t(category)];
    map.clear();
    // For example, stem "$text_print" and sign "de" give the column "$text_print_de".
    const QString textColumn = stem + u'_' + m_languageSign;
    int keyIndex = -1;
    int textIndex = -1;
    return ForEachLine(m_folder + QStringLiteral("Data/") + table, [&](const CTokenizer &t) {
        if (t.IsHeaderLine()) {
            keyIndex = t.FindField(u"$key");
            textIndex = t.FindField(textColumn);
        } else if (!t.IsCommentLine()) {
            map.insert(t.GetField(keyIndex), t.GetField(textIndex));
        }
        return true;
    });
}

bool CCatalog::LoadArticles()
{
    m_articles.clear();
    m_articleIndex.clear();
    m_discountPairs.clear();
    // The set gives the duplicate test; m_discountPairs keeps the pairs in the order they were
    // first seen.
    QSet<QString> pairs;
    int artno = -1, producer = -1, description = -1, rangeColour = -1, listPrice = -1, priceGroup = -1, ean = -1;
    const QString defaultProducer = GetSetting(QStringLiteral("%producer"));
    return ForEachLine(m_folder + QStringLiteral("Data/articles.csv"), [&](const CTokenizer &t) {
        if (t.IsHeaderLine()) {
            artno = t.FindField(u"$artno");
            producer = t.FindField(u"$producer");
            description = t.FindField(u"$description");
            rangeColour = t.FindField(u"$rangecolor");
            listPrice = t.FindField(u"$listprice");
            priceGroup = t.FindField(u"$pricegroup");
            ean = t.FindField(u"$ean");
            return true;
        }
        // Rows are passed over until a header has supplied both the article-number and list-price
        // columns.
        if (t.IsCommentLine() || artno < 0 || listPrice < 0)
            return true;
        QString price = t.GetField(listPrice);
        // A minus anywhere in the price withdraws the article.
        if (price.contains(u'-'))
            return true;
        auto article = std::make_unique<CatalogArticle>();
        article->articleNumber = t.GetField(artno);
        article->description = description < 0 ? article->articleNumber : t.GetField(description);
        article->ean = t.GetField(ean);
        // A decimal comma is turned into a point first, so "12,50" reads as 12.5.
        article->listPrice = platform::parseDoublePrefix(price.replace(u',', u'.'));
        article->priceGroup = t.GetField(priceGroup);
        article->producer = producer < 0 ? defaultProducer : t.GetField(producer);
        article->rangeColour = t.GetField(rangeColour);
        // For example, producer "X" and discount group "A" give the pair "X;A".
        const QString pair = article->producer + u';' + article->priceGroup;
        if (!pairs.contains(pair)) {
            pairs.insert(pair);
            m_discountPairs.append(pair);
        }
        // The index stored is the article's slot in m_articles, taken before the push. When an
        // article number repeats, both articles stay in the list, but the later one replaces the
        // earlier in the index.
        m_articleIndex.insert(upperAZ(article->articleNumber), int(m_articles.size()));
        m_articles.push_back(std::move(article));
        return true;
    });
}

void CCatalog::LoadStructure()
{
    // One memory serves all rows, so an "=" in a row refers back to names from earlier rows.
    CatalogNode::LevelMemory levels;
    int artno = -1;
    int path = -1;
    const QString pathColumn = QStringLiteral("$structure_") + m_languageSign;
    ForEachLine(m_folder + QStringLiteral("Data/catalogstructure.csv"), [&](const CTokenizer &t) {
        if (t.IsHeaderLine()) {
            artno = t.FindField(u"$artno");
            path = t.FindField(pathColumn);
            return true;
        }
        if (t.IsCommentLine())
            return true;
        // Unlike the other tables, a data row without both columns stops the whole read, since
        // returning false ends ForEachLine.
        if (artno < 0 || path < 0)
            return false;
        m_structureRoot.AddPath(t.GetField(artno), t.GetField(path), levels);
        return true;
    });
}

const CatalogArticle *CCatalog::FindArticle(const QString &articleNumber) const
{
    // Uses the same A-to-Z upper-casing as the index, so "ab12" finds "AB12".
    const auto it = m_articleIndex.find(upperAZ(articleNumber));
    return it == m_articleIndex.end() ? nullptr : m_articles[std::size_t(*it)].get();
}

int CCatalog::FindArticleByText(const QString &text, int start) const
{
    // A linear scan. Passing the last hit plus one as `start` resumes the search after that hit.
    for (std::size_t i = std::size_t(std::max(start, 0)); i < m_articles.size(); ++i) {
        const CatalogArticle &a = *m_articles[i];
        if (platform::indexOfNoCaseAZ(a.articleNumber, text) >= 0 || platform::indexOfNoCaseAZ(a.description, text) >= 0)
            return int(i);
    }
    return -1;
}

// Always two decimal places, for example 12.5 gives "12.50".
void CCatalog::FormatPrice(double price, QString *out)
{
    *out = platform::formatFixed(price, 2);
}

QString CCatalog::GetCatalogTextByKey(const QString &key, int category) const
{
    // An out-of-range category returns the key unchanged, just as a missing key does, so the
    // caller always gets some text.
    if (category < 0 || category >= CatalogTextCategoryCount)
        return key;
    const auto &map = m_texts[std::size_t(category)];
    const auto it = map.find(key);
    return it == map.end() ? key : *it;
}

QString CCatalog::GetCatalogText(int id, int category) const
{
    // Numeric ids are looked up as their decimal text, so 42 looks up the key "42".
    return GetCatalogTextByKey(QString::number(id), category);
}
