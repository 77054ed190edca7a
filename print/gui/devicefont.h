#pragma once
// The one conversion of a form font (a LogFont whose lfHeight holds points)
// into a font to draw with, for printing, the preview and the designer's
// view alike. The character height is MulDiv(points, dpi, 72) pixels of the
// device the font draws on. Arial, Times New Roman and Courier New become
// the Liberation fonts with their metrics; other faces are asked for by name.

#include "core/logfont.h"

#include <QFont>

// `dpi`: vertical pixels per inch of the device.
QFont DeviceFont(const LogFont &font, int dpi);
// MulDiv(points, dpi, 72) as Windows computes it: rounded to the nearest, halves away from zero.
int PointsToPixels(int points, int dpi);
