#pragma once
// The numbering help's text: the prose of the source HTML with the worked
// examples put in where it says "<!-- Beispiele -->". Each example shows its
// rule lines, its positions and two lines that the test reads back from the
// PDF: the numbers in list order and the suggested next typed number.

#include "numberingexamples.h"

#include <QString>

QString NumberingHelpHtml(const QString &source);

// "Nummern: 1, 1.1, –, 2" ("–" for a position without a number).
QString NumbersLine(const ExampleResult &result);
// "Vorschlag für die nächste Position: 1.2.040" or "Vorschlag für die nächste Position: keiner".
QString SuggestionLine(const ExampleResult &result);
