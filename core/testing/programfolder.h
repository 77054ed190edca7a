#pragma once
// A temporary installation for the settings tests: the program folder with
// "Resource/settings.csv" naming the language "de", the language data folder
// "Progdata/de/" and a context that finds its files there.

#include "core/appcontext.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ProgramFolder
{
public:
    ProgramFolder();

    // A file of the language data folder.
    QString dataPath(const QString &fileName) const;
    void writeData(const QString &fileName, const QByteArray &bytes) const;
    QByteArray readData(const QString &fileName) const;
    // A settings file as the ini layer writes it: FF FE and the text in UTF-16LE.
    void writeIni(const QString &fileName, const QString &text) const;
    // The text of a UTF-16LE file after its FF FE.
    QString readIni(const QString &fileName) const;

    QTemporaryDir dir;
    CAppContext context;
};
