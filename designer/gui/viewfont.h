#pragma once
// The font an object's text is drawn with in the view: the form font with a
// height of trunc(points x zoom) pixels, the way the designer has always
// shown it (a point counts as a screen pixel).

#include "core/logfont.h"

#include <QFont>

QFont ViewFont(const LogFont &font, double zoom);
