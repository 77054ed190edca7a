/*
 * Defines the refresher interface's defaulted virtual destructor out of line.
 */
#include "core/positionrefresher.h"

PositionRefresher::~PositionRefresher() = default;
