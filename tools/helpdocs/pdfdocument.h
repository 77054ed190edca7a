#pragma once
// Writes a help document, given as HTML, to a PDF file on DIN A4 with the
// installation's text font; pictures the HTML names by file name come from
// `pictureFolder`. Needs a QGuiApplication. False when the file cannot be
// written.

#include <QString>

bool WriteHelpPdf(const QString &html, const QString &title, const QString &pictureFolder, const QString &path);
