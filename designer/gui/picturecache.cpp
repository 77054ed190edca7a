/*
 * Returns a file's picture from a path-keyed cache, reusing an entry while the file's change time
 * and size match. Otherwise it loads the picture anew, drops the old entry and its bytes, and
 * clears the whole cache first when the new image would push the total past kMaxBytes. m_bytes
 * always equals the summed sizeInBytes of the held images.
 */
#include "designer/gui/picturecache.h"

#include "platform/gui/picture.h"

#include <QFileInfo>

QImage CPictureCache::Picture(const QString &path)
{
    const QFileInfo info(path);
    // A missing path or a directory is never cached.
    if (!info.isFile())
        return QImage();
    const auto found = m_entries.constFind(path);
    if (found != m_entries.constEnd() && found->modified == info.lastModified() && found->fileSize == info.size())
        return found->image;

    Entry entry{info.lastModified(), info.size(), platform::loadPicture(path)};
    const qint64 bytes = entry.image.sizeInBytes();
    if (found != m_entries.constEnd()) {
        m_bytes -= found->image.sizeInBytes();
        m_entries.erase(found);
    }
    if (m_bytes + bytes > kMaxBytes) {
        m_entries.clear();
        m_bytes = 0;
    }
    m_bytes += bytes;
    m_entries.insert(path, entry);
    return entry.image;
}
