#pragma once
// Shared by the plug-in's dialog tests: the plug-in's application object
// started on a copy of a catalog folder (the demo catalog by default) with
// the installation's settings file, a fake host that also answers the
// settings "%language_sign" and "%apptitle", and a scripted prompt.

#include "catalog-plugin/gui/varnexapp.h"

#include "catalog-plugin/testing/catalogtestsupport.h"
#include "platform/testing/scriptedprompt.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

namespace vxtest {

class TestHost : public catalogtest::FakeHost
{
public:
    std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                       std::intptr_t d) override;

private:
    std::map<QString, std::u16string> m_answers;
};

// The built demo catalog of the build tree.
QString demoCatalogFolder();
// Copies products.dat, PluginVarnex.csv and Data/ of a catalog folder.
void copyCatalog(const QString &from, const QString &to);

class TestPlugIn
{
public:
    // `catalogFolder` empty: no catalog at all.
    explicit TestPlugIn(const QString &catalogFolder = demoCatalogFolder());
    ~TestPlugIn();

    QString folder() const { return m_dir.path() + u'/'; }
    varnex::CVarnexApp &app() { return *m_app; }

    platform::ScriptedPrompt prompt;
    TestHost host;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<varnex::CVarnexApp> m_app;
};

}  // namespace vxtest
