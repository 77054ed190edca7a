/*
 * Turns the numbering help's HTML source into the finished text by putting a rendered block for
 * each worked example at the "<!-- Beispiele -->" marker. exampleHtml numbers an example through
 * NumberExample and renders its heading, rules, a table of entries and the two summary lines.
 * NumbersLine and SuggestionLine build those summary lines, which are the exact strings the tests
 * search for in the PDF.
 */
#include "numberinghelp.h"

#include <QStringList>

namespace {

QString kindText(const ExamplePosition &p)
{
    switch (p.What) {
    case ExamplePosition::Title: return QStringLiteral("Titel, Stufe %1").arg(p.Level);
    case ExamplePosition::TitleSum: return QStringLiteral("Titelsumme");
    // A plain position breaks out of the switch so that it, and any other value, is labelled
    // "Position".
    case ExamplePosition::Position: break;
    }
    return QStringLiteral("Position");
}

QString exampleHtml(const NumberingExample &example)
{
    const std::optional<ExampleResult> result = NumberExample(example);
    // An example whose rule text is refused is left out of the document entirely.
    if (!result)
        return {};
    QString html = QStringLiteral("<h3>%1</h3><p>%2</p>").arg(example.Heading.toHtmlEscaped(),
                                                               example.Explanation.toHtmlEscaped());
    if (example.RulesText.isEmpty()) {
        html += QStringLiteral("<p>Regeln: keine</p>");
    } else {
        // Trimmed so the rule text's final "\n" adds no blank line at the end of the preformatted
        // block.
        html += QStringLiteral("<p>Regeln:</p><pre>%1</pre>").arg(example.RulesText.trimmed().toHtmlEscaped());
    }
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr><th width=\"34%\">Eintrag</th><th width=\"20%\">Art</th>"
                           "<th width=\"22%\">eingegebene Nummer</th><th width=\"24%\">Positionsnummer</th></tr>");
    for (qsizetype i = 0; i < example.Positions.size(); ++i) {
        const ExamplePosition &p = example.Positions[i];
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                    .arg(p.Text.toHtmlEscaped(), kindText(p), p.Typed.toHtmlEscaped(),
                         result->Numbers[i].isEmpty() ? QStringLiteral("–") : result->Numbers[i].toHtmlEscaped());
    }
    html += QStringLiteral("</table><p>%1<br>%2</p>")
                .arg(NumbersLine(*result).toHtmlEscaped(), SuggestionLine(*result).toHtmlEscaped());
    return html;
}

}  // namespace

QString NumbersLine(const ExampleResult &result)
{
    QStringList numbers;
    for (const QString &n : result.Numbers)
        numbers.append(n.isEmpty() ? QStringLiteral("–") : n);
    return QStringLiteral("Nummern: ") + numbers.join(QStringLiteral(", "));
}

QString SuggestionLine(const ExampleResult &result)
{
    return QStringLiteral("Vorschlag für die nächste Position: ") + result.Suggestion.value_or(QStringLiteral("keiner"));
}

QString NumberingHelpHtml(const QString &source)
{
    QString examples;
    for (const NumberingExample &example : NumberingExamples())
        examples += exampleHtml(example);
    QString html = source;
    // Every occurrence of the marker is replaced. A source without the marker comes back
    // unchanged, with no examples in it.
    return html.replace(QStringLiteral("<!-- Beispiele -->"), examples);
}
