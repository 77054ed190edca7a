/*
 * Loads the built branding library from dist, resolves its three exports and drives them: the
 * start dialog through each button and through Escape, the about box's labels, the names, picture
 * and icon in its resources, the installation tree those names point to, and the removal of its
 * resources on unload. pressLater queues a zero timer that acts on the modal dialog once an
 * export's exec is running, so it has to be called before that export.
 */
#include "platform/resourcemodule.h"
#include "platform/testing/outsideprogram.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "plugin-interface/brandingexports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLibrary>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString distPath(const QString &relative = QString())
{
    // Paths are relative to the dist folder of the build tree, where the library and the
    // installation tree lie.
    return testing_support::binaryPath(QStringLiteral("dist/") + relative);
}

// Presses the button with `text` in the next modal dialog; an empty text
// closes the dialog with Escape. With `shot` set, the dialog is saved there first.
void pressLater(const QString &text, const QString &shot = QString(), QStringList *labels = nullptr)
{
    // The lambda captures by copy; labels is a pointer, so the list must outlive the dialog run,
    // as a local of the calling test does.
    QTimer::singleShot(0, [=] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        if (!shot.isEmpty()) {
            EXPECT_TRUE(dialog->grab().save(shot));
        }
        if (labels) {
            for (QLabel *l : dialog->findChildren<QLabel *>())
                labels->append(l->text());
        }
        if (text.isEmpty()) {
            // reject is what Escape does; the start dialog's Run turns it into 0.
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->text() == text) {
                b->click();
                return;
            }
        // A missing button fails the test and still closes the dialog, so the export's exec
        // returns instead of waiting forever.
        ADD_FAILURE() << "no button " << text.toStdString();
        static_cast<QDialog *>(dialog)->reject();
    });
}

class BrandingModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library.setFileName(distPath(QStringLiteral("VarnexExe.so")));
        // The test stops here if the library cannot load, with the loader's reason.
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        init = reinterpret_cast<BrandingInitFunction>(library.resolve(branding::InitExport));
        splash = reinterpret_cast<BrandingShowSplashFunction>(library.resolve(branding::ShowSplashExport));
        info = reinterpret_cast<BrandingShowInfoFunction>(library.resolve(branding::ShowInfoExport));
        // Every test needs all three exports.
        ASSERT_TRUE(init && splash && info);
    }
    // Unloading after each test makes the next one load the library again.
    void TearDown() override { library.unload(); }

    QLibrary library;
    BrandingInitFunction init = nullptr;
    BrandingShowSplashFunction splash = nullptr;
    BrandingShowInfoFunction info = nullptr;
};

TEST_F(BrandingModule, ExportsExactlyItsThreeFunctions)
{
    testing_support::OutsideProgram nm;
    // nm -D --defined-only lists the dynamic symbols the library defines.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library.fileName()});
    ASSERT_TRUE(nm.waitForFinished());
    QStringList functions;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Three-field lines of type T, W or i are functions; data and other symbols are left out.
        if (f.size() == 3 && (f[1] == "T" || f[1] == "W" || f[1] == "i"))
            functions.append(QString::fromLatin1(f[2]));
    }
    functions.sort();
    EXPECT_EQ(functions, (QStringList{"Init", "ShowInfo", "ShowSplash"}));
}

TEST_F(BrandingModule, StartDialogAnswersWithItsButtons)
{
    // Init answers 1 for the language sign "de".
    EXPECT_EQ(init(u"de"), 1);
    struct Case
    {
        const char *button;
        std::intptr_t answer;
    };
    const Case cases[] = {
        {"Neues Projekt", branding::SplashNewProject},
        {"Projekt oeffnen", branding::SplashOpenProject},
        {"Beenden", branding::SplashQuit},
        {"", 0},
    };
    for (const Case &c : cases) {
        // Only the new-project run saves a picture of the dialog.
        const QString shot =
            c.answer == branding::SplashNewProject ? QStringLiteral("/tmp/varnex_start_dialog.png") : QString();
        pressLater(QString::fromLatin1(c.button), shot);
        EXPECT_EQ(splash(), c.answer) << c.button;
    }
}

TEST_F(BrandingModule, AboutBoxNamesTheLanguage)
{
    init(u"de");
    QStringList labels;
    pressLater(QStringLiteral("OK"), QStringLiteral("/tmp/varnex_about_box.png"), &labels);
    // OK accepts the about box, so exec answers 1.
    EXPECT_EQ(info(), 1);
    EXPECT_TRUE(labels.contains(u"Sprache: de")) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(u"Version 1.0"));
}

TEST_F(BrandingModule, CarriesItsNamesPictureAndIconWhileLoaded)
{
    // Looked up by name, the resources are present because the fixture has loaded the library.
    const platform::ResourceModule resources(QString::fromLatin1(branding::ResourceModuleName));
    EXPECT_TRUE(resources.builtinErrors().isEmpty());
    const std::pair<int, const char16_t *> names[] = {
        {branding::IDS_PROJECTS_FOLDER, u"Projekte"},
        {branding::IDS_TEMPLATES_FOLDER, u"Templates"},
        {branding::IDS_PLUGIN_FOLDER, u"PlugIns"},
        {branding::IDS_PROGRAM_DATA_FOLDER, u"Progdata"},
        {branding::IDS_FORM_LIST_FILE, u"TemplateConfig.ini"},
        {branding::IDS_PRICE_SETTINGS_FILE, u"Discounts.ini"},
        {branding::IDS_CATALOG_PLUGIN, u"Varnex.so"},
        {branding::IDS_TITLE_PLUGIN, u"Titelsumme.so"},
        {branding::IDS_TEXT_LINE_PLUGIN, u"Textzeile.so"},
        {branding::IDS_GENERAL_SETTINGS_FILE, u"Base.ini"},
        {branding::IDS_FREE_POSITION_PLUGIN, u"Handposten.so"},
        {branding::IDS_DESIGNER_PROGRAM, u"Formwerk"},
    };
    for (const auto &[id, name] : names)
        EXPECT_EQ(resources.string(id), QString::fromUtf16(name)) << id;
    // The start picture is 400 by 170 and the program icon is 32 by 32.
    EXPECT_EQ(QImage::fromData(resources.bitmap(branding::IDB_BRANDING)).size(), QSize(400, 170));
    EXPECT_EQ(QImage::fromData(resources.icon(branding::IDI_PROGRAM)).size(), QSize(32, 32));

    // The installation tree has what the names point at.
    const QString sign = QStringLiteral("de");
    for (int folder : {branding::IDS_PROJECTS_FOLDER, branding::IDS_PLUGIN_FOLDER})
        EXPECT_TRUE(QDir(distPath(resources.string(folder))).exists()) << folder;
    // The templates folder has a subfolder per language sign; the three settings files lie under
    // the program data folder for that sign.
    EXPECT_TRUE(QDir(distPath(resources.string(branding::IDS_TEMPLATES_FOLDER) + u'/' + sign)).exists());
    for (int file :
         {branding::IDS_FORM_LIST_FILE, branding::IDS_PRICE_SETTINGS_FILE, branding::IDS_GENERAL_SETTINGS_FILE})
        EXPECT_TRUE(QFile::exists(distPath(resources.string(branding::IDS_PROGRAM_DATA_FOLDER) + u'/' + sign + u'/' +
                                           resources.string(file))))
            << file;
    // The plug-in folder name points directly under dist.
    EXPECT_EQ(QDir(distPath()).absolutePath() + QStringLiteral("/PlugIns"),
              QDir(distPath(resources.string(branding::IDS_PLUGIN_FOLDER))).absolutePath());
}

TEST(BrandingModuleUnloaded, ItsResourcesLeaveWithIt)
{
    QLibrary library(distPath(QStringLiteral("VarnexExe.so")));
    ASSERT_TRUE(library.load());
    // String 2 is there only while the library is loaded and is gone after unload.
    EXPECT_TRUE(platform::ResourceModule("Branding").hasString(2));
    ASSERT_TRUE(library.unload());
    EXPECT_FALSE(platform::ResourceModule("Branding").hasString(2));
}

}  // namespace
