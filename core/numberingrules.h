#pragma once
// The numbering rules of a project: per outline level how its part of a
// position number looks, where it starts, by how much it grows and what
// separates it from the level before.
//
// Level 1 is the outermost level; the rule of level 0 applies to every level
// without its own; without either, the counter shows in plain decimal,
// starting at 1, step 1, separator ".". Also holds the marker character "m"
// (a typed number that begins with it sets the level's counter) and the step
// of suggested typed numbers.

#include <QString>

#include <cstdint>
#include <map>

struct NumberingRule
{
    // Every '#' stands for one digit of the counter, zero-padded ("P###" gives
    // P010); other characters show as they are; no '#' shows the pattern alone.
    QString Pattern;
    std::uint32_t StartValue = 1;
    std::uint32_t Step = 1;
    QString Separator = QStringLiteral(".");  // in front of the level's part, from level 2 on

    bool operator==(const NumberingRule &) const = default;
};

class CNumberingRules
{
public:
    CNumberingRules();
    ~CNumberingRules();

    // Replaces the rule of that level when there is one.
    void SetRule(std::uint32_t level, const NumberingRule &rule);
    void RemoveAll();
    // Every stored rule by level, in ascending level order.
    const std::map<std::uint32_t, NumberingRule> &GetRules() const { return m_rules; }

    std::uint32_t GetStartValue(std::uint32_t level) const;
    std::uint32_t GetStep(std::uint32_t level) const;
    QString GetSeparator(std::uint32_t level) const;
    QString FormatLevel(std::uint32_t level, std::uint32_t value) const;

    char16_t GetMarker() const { return m_marker; }
    std::uint32_t GetManualNumberStep() const { return m_manualNumberStep; }
    void SetManualNumberStep(std::uint32_t step) { m_manualNumberStep = step; }

private:
    // The rule of the level, else that of level 0, else null.
    const NumberingRule *FindRule(std::uint32_t level) const;

    std::map<std::uint32_t, NumberingRule> m_rules;
    char16_t m_marker = u'm';
    std::uint32_t m_manualNumberStep = 10;
};
