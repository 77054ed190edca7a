/*
 * Builds the numbering help's worked examples and numbers them with the project's own code.
 * NumberingExamples lists each example's rule text and positions. NumberExample reads the rule
 * text, turns each ExamplePosition into a position container through container(), adds them in
 * list order to a fresh CProjectData and renumbers it. It then reads back one number per position
 * and the suggested next typed number. The result's list index therefore matches the example's
 * position index.
 */
#include "numberingexamples.h"

#include "core/positionrefresher.h"
#include "core/projectdata.h"
#include "plugin-interface/memstream.h"
#include "plugin-interface/positionbody.h"
#include "plugin-interface/positionrecord.h"
#include "window/gui/numberingtext.h"

namespace {

// The examples' positions belong to no plug-in: nothing is rebuilt.
class NoPlugIns : public PositionRefresher
{
public:
    // Every call returns -1 and leaves both out-parameters untouched, whatever position or request
    // it is given.
    std::int32_t RefreshPosition(std::uint32_t, std::uint32_t, std::uint32_t, const std::uint8_t *&,
                                 std::uint32_t &) override
    {
        return -1;
    }
};

// Serializes one example entry into the container bytes that CProjectData::AddPosition takes.
// Every entry gets the same ids (1, 1, 1) and one PositionText whose first two texts are the
// entry's text.
CByteBuffer container(const ExamplePosition &position)
{
    // A plain position is priced. A title sum also carries POSFLAG_NO_NUMBER, which is why the
    // tests expect an empty number in its place.
    std::uint32_t flags = POSFLAG_PRICED;
    if (position.What == ExamplePosition::Title)
        flags = POSFLAG_TITLE;
    else if (position.What == ExamplePosition::TitleSum)
        flags = POSFLAG_TITLE_SUM | POSFLAG_NO_NUMBER;
    PositionText text;
    text.Texts = {position.Text, position.Text, QString(), QString()};
    CPositionRecord record;
    record.SetIds(1, 1, 1);
    // A typed number is passed with a 1 in the argument before it, and an empty one with 0, so an
    // entry without a typed number gets none.
    record.SetBody(flags, 0, 0, 0.0, 2, 1.0, 0, position.Level, QString(), {text}, {},
                   position.Typed.isEmpty() ? 0 : 1, position.Typed);
    CMemStream stream;
    record.WriteContainer(stream, nullptr);
    CByteBuffer bytes;
    stream.CopyTo(bytes);
    return bytes;
}

// Titles carry their outline level. The other two helpers leave the level at 0.
ExamplePosition title(std::uint32_t level, const QString &text)
{
    return {ExamplePosition::Title, level, QString(), text};
}

ExamplePosition position(const QString &text, const QString &typed = QString())
{
    return {ExamplePosition::Position, 0, typed, text};
}

ExamplePosition titleSum(const QString &text)
{
    return {ExamplePosition::TitleSum, 0, QString(), text};
}

}  // namespace

QList<NumberingExample> NumberingExamples()
{
    // Shared by the first two examples, so the same six entries show the defaults and the
    // all-levels rule. With no rules the tests expect "1", "1.1", "1.2", "" (the sum), "2", "2.1".
    const QList<ExamplePosition> twoTitles = {
        title(1, QStringLiteral("Titel Erdgeschoss")),       position(QStringLiteral("Steckdose")),
        position(QStringLiteral("Schalter")),                titleSum(QStringLiteral("Titelsumme Erdgeschoss")),
        title(1, QStringLiteral("Titel Obergeschoss")),      position(QStringLiteral("Steckdose")),
    };
    // The order here is the document's order, and the tests read the examples back in this order.
    // The "m" example gives 010, 040, 050: "m40" sets the counter to 40, and the next position
    // adds the step of 10. In the typed-number example the suggestion is 1.2.040: the trailing
    // digits of the last typed number, 1.2.030, grow by the step of 10.
    return {
        {QStringLiteral("Ohne Regeln"),
         QStringLiteral("Ein neues Projekt hat keine Regeln: Jede Stufe zählt dezimal ab 1 in Schritten von 1, "
                        "getrennt durch einen Punkt. Titelsummen erhalten keine Nummer."),
         QString(), 10, twoTitles},
        {QStringLiteral("Eine Regel für alle Stufen"),
         QStringLiteral("Stufe 0 gilt für jede Stufe ohne eigene Regel: dreistellig, Start 10, Schritt 10."),
         QStringLiteral("0;###;10;10;.\n"), 10, twoTitles},
        {QStringLiteral("Muster mit festem Text"),
         QStringLiteral("Nur die zweite Stufe hat eine Regel; die erste bleibt bei den Vorgaben. "
                        "„P###“ setzt ein P vor die dreistellige Zahl."),
         QStringLiteral("2;P###;10;10;.\n"), 10,
         {title(1, QStringLiteral("Titel Küche")), position(QStringLiteral("Steckdose")),
          position(QStringLiteral("Schalter")), position(QStringLiteral("Leuchte"))}},
        {QStringLiteral("Eigenes Trennzeichen je Stufe"),
         QStringLiteral("Die erste Stufe zweistellig, die zweite dreistellig ab 100 in Schritten von 5 "
                        "und mit einem Bindestrich davor."),
         QStringLiteral("1;##;1;1;.\n2;###;100;5;-\n"), 10,
         {title(1, QStringLiteral("Titel Flur")), position(QStringLiteral("Taster")),
          position(QStringLiteral("Bewegungsmelder")), titleSum(QStringLiteral("Titelsumme Flur")),
          title(1, QStringLiteral("Titel Bad")), position(QStringLiteral("Feuchtraumsteckdose"))}},
        {QStringLiteral("Zähler setzen mit „m“"),
         QStringLiteral("Eine eingegebene Nummer, die mit „m“ beginnt, setzt den Zähler der Stufe auf die Zahl "
                        "dahinter; die folgenden Positionen zählen von dort weiter."),
         QStringLiteral("0;###;10;10;.\n"), 10,
         {position(QStringLiteral("Steckdose")), position(QStringLiteral("Schalter"), QStringLiteral("m40")),
          position(QStringLiteral("Leuchte"))}},
        {QStringLiteral("Vollständig eingegebene Nummer"),
         QStringLiteral("Eine eingegebene Nummer ohne „m“ steht genau so in der Liste; der Zähler bleibt, "
                        "wie er war. Für die nächste neue Position schlägt das Programm die Nummer vor, "
                        "deren Ziffern am Ende um den Schrittwert bei Eingabe einer vollständigen "
                        "Positionsnummer wachsen (hier 10)."),
         QString(), 10,
         {position(QStringLiteral("Steckdose")), position(QStringLiteral("Schalter"), QStringLiteral("A.17")),
          position(QStringLiteral("Leuchte")), position(QStringLiteral("Dimmer"), QStringLiteral("1.2.030"))}},
        {QStringLiteral("Vorschlag über eine Stelle hinaus"),
         QStringLiteral("Der Vorschlag darf eine Stelle mehr haben als die Nummer davor."),
         QString(), 10, {position(QStringLiteral("Kabelkanal"), QStringLiteral("990"))}},
        {QStringLiteral("Kein Vorschlag"),
         QStringLiteral("Endet die letzte eingegebene Nummer nicht auf Ziffern oder beginnt sie mit „m“, "
                        "schlägt das Programm keine Nummer vor."),
         QString(), 10, {position(QStringLiteral("Schalter"), QStringLiteral("m40"))}},
    };
}

std::optional<ExampleResult> NumberExample(const NumberingExample &example)
{
    // Parsed exactly as the dialog would. Any error makes the whole example unusable, so the
    // caller gets nothing rather than numbers under the wrong rules.
    const NumberingTextResult read = NumberingRulesFromText(example.RulesText);
    if (read.Error)
        return std::nullopt;
    CProjectData project;
    for (const auto &[level, rule] : read.Rules)
        project.NumberingRules.SetRule(level, rule);
    // The step for the suggested next typed number, e.g. 10 turning 1.2.030 into 1.2.040.
    project.NumberingRules.SetManualNumberStep(example.TypedNumberStep);
    for (const ExamplePosition &p : example.Positions)
        project.AddPosition(container(p));
    NoPlugIns plugIns;
    // Numbering happens only here, after all positions are in place, so each number reflects the
    // whole list.
    project.RenumberPositions(false, plugIns);

    ExampleResult result;
    for (qsizetype i = 0; i < example.Positions.size(); ++i) {
        QString number;
        // Each position is read by its list index. The string starts empty, so a position given no
        // number, such as a title sum, yields an empty entry.
        project.GetPositionNumber(std::uint32_t(i), number);
        result.Numbers.append(number);
    }
    QString suggestion;
    if (project.SuggestNextNumber(suggestion))
        result.Suggestion = suggestion;
    return result;
}
