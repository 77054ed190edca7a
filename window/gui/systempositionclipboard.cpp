/*
 * Stores and reads the positions stream on the system clipboard under one MIME type. Put replaces
 * the clipboard contents, Get returns the stream only when that format is present, and
 * HasPositions checks for the format without copying the data.
 */
#include "window/gui/systempositionclipboard.h"

#include "plugin-interface/clipboardpositions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard *systemClipboard()
{
    // Without a QGuiApplication, such as under a plain QCoreApplication, there is no clipboard:
    // Put returns false, Get returns nullopt and HasPositions returns false.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

bool CSystemPositionClipboard::Put(const QByteArray &stream)
{
    QClipboard *clipboard = systemClipboard();
    if (!clipboard)
        return false;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kClipboardPositionsMimeType), stream);
    clipboard->setMimeData(data);  // takes the data
    return true;
}

std::optional<QByteArray> CSystemPositionClipboard::Get() const
{
    const QClipboard *clipboard = systemClipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    const QString format = QString::fromLatin1(kClipboardPositionsMimeType);
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    return data->data(format);
}

bool CSystemPositionClipboard::HasPositions() const
{
    const QClipboard *clipboard = systemClipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromLatin1(kClipboardPositionsMimeType));
}
