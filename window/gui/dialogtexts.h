#pragma once
// Messages of the project and settings dialogs that have no string id. Each
// is shown through the dialog's translation in section "String", so a
// translation table can replace it; placeholders are filled with sformat.

#include "plugin-interface/notanumber.h"

namespace DialogTexts {

// %s: the refused text.
inline constexpr const char16_t *NotANumber = kNotANumberText;
// %d: the line (from 1), %s: the refused field.
inline constexpr char16_t NumberingLineNotANumber[] =
    u"Zeile %d: Keine gueltige Zahl: '%s'\n"
    u"Gliederungsstufe, Startwert und Schrittwert sind ganze Zahlen ab 0.";
inline constexpr char16_t SettingsNotSaved[] =
    u"Fehler: Die Einstellungen konnten nicht gespeichert werden!\n"
    u"Bitte pruefen Sie, ob die Einstellungsdatei beschreibbar ist.";

}  // namespace DialogTexts
