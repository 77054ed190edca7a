#pragma once
// The font dialog of the object, page and row dialogs: starts on a form font
// and gives the chosen one back with its height in whole points.

#include "core/logfont.h"

#include <QFont>

#include <optional>

class QWidget;

// The font the dialog starts on: the face, the height in points and the style.
QFont FontForDialog(const LogFont &font);
// The chosen font as a form font: face, whole points (10.5 becomes 10),
// weight, italic, underline and strike-out; the other fields stay `base`'s.
LogFont LogFontFromChosen(const QFont &chosen, const LogFont &base);
// No value when the user cancels.
std::optional<LogFont> ChooseFont(QWidget *parent, const LogFont &font);
