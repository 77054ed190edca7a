#pragma once
// A text laid out into a box the way the form texts print: line feeds break
// lines, and with word breaking a line also breaks at the last blank that
// lets it fit the box's width. A word wider than the box is not split: its
// line is then wider than the box, and Width says so. An empty text is one
// empty line.

#include "print/printcanvas.h"

#include <QList>
#include <QString>

struct TextBlock
{
    QList<QString> Lines;
    int Width = 0;   // the widest line
    int Height = 0;  // lines x line height
};

class CTextBox
{
public:
    // Measures in the canvas's selected font. Without `wordBreak` only line feeds break.
    static TextBlock Layout(CPrintCanvas &canvas, QStringView text, int width, bool wordBreak);
    // Draws the lines from the box's top, each left- or right-aligned in the box.
    static void Draw(CPrintCanvas &canvas, const TextBlock &block, const DeviceRect &box, bool alignRight);
};
