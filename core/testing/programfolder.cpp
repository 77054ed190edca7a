/*
 * Builds the temporary installation the settings tests run in. It creates the folders, writes the
 * language file and points the context at the folder. It also sets test file names as branding,
 * then loads the translation. The data helpers resolve each name under Progdata/de/, so a test
 * writes and reads the same files the context uses.
 */
#include "core/testing/programfolder.h"

#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"

#include <QDir>

ProgramFolder::ProgramFolder()
{
    QDir(dir.path()).mkpath("Resource");
    QDir(dir.path()).mkpath("Progdata/de");
    testing_support::writeFile(dir.filePath("Resource/settings.csv"), "%language_sign;de\n");
    context.SetProgramFolder(dir.path());
    BrandingStrings names;
    names.ProgramDataFolder = "Progdata";
    names.FormListFile = "templates.ini";
    names.PriceSettingsFile = "discounts.ini";
    names.GeneralSettingsFile = "base.ini";
    context.SetBranding(names);
    context.LoadTranslation();
}

QString ProgramFolder::dataPath(const QString &fileName) const
{
    return dir.filePath("Progdata/de/" + fileName);
}

void ProgramFolder::writeData(const QString &fileName, const QByteArray &bytes) const
{
    testing_support::writeFile(dataPath(fileName), bytes);
}

QByteArray ProgramFolder::readData(const QString &fileName) const
{
    return testing_support::readFile(dataPath(fileName));
}

void ProgramFolder::writeIni(const QString &fileName, const QString &text) const
{
    writeData(fileName, QByteArray("\xFF\xFE", 2) + platform::toUtf16LE(text));
}

QString ProgramFolder::readIni(const QString &fileName) const
{
    const QByteArray bytes = readData(fileName);
    // A file without the byte-order mark gives a marker text instead of decoded text, so a
    // comparison of its content fails plainly.
    if (!bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("<no FF FE>");
    return platform::fromUtf16LE(QByteArrayView(bytes).sliced(2));
}
