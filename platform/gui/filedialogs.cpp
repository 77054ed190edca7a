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

void setFileDialogs(FileDialogs *dialogs)
{
    g_dialogs = dialogs;
}

}  // namespace platform
