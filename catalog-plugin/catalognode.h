#pragma once
// One group or leaf of the catalog structure tree ("catalogstructure.csv")
// that the single-parts page shows. A node owns its children.

#include <QString>

#include <map>
#include <memory>
#include <vector>

class CatalogNode
{
public:
    CatalogNode() = default;
    CatalogNode(const QString &name, CatalogNode *parent) : m_name(name), m_parent(parent) {}
    CatalogNode(const CatalogNode &) = delete;
    CatalogNode &operator=(const CatalogNode &) = delete;

    // Level number -> the last name seen at that level, for "=" in a path.
    using LevelMemory = std::map<int, QString>;

    // Descends the path ("A|B|C", parts trimmed; "=" repeats the name last
    // used at that level), creating groups as needed; the last node gets the
    // article number. Levels beyond the 64th are ignored.
    void AddPath(const QString &articleNumber, const QString &path, LevelMemory &levels);
    // The first child named so, without regard to the case of A to Z; created when missing and `create` is set.
    CatalogNode *FindChild(const QString &name, bool create);
    // Depth-first, the node before its children: the first node with the article number (case of A to Z ignored).
    const CatalogNode *FindByArticle(const QString &articleNumber) const;
    void Clear() { m_children.clear(); }

    const QString &Name() const { return m_name; }
    const QString &ArticleNumber() const { return m_articleNumber; }
    const CatalogNode *Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<CatalogNode>> &Children() const { return m_children; }

private:
    QString m_name;
    QString m_articleNumber;
    std::vector<std::unique_ptr<CatalogNode>> m_children;
    CatalogNode *m_parent = nullptr;
};
