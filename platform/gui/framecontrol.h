#pragma once
// Drawing helpers shared by the owner-drawn controls: the classic push-button
// frame and the translation of DrawText format bits into Qt's flags.

#include <QPalette>
#include <QRect>

#include <cstdint>

class QPainter;

namespace platform {

// The push-button frame on `r`: two rings, light above and left, dark below
// and right; pushed, a dark outer and a shadow inner ring.
void drawPushFrame(QPainter &p, const QRect &r, const QPalette &palette, bool pushed);

// DrawText format bits the controls use.
enum DrawTextFlag : std::uint32_t {
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000,
};

// Alignment, wrapping and mnemonic flags for QPainter::drawText.
int qtTextFlags(std::uint32_t drawTextFormat);

// Draws `text` in `r` by the DrawText format: "&x" underlines x unless
// DT_NOPREFIX; DT_END_ELLIPSIS cuts a single line with "...".
void drawFormattedText(QPainter &p, const QRect &r, const QString &text, std::uint32_t drawTextFormat);

}  // namespace platform
