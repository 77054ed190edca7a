#pragma once
// The list of the files opened or saved last, newest first, kept with
// QSettings under the organisation and application names given (the key
// "Recent File List", entries "File1" to "File<n>"), and shown in menus in
// place of a placeholder item.

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

namespace platform {

class RecentFileList
{
public:
    explicit RecentFileList(int size = 4);

    // Where the list is kept; nothing is read or written before.
    void SetSettings(const QString &organisation, const QString &application);
    void ReadList();
    // False when the settings could not be written.
    bool WriteList() const;

    int GetSize() const { return m_size; }
    const QStringList &Entries() const { return m_entries; }
    // To the front; a path already listed (same absolute path) moves there.
    void Add(const QString &path);
    void Remove(int index);

    // Runs the command of a chosen entry (firstId + its index).
    using Run = std::function<void(int id)>;
    // In every pop-up of `menu` (a QMenuBar or QMenu) that holds the
    // placeholder command `firstId`: one item per entry, "&1 <path>" with the
    // ids firstId, firstId + 1, ..., before the placeholder, which is hidden;
    // without entries only the placeholder shows, disabled. Choosing an
    // entry calls `run` with its id; the items are made anew each time, so
    // the menu's owner cannot connect them itself.
    void UpdateMenu(QWidget *menu, int firstId, const Run &run = {}) const;

private:
    int m_size;
    QString m_organisation;
    QString m_application;
    QStringList m_entries;
};

}  // namespace platform
