#pragma once
// The worked examples of the numbering help (ItemNumbering.pdf): each a set
// of rules as typed into the numbering dialog and a short position list. The
// numbers are made by the program's own numbering (the dialog's reading of
// the rule text, the project's renumbering and its suggestion of the next
// typed number), so the document cannot disagree with the program.

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct ExamplePosition
{
    enum Kind { Title, Position, TitleSum };
    Kind What = Position;
    std::uint32_t Level = 0;  // a title's outline level
    QString Typed;            // a typed position number; empty: none
    QString Text;             // what the position stands for
};

struct NumberingExample
{
    QString Heading;
    QString Explanation;
    QString RulesText;  // as in the dialog's rule field; lines end with "\n"
    std::uint32_t TypedNumberStep = 10;
    QList<ExamplePosition> Positions;
};

// The examples in the order the document shows them.
QList<NumberingExample> NumberingExamples();

// The numbers the program gives the example's positions (empty: no number),
// and the typed number it suggests after the last one (nothing: none).
// Nothing at all when the rule text is refused.
struct ExampleResult
{
    QStringList Numbers;
    std::optional<QString> Suggestion;
};
std::optional<ExampleResult> NumberExample(const NumberingExample &example);
