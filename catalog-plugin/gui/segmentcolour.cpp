/*
 * A switch on the state picks the fill. Only an ok segment also looks at its change field, and any
 * state not listed falls to black.
 */
#include "catalog-plugin/gui/segmentcolour.h"

#include "catalog-plugin/segment.h"

namespace varnex {

QColor SegmentStateColour(const CSegment &s)
{
    switch (s.state) {
    case SegmentOk: return s.change == ChangeOptions ? QColor(255, 255, 0) : QColor(0, 153, 51);
    case SegmentCovered: return QColor(51, 51, 255);
    case SegmentError: return QColor(204, 0, 0);
    default: return Qt::black;
    }
}

}  // namespace varnex
