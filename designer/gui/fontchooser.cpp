#include "designer/gui/fontchooser.h"

#include "print/gui/devicefont.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The style of `family` that draws closest to the weight and slant: the
// dialog highlights it (a weight of 600 shows as "Bold", not as the first
// style of the list).
QString nearestStyle(const QString &family, int weight, bool italic)
{
    QString nearest;
    int best = std::numeric_limits<int>::max();
    for (const QString &style : QFontDatabase::styles(family)) {
        const int distance = std::abs(QFontDatabase::weight(family, style) - weight) +
                             (QFontDatabase::italic(family, style) != italic ? 1000 : 0);
        if (distance < best) {
            best = distance;
            nearest = style;
        }
    }
    return nearest;
}

}  // namespace

QFont FontForDialog(const LogFont &font)
{
    // The dialog lists only installed faces: it shows the one the device
    // font resolves to, as printing and the view draw it.
    const QFont device = DeviceFont(font, 72);
    const QString family = QFontInfo(device).family();
    QFont shown(family);
    shown.setPointSize(std::clamp(std::abs(font.lfHeight), 1, 1000));
    shown.setWeight(device.weight());
    shown.setItalic(device.italic());
    shown.setUnderline(device.underline());
    shown.setStrikeOut(device.strikeOut());
    const QString style = nearestStyle(family, device.weight(), device.italic());
    if (!style.isEmpty())
        shown.setStyleName(style);
    return shown;
}

LogFont LogFontFromChosen(const LogFont &stored, const QFont &opened, const QFont &chosen,
                          const FontStyleEdits &edits)
{
    LogFont font = stored;
    if (chosen.family() != opened.family())
        font.lfFaceName = chosen.family().left(LogFont::kMaxFaceNameLength);
    const auto points = [](const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : double(f.pointSize()); };
    if (points(chosen) != points(opened)) {
        // Tenths of a point divided by ten: the fraction of a point is dropped.
        font.lfHeight = int(std::lround(points(chosen) * 10.0)) / 10;
    }
    if (edits.weight)
        font.lfWeight = int(chosen.weight());
    if (edits.italic)
        font.lfItalic = chosen.italic() ? 1 : 0;
    if (chosen.underline() != opened.underline())
        font.lfUnderline = chosen.underline() ? 1 : 0;
    if (chosen.strikeOut() != opened.strikeOut())
        font.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    return font;
}

std::optional<LogFont> ChooseFont(QWidget *parent, const LogFont &font)
{
    QFontDialog dialog(parent);
    dialog.setCurrentFont(FontForDialog(font));
    const QFont opened = dialog.currentFont();
    FontStyleEdits edits;
    QFont previous = opened;
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, [&](const QFont &now) {
        // A new face comes with the style the dialog picks for it; only a
        // change within one face is the user's.
        if (now.family() == previous.family()) {
            edits.weight = edits.weight || now.weight() != previous.weight();
            edits.italic = edits.italic || now.italic() != previous.italic();
        }
        previous = now;
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return LogFontFromChosen(font, opened, dialog.selectedFont(), edits);
}
