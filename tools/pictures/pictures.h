#pragma once
// The pictures the default installation and the branding module ship, drawn
// pixel by pixel so they look the same on every machine (only the texts of
// the price pictures and the start picture depend on Liberation Sans).

#include <QImage>

namespace pictures {

// The background of the tool bar strip, the mask colour the frame cuts away.
inline QColor toolbarBackground()
{
    return QColor(192, 192, 192);
}

// 15 pictures of 16 x 15 pixels side by side (240 x 15), in the tool bar's
// button order: new, open, save, title, combination, title sum, confirm
// changes, cut, copy, paste, print preview, print, project data, single
// parts, about.
QImage toolbarStrip();

enum class Price { Vat, NoVat, Purchase, Selling, List, None };
// A 32 x 16 picture for the price display of the project window.
QImage pricePicture(Price which);

// The start picture (bitmap 101) and the program icon (icon 1).
QImage brandingBitmap();
QImage brandingIcon();

// The configurator's hint beside the first insert: an arrow pointing left
// at the insert and "Hier klicken!" (96 x 32).
QImage clickHere();

}  // namespace pictures
