/*
 * Keeps up to m_size recent paths, newest first, and stores them in the settings group "Recent
 * File List" as File1 to FileN. UpdateMenu mirrors them into every submenu that holds a
 * placeholder action carrying the first command id. Each update deletes the entries made before
 * and inserts the current ones above the placeholder. The placeholder stays disabled and shows
 * only while the list is empty. SetSettings must come before ReadList and WriteList do anything.
 */
#include "platform/gui/recentfilelist.h"

#include "platform/gui/templatemenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace platform {

namespace {

const QString kGroup = QStringLiteral("Recent File List");

void updatePopup(QMenu *popup, int firstId, int size, const QStringList &entries, const RecentFileList::Run &run)
{
    QAction *placeholder = nullptr;
    for (QAction *a : popup->actions()) {
        const int id = commandId(a);
        // The placeholder is the action with the first id that is not itself an entry; entries
        // made earlier, inside the id range, are deleted.
        if (id == firstId && !a->property("varnexRecentEntry").toBool())
            placeholder = a;
        else if (id >= firstId && id < firstId + size)
            delete a;
    }
    if (!placeholder)
        return;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto *entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(entries[i])), popup);
        setCommandId(entry, firstId + int(i));
        entry->setProperty("varnexRecentEntry", true);
        if (run) {
            const int id = firstId + int(i);
            // The id is captured by value. Example: with firstId 100, the third entry runs
            // run(102).
            QObject::connect(entry, &QAction::triggered, popup, [run, id] { run(id); });
        }
        popup->insertAction(placeholder, entry);
    }
    placeholder->setVisible(entries.isEmpty());
    placeholder->setEnabled(false);
}

void updateMenu(QWidget *menu, int firstId, int size, const QStringList &entries, const RecentFileList::Run &run)
{
    for (QAction *a : menu->actions())
        if (QMenu *sub = a->menu()) {
            updatePopup(sub, firstId, size, entries, run);
            // Nested submenus are searched too, so a placeholder at any depth is filled.
            updateMenu(sub, firstId, size, entries, run);
        }
}

}  // namespace

RecentFileList::RecentFileList(int size) : m_size(size) {}

void RecentFileList::SetSettings(const QString &organisation, const QString &application)
{
    m_organisation = organisation;
    m_application = application;
}

void RecentFileList::ReadList()
{
    m_entries.clear();
    // Without an application name, nothing is read and the list stays empty; WriteList then
    // returns false.
    if (m_application.isEmpty())
        return;
    QSettings settings(m_organisation, m_application);
    settings.beginGroup(kGroup);
    for (int i = 1; i <= m_size; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        // Empty and repeated values are skipped. Example: File1=a, File2=a, File3=b gives [a, b].
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries.append(path);
    }
}

bool RecentFileList::WriteList() const
{
    if (m_application.isEmpty())
        return false;
    QSettings settings(m_organisation, m_application);
    // The whole group is removed first, so FileN keys beyond the current count do not survive.
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), m_entries[i]);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void RecentFileList::Add(const QString &path)
{
    // The absolute path makes a relative and an absolute name of one file count once. Adding a
    // listed file moves it to the front.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_entries.removeAll(absolute);
    m_entries.prepend(absolute);
    // The oldest entries fall off the end until m_size remain.
    while (m_entries.size() > m_size)
        m_entries.removeLast();
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

void RecentFileList::UpdateMenu(QWidget *menu, int firstId, const Run &run) const
{
    if (menu)
        updateMenu(menu, firstId, m_size, m_entries, run);
}

}  // namespace platform
