#pragma once
// The quantity of a new catalog position as the pages read it: the text's
// leading whole number (no number counts as 0); below 0 refused with
// "Menge kleiner '0' nicht moeglich!", exactly 0 only after the user
// confirms "Wirklich mit Menge '0' speichern ?". No value: store nothing.

#include <QString>

#include <optional>

namespace varnex {

class CVarnexApp;

std::optional<double> ReadQuantity(const CVarnexApp &app, const QString &text);

}  // namespace varnex
