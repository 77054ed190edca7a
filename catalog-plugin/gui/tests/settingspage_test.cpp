// The settings page offscreen on the demo catalog: the catalog's version, the
// defaults shown from the settings file and saved back to it, and a save that
// the disk refuses.
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/dlgvxproperties.h"
#include "catalog-plugin/gui/resourceids.h"

#include "vxtestsupport.h"

#include "platform/testing/filesizelimit.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace vxres;
using varnex::CDlgVxMain;

namespace settingspagetest {

class SettingsPage : public ::testing::Test
{
protected:
    // Each call creates a new main dialog on the settings page, replacing and destroying any
    // earlier one, and returns its properties page.
    varnex::CDlgVxProperties &open()
    {
        dialog = std::make_unique<CDlgVxMain>(plugIn.app());
        dialog->SetStartPage(CDlgVxMain::PageSettings);
        dialog->show();
        return dialog->Properties();
    }
    void choose(int id, int index)
    {
        // A failing lookup returns a pointer that is dereferenced without a check.
        auto *combo = dialog->Properties().control<QComboBox>(id);
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit `activated`, which Qt sends only for user choices,
        // so it is emitted here to act as the user would.
        emit combo->activated(index);
    }

    vxtest::TestPlugIn plugIn;
    std::unique_ptr<CDlgVxMain> dialog;
};

TEST_F(SettingsPage, ShowsTheCatalogVersionAndSavesTheDefaults)
{
    varnex::CDlgVxProperties &page = open();
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.control<QLabel>(IDC_CATALOG_VERSION)->text(), "3.3.2, 03.02.2025 06:30:00");
    // The gangs combo shows insertCount - 1, so index 2 chosen below is saved as 3.
    EXPECT_EQ(page.control<QComboBox>(IDC_DEFAULT_GANGS)->currentIndex(), plugIn.app().settings.insertCount - 1);
    choose(IDC_DEFAULT_GANGS, 2);
    choose(IDC_DEFAULT_ORIENTATION, 1);
    choose(IDC_DEFAULT_PROGRAMME, 1);
    page.control<QAbstractButton>(IDC_SAVE_SETTINGS)->click();

    CPlugInSettings saved;
    // Reads the settings file back from disk, apart from the running application's copy.
    ASSERT_TRUE(saved.Load(CPlugInSettings::FilePath(plugIn.app().Folder(), plugIn.app().ModuleName())));
    EXPECT_EQ(saved.insertCount, 3);
    EXPECT_EQ(saved.orientation, 0x80000000u);
    EXPECT_EQ(saved.insertRangeColourId, 201);
    // The saved frame id must match the frame that the page's selection holds after the programme
    // change.
    EXPECT_EQ(std::uint32_t(saved.frameRangeColourId), page.Selection().GetRahmenId());
    // The running configurator keeps what it took at start.
    EXPECT_NE(plugIn.app().defaults.insertCount, 3u);
    const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    // Screenshots are taken only when the variable names a folder.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/settings.png")));
    }
}

TEST_F(SettingsPage, ASaveTheDiskRefusesIsReportedAndThePageKeepsTheChoice)
{
    varnex::CDlgVxProperties &page = open();
    const QString path = CPlugInSettings::FilePath(plugIn.app().Folder(), plugIn.app().ModuleName());
    // The file as it was, to show that the refused save leaves it untouched.
    const QByteArray before = testing_support::readFile(path);
    const int gangs = plugIn.app().settings.insertCount;
    choose(IDC_DEFAULT_GANGS, 4);
    {
        // The size limit holds only inside this block, so the checks below run without it.
        testing_support::FileSizeLimit full(64);
        page.control<QAbstractButton>(IDC_SAVE_SETTINGS)->click();
    }
    // Exactly one message, which names the settings path.
    ASSERT_EQ(plugIn.prompt.texts.size(), 1);
    EXPECT_TRUE(plugIn.prompt.texts[0].startsWith("Die Benutzer-Einstellungen konnten nicht in '" + path + "'"))
        << plugIn.prompt.texts[0].toStdString();
    EXPECT_EQ(testing_support::readFile(path), before);
    // The application's settings keep the old count after the failed save.
    EXPECT_EQ(plugIn.app().settings.insertCount, gangs);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.control<QComboBox>(IDC_DEFAULT_GANGS)->currentIndex(), 4);
}

}  // namespace settingspagetest
