/*
 * Builds and searches the catalog structure tree. AddPath walks a "|"-separated path down from
 * this node, creating missing groups through FindChild; FindByArticle searches depth-first. Names
 * are compared with the case of A to Z ignored.
 */
#include "catalog-plugin/catalognode.h"

#include "platform/textcodec.h"

#include <QStringList>

namespace {

// The table is outside input: a path of thousands of levels would make a tree
// too deep to walk or delete recursively. Levels beyond this are ignored.
constexpr int kMaxLevels = 64;

}  // namespace

void CatalogNode::AddPath(const QString &articleNumber, const QString &path, LevelMemory &levels)
{
    CatalogNode *node = this;
    const QStringList parts = path.split(u'|');
    for (int level = 0; level < parts.size() && level < kMaxLevels; ++level) {
        QString name = parts[level].trimmed();
        // "=" takes the name remembered for the same level. When nothing is remembered there, it
        // stays "=" and becomes a child of that name.
        if (name == u"=") {
            const auto it = levels.find(level);
            if (it != levels.end())
                name = it->second;
        } else {
            // For example, "Switches|Frames" followed by "=|Covers" puts Covers under Switches.
            levels[level] = name;
        }
        node = node->FindChild(name, true);
    }
    // A second row with the same path overwrites the leaf's article number.
    node->m_articleNumber = articleNumber;
}

CatalogNode *CatalogNode::FindChild(const QString &name, bool create)
{
    for (const auto &child : m_children)
        if (platform::equalsNoCaseAZ(child->m_name, name))
            return child.get();
    if (!create)
        return nullptr;
    m_children.push_back(std::make_unique<CatalogNode>(name, this));
    return m_children.back().get();
}

const CatalogNode *CatalogNode::FindByArticle(const QString &articleNumber) const
{
    if (platform::equalsNoCaseAZ(m_articleNumber, articleNumber))
        return this;
    for (const auto &child : m_children)
        if (const CatalogNode *found = child->FindByArticle(articleNumber))
            return found;
    return nullptr;
}
