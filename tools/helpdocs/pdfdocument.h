#pragma once
// Writes a help document, given as HTML, to a PDF file on DIN A4 with the
// installation's text font and the page number at the foot of each page.
// Pictures the HTML names by file name come from `pictureFolder`; one wider
// than the text is shrunk to its width.
// Needs a QGuiApplication.

#include <QHash>
#include <QString>

#include <optional>

// The page (from 1) of every anchor (<a name="...">) of the text; nothing
// when the file cannot be written.
std::optional<QHash<QString, int>> WriteHelpPdf(const QString &html, const QString &title,
                                                const QString &pictureFolder, const QString &path);
