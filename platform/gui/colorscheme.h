#pragma once
// The optional colours of a module's language bundle: string resources 8000
// to 8005, each a number (0x... hexadecimal, a leading 0 octal, else
// decimal) in COLORREF order. A group whose flag is clear is not applied and
// the system colours serve; every user tests the flag first.
//
// The main program and each plug-in hold one scheme for their own module;
// controls keep a pointer to it and do not own it.

#include "platform/gui/colorref.h"

#include <QStringView>

namespace platform {
class ResourceModule;
}

class CColorScheme
{
public:
    CColorScheme();

    // Reads strings 8000 to 8005 of the module; each present, non-empty one
    // sets its colour and its group's flag. Missing strings leave both alone.
    void Load(const platform::ResourceModule &module);

    COLORREF ButtonFaceColor = 0;  // 8001: buttons, header items, combo drop buttons
    COLORREF ButtonTextColor = 0;  // 8002: text and lines on those faces
    COLORREF DialogBkColor = 0;    // 8000: dialogs and the project form
    COLORREF MenuColor1 = 0;       // 8003: read, never drawn
    COLORREF MenuColor2 = 0;       // 8004: read, never drawn
    COLORREF BarBkColor = 0;       // 8005: tool bar, dock bars, status bar
    int HasDialogBk = 0;
    int HasButtonColors = 0;  // 8001 or 8002 was read
    int HasMenuColors = 0;    // 8003 or 8004 was read: the add menu is owner-drawn
    int HasBarBk = 0;
};

// strtol with base 0 on a 32-bit long: leading white space, a sign, "0x" or
// "0X" hexadecimal, a leading 0 octal, else decimal; stops at the first
// character that does not fit; no digits give 0; out-of-range values clamp.
std::int32_t ParseColorNumber(QStringView text);
