/*
 * Starts the shared default font from a LogFont with its weight and quality zeroed.
 */
#include "designer/designerstate.h"

LogFont DesignerState::StartFont()
{
    LogFont font;
    font.lfWeight = 0;
    font.lfQuality = 0;
    return font;
}
