/*
 * The dialogs pass these constants to Text() for translation, or show them directly with Message.
 */
#pragma once
// The exports' message texts that have no string id; each is shown
// translated in section "String".

#include <QString>

namespace ExportTexts {

// The text export shows this text through Message without Text(), and its tests expect exactly
// "Error".
inline const QString Error = QStringLiteral("Error");
inline const QString Fehler = QStringLiteral("Fehler");
inline const QString MaskCut = QStringLiteral("GAEB erlaubt nur 4 Hierarchiestufen, es können Fehler auftreten!");
inline const QString Unmapped = QStringLiteral(
    "Einige Zeichen gibt es in der gewaehlten Zeichenkodierung nicht; sie wurden als '?' geschrieben.");
inline const QString GaebValueRefused = QStringLiteral(
    "Fehler: Der Wert %s (OZ %s) ist negativ oder zu gross fuer GAEB. Es wurde keine Datei geschrieben.");
inline const QString GaebTooManyRecords =
    QStringLiteral("Fehler: Das Projekt braucht mehr als 999999 GAEB-Saetze. Es wurde keine Datei geschrieben.");
inline const QString SheetFull = QStringLiteral(
    "Fehler: Das Projekt braucht mehr als 65536 Zeilen oder 256 Spalten, mehr fasst eine Excel-Tabelle nicht.");

}  // namespace ExportTexts
