#include "pdfdocument.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

namespace {

// The pictures the text names, by file name, so the document can show them.
void addPictures(QTextDocument &document, const QString &html, const QString &folder)
{
    static const QRegularExpression source(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    for (auto it = source.globalMatch(html); it.hasNext();) {
        const QString name = it.next().captured(1);
        const QImage picture(QDir(folder).filePath(name));
        if (!picture.isNull())
            document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    }
}

}  // namespace

bool WriteHelpPdf(const QString &html, const QString &title, const QString &pictureFolder, const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Varnex"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                     QPageLayout::Millimeter));
    QTextDocument document;
    // "Arial" of the forms is Liberation Sans here; the help reads the same.
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: 20pt; color: #1f4e79; } h2 { font-size: 14pt; color: #1f4e79; }"
        " h3 { font-size: 11pt; } td, th { padding: 3px; } th { background-color: #dde6f0; }"
        " code, pre { font-family: 'Liberation Mono'; }"));
    addPictures(document, html, pictureFolder);
    document.setHtml(html);
    document.print(&writer);
    return QFileInfo(path).size() > 0;
}
