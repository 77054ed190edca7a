#pragma once
// The combination template string ("KombinationTemplate"): a combination's
// layout as one line of decimal numbers joined by ";": kind, orientation
// (0 vertical, 1 horizontal), insert range-colour, frame range-colour, n,
// then per segment 0 to n its device id, extras bits, option count and
// option ids. Example: "1;0;12;34;2;10000002;0;0;101;0;0;205;3;1;7".
//
// Template strings come from the settings file, which can be edited by
// hand, so the reader refuses what no combination can hold.

#include <QString>
#include <QStringView>

class CKombination;

namespace varnex {

QString EncodeKombinationTemplate(const CKombination &kombination);

// Loads the layout into `kombination`: kind (which empties every segment),
// orientation, n, the segments, and the without-frame flag when segment 0
// has device 0 (another frame id leaves the flag as it was). The two
// range-colours of the string are not used: the caller keeps its own.
// Missing or unreadable fields read as 0. False, with the combination left
// as it was, for a kind other than 1 or 2, an n outside 1 to 5 (kind 1) or
// other than 1 (kind 2), or a segment with more than 255 options.
bool DecodeKombinationTemplate(QStringView data, CKombination &kombination);

}  // namespace varnex
