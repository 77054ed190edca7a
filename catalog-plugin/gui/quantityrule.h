#pragma once
// The quantity of a new catalog position as the pages read it: below 0
// refused with "Menge kleiner '0' nicht moeglich!", exactly 0 only after the
// user confirms "Wirklich mit Menge '0' speichern ?". No value: store nothing.

#include <optional>

class QLineEdit;

namespace varnex {

class CVarnexApp;

// The configurator, the single-parts page and the save-as-position question:
// the edit's text must be a whole number (blanks around it aside); any other,
// an empty text included, is refused with IDS_ERR_NOT_A_WHOLE_NUMBER and the
// edit takes the focus with its text as typed.
std::optional<double> ReadQuantity(const CVarnexApp &app, QLineEdit &edit);

}  // namespace varnex
