/*
 * Converts numbering rules to the numbering dialog's text and back. NumberingRulesToText writes
 * each rule of GetRules as one semicolon-separated line. NumberingRulesFromText splits the text
 * into lines, lets CTokenizer split each line into fields and checks the three number fields with
 * ParseUnsigned32.
 */
#include "window/gui/numberingtext.h"

#include "platform/stringformat.h"
#include "plugin-interface/tokenizer.h"

#include <QRegularExpression>

QString NumberingRulesToText(const CNumberingRules &rules)
{
    QStringList lines;
    for (const auto &[level, rule] : rules.GetRules())
        lines.append(platform::sformat(u"%u;%s;%u;%u;%s", level, rule.Pattern, rule.StartValue, rule.Step,
                                       rule.Separator));
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<std::uint32_t> ParseUnsigned32(const QString &text)
{
    // A blank field, which includes a missing one, counts as 0.
    if (text.trimmed().isEmpty())
        return 0u;
    std::int64_t v = 0;
    // Reading into 64 bits lets negative values and values above 2^32 - 1 be refused instead of
    // wrapped.
    if (!platform::parseIntExact(text, &v) || v < 0 || v > 0xFFFFFFFFLL)
        return std::nullopt;
    return std::uint32_t(v);
}

NumberingTextResult NumberingRulesFromText(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    NumberingTextResult result;
    CTokenizer fields;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        fields.Split(lines[i]);
        std::uint32_t numbers[3] = {};
        // Field indices of level, start value and step, in the order numbers[] holds them.
        const int numberFields[3] = {0, 2, 3};
        for (int k = 0; k < 3; ++k) {
            const QString field = fields.GetField(numberFields[k]);
            const std::optional<std::uint32_t> number = ParseUnsigned32(field);
            // The line number counts blank lines too, so it matches the line the user sees; Rules
            // is left empty.
            if (!number)
                return {{}, NumberingTextError{i + 1, field}};
            numbers[k] = *number;
        }
        NumberingRule rule;
        rule.Pattern = fields.GetField(1);
        rule.StartValue = numbers[1];
        rule.Step = numbers[2];
        rule.Separator = fields.GetField(4);
        // Keyed by level, so a later line with the same level overwrites the earlier rule.
        result.Rules[numbers[0]] = rule;
    }
    return result;
}
