#include "platform/gui/filedialogs.h"

#include <QFileDialog>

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
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                            const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, fileName, filter);
    }
};

FileDialogs *g_dialogs = nullptr;

}  // namespace

FileDialogs::~FileDialogs() = default;

FileDialogs &fileDialogs()
{
    static QtFileDialogs standard;
    return g_dialogs ? *g_dialogs : standard;
}

QString fileDialogFilter(QStringView resourceFilter)
{
    const QList<QStringView> parts = resourceFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed().toString();
        QString patterns = parts[i + 1].trimmed().toString();
        if (description.isEmpty())
            continue;
        patterns.replace(u';', u' ');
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
