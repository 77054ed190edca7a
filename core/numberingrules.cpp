/*
 * Stores numbering rules per outline level in an ordered map and answers the start, step,
 * separator and shown text of one level. Every query goes through FindRule: the level's own rule,
 * then that of level 0, then the built-in plain decimal.
 */
#include "core/numberingrules.h"

CNumberingRules::CNumberingRules() = default;
CNumberingRules::~CNumberingRules() = default;

void CNumberingRules::SetRule(std::uint32_t level, const NumberingRule &rule)
{
    m_rules[level] = rule;
}

void CNumberingRules::RemoveAll()
{
    m_rules.clear();
}

const NumberingRule *CNumberingRules::FindRule(std::uint32_t level) const
{
    auto it = m_rules.find(level);
    if (it == m_rules.end())
        it = m_rules.find(0);
    return it == m_rules.end() ? nullptr : &it->second;
}

std::uint32_t CNumberingRules::GetStartValue(std::uint32_t level) const
{
    const NumberingRule *rule = FindRule(level);
    return rule ? rule->StartValue : 1;
}

std::uint32_t CNumberingRules::GetStep(std::uint32_t level) const
{
    const NumberingRule *rule = FindRule(level);
    return rule ? rule->Step : 1;
}

QString CNumberingRules::GetSeparator(std::uint32_t level) const
{
    const NumberingRule *rule = FindRule(level);
    return rule ? rule->Separator : QStringLiteral(".");
}

// All '#' are gathered at the first one, so "#-A#" with 7 gives "07-A". A longer value is never
// cut: "P#" with 123 gives "P123".
QString CNumberingRules::FormatLevel(std::uint32_t level, std::uint32_t value) const
{
    const NumberingRule *rule = FindRule(level);
    if (!rule)
        return QString::number(value);
    QString part = rule->Pattern;
    const qsizetype first = part.indexOf(u'#');
    if (first < 0)
        return part;
    const qsizetype digits = part.count(u'#');
    part.remove(u'#');
    // The pattern is shown as text, never used as a format: a '%' stays a '%'.
    part.insert(first, QString::number(value).rightJustified(digits, u'0'));
    return part;
}
