#pragma once
// The pictures of picture objects, read once and kept while their file stays
// the same (size and time of change), so a repaint during a drag does not
// decode them again. Decoding is bounded by platform::loadPicture; the cache
// holds at most kMaxBytes of pixels and starts afresh when a picture would
// go beyond that.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

class CPictureCache
{
public:
    static constexpr qint64 kMaxBytes = qint64(256) << 20;

    // The picture of the file; a null image when it is missing or unreadable.
    QImage Picture(const QString &path);

private:
    struct Entry
    {
        QDateTime modified;
        qint64 fileSize = -1;
        QImage image;
    };
    QHash<QString, Entry> m_entries;
    qint64 m_bytes = 0;
};
