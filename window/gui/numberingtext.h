#pragma once
// The numbering rules as the numbering dialog shows them: one line per rule,
// "level;pattern;start;step;separator", in level order, joined by CR LF
// without a line end after the last rule.

#include "core/numberingrules.h"

#include <QString>

#include <map>
#include <optional>

QString NumberingRulesToText(const CNumberingRules &rules);

// Where a rule text was refused: the line (from 1) and the field that is no
// unsigned 32-bit number.
struct NumberingTextError
{
    int Line = 0;
    QString Field;
};

// The rules a text gives, or where it was refused.
struct NumberingTextResult
{
    std::map<std::uint32_t, NumberingRule> Rules;  // empty when refused
    std::optional<NumberingTextError> Error;
};

// Reads every line of `text` (CR LF, LF or CR ends a line; a line of blanks
// is skipped): level, start value and step must each be empty (0) or an
// unsigned 32-bit number, pattern and separator are taken as typed, missing
// fields are empty, further fields are ignored, and a later line of a level
// replaces an earlier one. The first refused field ends the reading.
NumberingTextResult NumberingRulesFromText(const QString &text);

// An empty text or an unsigned decimal number up to 2^32 - 1, blanks around
// it allowed; empty gives 0. Nothing for anything else.
std::optional<std::uint32_t> ParseUnsigned32(const QString &text);
