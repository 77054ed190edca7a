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

bool ParseUnsigned32(const QString &text, std::uint32_t *value)
{
    if (text.trimmed().isEmpty()) {
        *value = 0;
        return true;
    }
    std::int64_t v = 0;
    if (!platform::parseIntExact(text, &v) || v < 0 || v > 0xFFFFFFFFLL)
        return false;
    *value = std::uint32_t(v);
    return true;
}

bool NumberingRulesFromText(const QString &text, std::map<std::uint32_t, NumberingRule> *rules,
                            NumberingTextError *error)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    std::map<std::uint32_t, NumberingRule> result;
    CTokenizer fields;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        fields.Split(lines[i]);
        std::uint32_t numbers[3] = {};
        const int numberFields[3] = {0, 2, 3};
        for (int k = 0; k < 3; ++k) {
            const QString field = fields.GetField(numberFields[k]);
            if (!ParseUnsigned32(field, &numbers[k])) {
                *error = {i + 1, field};
                return false;
            }
        }
        NumberingRule rule;
        rule.Pattern = fields.GetField(1);
        rule.StartValue = numbers[1];
        rule.Step = numbers[2];
        rule.Separator = fields.GetField(4);
        result[numbers[0]] = rule;
    }
    *rules = std::move(result);
    return true;
}
