#pragma once
// What a user sees as cut or touching in a window whose controls stand where
// a template put them (a dialog, the project form): the check behind the
// tests that look at every dialog in its real fonts.
//
// Looked at, for the visible direct children of `host`:
// - texts that do not fit their control: a static text (word-wrapped as it
//   is shown), the text of a check box, radio button or push button, the
//   picture of a picture button, a group box heading, a list's column
//   headings, a list's texts in every column but its widest (each row,
//   also one scrolled out of view), the names of a tree without headings
//   (each at its depth, also one scrolled or folded out of view); a list
//   that fills a custom area counts as the area's;
// - a text that comes closer than `minGap` pixels to another control beside
//   it, or touches a control above or below it;
// - a control that lies in a group box heading's line;
// - a control that reaches out of `host`;
// - for a window, a caption that its title bar shows cut (see captionRoom).
// Each problem is one line naming the controls by their texts.

#include <QStringList>

class QWidget;

namespace testing_support {

QStringList layoutProblems(const QWidget *host, int minGap = 5);

// The width a window needs to show `caption` whole in its title bar, as
// Debian's openbox draws it at 96 dpi: the caption in bold 8-point "sans"
// beside the window's icon and its three buttons.
int captionRoom(const QString &caption);

}  // namespace testing_support
