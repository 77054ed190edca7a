#pragma once
// The font dialog of the object, page and row dialogs. It opens on the font
// that printing draws for a form font ("Arial" shows as Liberation Sans) in
// the form font's size and style, and the form font afterwards changes only
// where the user changed something in the dialog: an untouched face keeps
// its stored name, so forms stay portable, and OK without a change gives
// back the form font unchanged in every field.

#include "core/logfont.h"

#include <QFont>

#include <optional>

class QWidget;

// What the user changed in the dialog's style list. The style that the
// dialog picks by itself for a newly chosen face (a face without "Bold"
// falls back to its first style) is no change.
struct FontStyleEdits
{
    bool weight = false;
    bool italic = false;
};

// The font the dialog starts on: the face printing draws, the height in
// points, the face's style nearest to the weight and slant, underline and
// strike-out.
QFont FontForDialog(const LogFont &font);
// The form font after the dialog: `opened` is what the dialog showed at
// first, `chosen` what it gave back. A new face, a new size (whole points,
// 10.5 becomes 10), underline and strike-out are taken where they differ
// from `opened`, weight and slant where `edits` says the user changed them;
// every other field stays `stored`'s.
LogFont LogFontFromChosen(const LogFont &stored, const QFont &opened, const QFont &chosen,
                          const FontStyleEdits &edits);
// No value when the user cancels.
std::optional<LogFont> ChooseFont(QWidget *parent, const LogFont &font);
