/*
 * Builds the test environment. TestHost answers Translate itself by echoing the text, except for
 * two settings keys, and passes every other command to FakeHost. TestPlugIn copies the catalog and
 * the settings file into its temporary folder, then starts the application object on that folder
 * in host order: InitInstance, then LoadPlugIn.
 */
#include "vxtestsupport.h"

#include "platform/testing/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace vxtest {

std::intptr_t TestHost::Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    if (command != HostCommand::Translate)
        return FakeHost::Call(command, a, b, c, d);
    const QString text = a ? QString::fromUtf16(reinterpret_cast<const char16_t *>(a)) : QString();
    const QString section = b ? QString::fromUtf16(reinterpret_cast<const char16_t *>(b)) : QString();
    QString answer = text;
    if (section == u"%%%settings")
        answer = text == u"%language_sign" ? QStringLiteral("de") : text == u"%apptitle" ? QStringLiteral("Varnex") : QString();
    // Keyed by section and text joined by a unit separator, so the returned pointer outlives the
    // call.
    std::u16string &kept = m_answers[section + u'\x1f' + text];
    kept = answer.toStdU16String();
    return std::intptr_t(kept.c_str());
}

QString demoCatalogFolder()
{
    return testing_support::binaryPath(QStringLiteral("catalog/demo"));
}

void copyCatalog(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeps each file's path relative to `from` under `to`, creating the folders it needs.
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
    }
}

TestPlugIn::TestPlugIn(const QString &catalogFolder)
{
    if (!catalogFolder.isEmpty())
        copyCatalog(catalogFolder, m_dir.path());
    // The settings file of the default installation: Linea reinweiss, two gangs, vertical.
    EXPECT_TRUE(QFile::copy(testing_support::sourcePath(QStringLiteral("data/PlugIns/Varnex.ini")),
                            folder() + QStringLiteral("Varnex.ini")));
    // Makes the copy writable by its owner, so tests can save settings into it.
    QFile::setPermissions(folder() + QStringLiteral("Varnex.ini"), QFile::ReadOwner | QFile::WriteOwner);
    m_app = std::make_unique<varnex::CVarnexApp>();
    // The library path in the temporary folder yields the folder and the module name "Varnex",
    // hence the settings file Varnex.ini.
    m_app->InitInstance(folder() + QStringLiteral("Varnex.so"));
    m_app->LoadPlugIn(host.Table());
}

TestPlugIn::~TestPlugIn() = default;

}  // namespace vxtest
