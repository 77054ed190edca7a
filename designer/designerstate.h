#pragma once
// What the designer's windows share across every open form: the default font
// of new objects and of the row page, the displayed page and the edit mode.
// None of it is stored in a form or kept between runs.

#include "core/logfont.h"

enum class DisplayedPage : int { First = 0, Following = 1 };

// What a left click in the view does.
enum class EditMode : int { Position = 1, Size = 2, Contents = 3, New = 4, Delete = 5 };

struct DesignerState
{
    // Arial of 10 points, as a point font is made: character set 1 and every
    // other number 0.
    static LogFont StartFont();

    LogFont DefaultFont = StartFont();
    DisplayedPage Page = DisplayedPage::First;
    EditMode Mode = EditMode::Position;
};
