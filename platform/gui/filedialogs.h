#pragma once
// The file dialogs of the framework behind one interface: the program shows
// QFileDialog, tests script the chosen names. Filters are in QFileDialog's
// form ("Project file (*.spr);;Alle Dateien (*.*)"). An empty result means
// the user cancelled.

#include <QString>
#include <QStringView>

class QWidget;

namespace platform {

class FileDialogs
{
public:
    virtual ~FileDialogs();
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                    const QString &filter) = 0;
    // `fileName` is the proposed name (may hold a folder). A name chosen
    // without an extension gets `defaultSuffix` (no dot; empty for none), and
    // whether to replace an existing file is asked for the name with it.
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                            const QString &defaultSuffix);

protected:
    // The name as the dialog returns it; QFileDialog adds the suffix itself
    // before it asks about replacing.
    virtual QString askSaveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                                    const QString &filter, const QString &defaultSuffix) = 0;
};

// A filter of the string tables ("Vorlage-Dateien (*.tp1)|*.tp1||": pairs of
// description and patterns, each ended by "|") in QFileDialog's form. A
// description that does not show its patterns in brackets gets them added.
QString fileDialogFilter(QStringView resourceFilter);

// The QFileDialog implementation unless one is set.
FileDialogs &fileDialogs();
void setFileDialogs(FileDialogs *dialogs);  // not owned; nullptr restores the default

}  // namespace platform
