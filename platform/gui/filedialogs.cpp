/*
 * Supplies the standard QFileDialog implementation of FileDialogs and a global slot that can
 * replace it, so every framework dialog goes through fileDialogs(). getSaveFileName wraps the
 * overridable askSaveFileName and appends the default suffix when the chosen name has none, so a
 * replacement that returns a bare name gets the same result as the real dialog. fileDialogFilter
 * turns string-table filters into QFileDialog's form.
 */
#include "platform/gui/filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform {

namespace {

class QtFileDialogs : public FileDialogs
{
public:
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                            const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }

protected:
    QString askSaveFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                            const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent, caption, fileName, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // The first selected file, or empty when cancelled.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
};

FileDialogs *g_dialogs = nullptr;

}  // namespace

FileDialogs::~FileDialogs() = default;

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                                     const QString &filter, const QString &defaultSuffix)
{
    QString chosen = askSaveFileName(parent, caption, fileName, filter, defaultSuffix);
    // QFileDialog's own rule: a name with no dot has no extension.
    if (!chosen.isEmpty() && !defaultSuffix.isEmpty() && !QFileInfo(chosen).fileName().contains(u'.'))
        chosen += u'.' + defaultSuffix;
    return chosen;
}

FileDialogs &fileDialogs()
{
    // Made on first use and kept for the program's lifetime.
    static QtFileDialogs standard;
    return g_dialogs ? *g_dialogs : standard;
}

QString fileDialogFilter(QStringView resourceFilter)
{
    const QList<QStringView> parts = resourceFilter.split(u'|');
    QStringList filters;
    // Pieces are taken in pairs: "A|*.a||" splits into "A", "*.a", "", "", so the second pair has
    // an empty description and is skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed().toString();
        QString patterns = parts[i + 1].trimmed().toString();
        if (description.isEmpty())
            continue;
        // Several patterns become space-separated, as QFileDialog expects: "*.tp1;*.tp2" turns
        // into "*.tp1 *.tp2".
        patterns.replace(u';', u' ');
        // Brackets are added only when the description does not already contain exactly
        // "(patterns)".
        if (patterns.isEmpty() || description.contains(u'(' + patterns + u')'))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

void setFileDialogs(FileDialogs *dialogs)
{
    g_dialogs = dialogs;
}

}  // namespace platform
