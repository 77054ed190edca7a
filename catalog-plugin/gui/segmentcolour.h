#pragma once
// The fill of an insert or a complete device by its check state, shared by
// the configurator's drawing and the device dialog's mini-map: green ok
// (yellow when the check changed its options), blue covered, red error,
// black empty.

#include <QColor>

class CSegment;

namespace varnex {

QColor SegmentStateColour(const CSegment &segment);

}  // namespace varnex
