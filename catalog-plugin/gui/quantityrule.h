#pragma once
// The quantity of a new catalog position as the pages read it: below 0
// refused with "Menge kleiner '0' nicht moeglich!", exactly 0 only after the
// user confirms "Wirklich mit Menge '0' speichern ?". No value: store nothing.

#include <cstdint>
#include <optional>

class QLineEdit;

namespace varnex {

class CVarnexApp;

// The largest quantity a catalog position takes. Five digits stand in the
// forms' quantity column, and that many of a combination below 1000 a piece
// keep the total to the eight digits the forms print; far below 2^53, up to
// which a position's quantity holds every whole number exactly.
constexpr std::int64_t kMaxQuantity = 99999;

// The configurator, the single-parts page and the save-as-position question:
// the edit's text must be a whole number up to kMaxQuantity (blanks around it
// aside); any other, an empty text included, is refused with
// IDS_ERR_NOT_A_WHOLE_NUMBER. After every refusal the edit has the focus with
// its text as typed, selected.
std::optional<double> ReadQuantity(const CVarnexApp &app, QLineEdit &edit);

}  // namespace varnex
