#pragma once
// The change file "changefunctions_<language>.txt" beside the plug-in: the
// device change actions (main and sub actions) and the rule lines of each
// action pair, one ";"-separated line each (M, S, F; "#" comments).
//
// The file comes from outside: it is read only up to kMaxBytes and
// kMaxLines, and a number field that is not a whole number makes the whole
// file refused (Parse false, ErrorLine names the line) rather than turned
// into rules nobody wrote.

#include "catalog-plugin/changerule.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

struct ChangeAction
{
    std::int32_t id = 0;
    QString text;
    bool operator==(const ChangeAction &) const = default;
};

class CChangeFile
{
public:
    static constexpr qsizetype kMaxBytes = 1 << 20;
    static constexpr int kMaxLines = 20000;

    enum LoadResult { Loaded = 0, Missing = 1, Malformed = 2 };

    // "<folder>changefunctions_<languageSign>.txt"; empty when the sign is not
    // a plain name (it must not lead the path out of the plug-in's folder).
    static QString FilePath(const QString &folder, const QString &languageSign);

    LoadResult Load(const QString &path);
    // UTF-8 text; false when it is too long or malformed.
    bool Parse(const QByteArray &bytes);
    // 1-based line of the fault after a refused Parse; 0 when the file as a whole was refused.
    int ErrorLine() const { return m_errorLine; }

    const QList<ChangeAction> &MainActions() const { return m_mainActions; }
    QList<ChangeAction> SubActions(std::int32_t mainId) const;
    // The closed rules of the pair in file order.
    std::vector<ChangeRule> Rules(std::int32_t mainId, std::int32_t subId) const;

private:
    struct RuleLine
    {
        std::int32_t mainId = 0;
        std::int32_t subId = 0;
        QString code;
        std::int32_t number = 0;
    };
    struct SubAction
    {
        std::int32_t mainId = 0;
        ChangeAction action;
    };

    void Clear();

    QList<ChangeAction> m_mainActions;
    QList<SubAction> m_subActions;
    QList<RuleLine> m_ruleLines;
    int m_errorLine = 0;
};
