#pragma once
// The message of every number field, in the main program and the plug-ins
// alike, for a text that is not a number there; %s: the refused text. It
// has no string id: each shows it through its translation table in section
// "String", with the placeholder filled by sformat.

inline constexpr char16_t kNotANumberText[] =
    u"Keine gueltige Zahl: '%s'\nBitte eine Zahl mit Punkt anstatt Komma eingeben!";
