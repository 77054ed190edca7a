#pragma once
// The quantity of a new catalog position as the pages read it: below 0
// refused with "Menge kleiner '0' nicht moeglich!", exactly 0 only after the
// user confirms "Wirklich mit Menge '0' speichern ?". No value: store nothing.

#include <QString>

#include <optional>

class QLineEdit;

namespace varnex {

class CVarnexApp;

// The configurator and the save-as-position question: the edit's text must
// be a whole number; any other is refused with IDS_ERR_NOT_A_WHOLE_NUMBER
// and the edit takes the focus.
std::optional<double> ReadQuantity(const CVarnexApp &app, QLineEdit &edit);
// The single-parts page: the text's leading whole number; no number counts as 0.
std::optional<double> ReadLeadingQuantity(const CVarnexApp &app, const QString &text);

}  // namespace varnex
