#include "pdfdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

namespace {

// Layout units are those of a 96-dpi screen, so pictures of the program's
// windows keep their size on the page and the text stays vector text.
constexpr int kResolution = 96;
constexpr qreal kFooterHeight = 30;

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

void fitPictures(QTextDocument &document, qreal width)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
            const QImage image = picture.value<QImage>();
            if (image.isNull() || image.width() <= width)
                continue;
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

// The page (from 0) on which a block begins: that of its first line.
int pageOf(const QTextDocument &document, const QTextBlock &block, qreal pageHeight)
{
    const qreal top = document.documentLayout()->blockBoundingRect(block).top() +
                      (block.layout()->lineCount() > 0 ? block.layout()->lineAt(0).y() : 0);
    return int(top / pageHeight);
}

bool isHeading(const QTextBlock &block)
{
    return block.blockFormat().headingLevel() > 0;
}

// A heading never stands last on its page: when the text it heads begins on
// the next page, the heading goes there too, with the headings right above it.
void keepHeadingsWithText(QTextDocument &document, qreal pageHeight)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (!isHeading(block) || !next.isValid() || isHeading(next) ||
            pageOf(document, block, pageHeight) == pageOf(document, next, pageHeight))
            continue;
        QTextBlock first = block;
        while (first.previous().isValid() && isHeading(first.previous()))
            first = first.previous();
        QTextBlockFormat format = first.blockFormat();
        // One that begins a page already is at the top of one.
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(first).setBlockFormat(format);
        // The layout after a change is only partly redone; the next page
        // tests need every block in its place.
        document.markContentsDirty(0, document.characterCount());
    }
}

QHash<QString, int> anchorPages(const QTextDocument &document, qreal pageHeight)
{
    QHash<QString, int> pages;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString &name : it.fragment().charFormat().anchorNames())
                pages.insert(name, pageOf(document, block, pageHeight) + 1);
    }
    return pages;
}

}  // namespace

std::optional<QHash<QString, int>> WriteHelpPdf(const QString &html, const QString &title,
                                                const QString &pictureFolder, const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Varnex"));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 12),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return std::nullopt;
    const QRectF paint = writer.pageLayout().paintRectPixels(kResolution);
    const QSizeF page(paint.width(), paint.height() - kFooterHeight);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    // "Arial" of the forms is Liberation Sans here; the help reads the same.
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: 20pt; color: #1f4e79; } h2 { font-size: 15pt; color: #1f4e79; }"
        " h3 { font-size: 11pt; color: #1f4e79; } th { background-color: #dde6f0; }"
        " code, pre { font-family: 'Liberation Mono'; } p.bild { margin-top: 6px; margin-bottom: 2px; }"
        " p.unterschrift { font-size: 8pt; color: #555555; }"));
    addPictures(document, html, pictureFolder);
    document.setHtml(html);
    document.setDocumentMargin(0);
    fitPictures(document, page.width());
    document.setPageSize(page);
    keepHeadingsWithText(document, page.height());

    const int pages = document.pageCount();
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        document.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
        painter.drawText(QRectF(0, page.height(), page.width(), kFooterHeight), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1 – Seite %2 von %3").arg(title).arg(i + 1).arg(pages));
    }
    if (!painter.end())
        return std::nullopt;
    return anchorPages(document, page.height());
}
