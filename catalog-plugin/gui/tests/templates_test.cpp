// Combination templates on the configurator page and in the templates
// dialog: saving the current combination under a name, applying it in
// another programme, renaming (no ";"), deleting, what Escape leaves, and a
// settings file that cannot be written.
#include "catalog-plugin/gui/dlgsubkombination.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/dlgvxtemplate.h"
#include "catalog-plugin/gui/dlgvxtemplatename.h"
#include "catalog-plugin/gui/resourceids.h"

#include "vxtestsupport.h"

#include "catalog-plugin/pluginsettings.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/testing/filesizelimit.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vxres;
using varnex::CDlgVxTemplate;
using varnex::CDlgVxTemplateName;

namespace {

class Templates : public ::testing::Test
{
protected:
    Templates()
    {
        plugIn.app().settings.templates = {{QStringLiteral("Flur"), QStringLiteral("1;0;101;101;2;10000002;0;0;1002;0;0;1002;0;0")},
                                           {QStringLiteral("Bad"), QStringLiteral("1;1;101;101;1;10000001;0;0;1001;0;0")}};
        dialog.SetData(QStringLiteral("1;0;201;201;1;10000001;0;0;1030;0;0"));
        dialog.show();
    }
    // Answers the next name dialog with the text (OK), or cancels it.
    void nameAnswer(const QString &name, bool ok = true)
    {
        m_timer.setSingleShot(true);
        QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
        QObject::connect(&m_timer, &QTimer::timeout, [name, ok, this] {
            auto *d = qobject_cast<CDlgVxTemplateName *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->control<QLineEdit>(IDC_TEMPLATE_NAME)->setText(name);
            ok ? d->accept() : d->reject();
            // A refused name leaves the dialog open: cancel it then.
            if (d->isVisible()) {
                seenRefusal = true;
                d->reject();
            }
        });
        m_timer.start(0);
    }
    void select(int row)
    {
        auto *list = dialog.control<CColorListCtrl>(IDC_TEMPLATE_LIST);
        list->setCurrentItem(list->topLevelItem(row));
    }
    QStringList names(const std::vector<KombinationTemplateEntry> &entries)
    {
        QStringList out;
        for (const auto &e : entries)
            out << e.name;
        return out;
    }
    QStringList storedNames()
    {
        CPlugInSettings read;
        read.Load(CPlugInSettings::FilePath(plugIn.folder(), QStringLiteral("Varnex")));
        return names(read.templates);
    }

    vxtest::TestPlugIn plugIn;
    CDlgVxTemplate dialog{plugIn.app()};
    bool seenRefusal = false;

private:
    QTimer m_timer;
};

TEST_F(Templates, TheCurrentCombinationIsAddedAndAppliedAndTheListSaved)
{
    nameAnswer(QStringLiteral("Wohnen"));
    dialog.control<QAbstractButton>(IDC_TEMPLATE_ADD)->click();
    EXPECT_EQ(names(dialog.WorkingCopy()), (QStringList{"Flur", "Bad", "Wohnen"}));
    EXPECT_EQ(dialog.WorkingCopy().back().data, "1;0;201;201;1;10000001;0;0;1030;0;0");
    // Without a selection "Uebernehmen" does nothing.
    dialog.control<QAbstractButton>(IDOK)->click();
    EXPECT_TRUE(dialog.isVisible());
    select(0);
    dialog.control<QAbstractButton>(IDOK)->click();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.Data(), "1;0;101;101;2;10000002;0;0;1002;0;0;1002;0;0");
    EXPECT_EQ(storedNames(), (QStringList{"Flur", "Bad", "Wohnen"}));
}

TEST_F(Templates, RenameRefusesASemicolonAndDeleteRemoves)
{
    select(1);
    nameAnswer(QStringLiteral("Bad;oben"));
    dialog.control<QAbstractButton>(IDC_TEMPLATE_RENAME)->click();
    EXPECT_TRUE(seenRefusal);
    EXPECT_EQ(plugIn.prompt.texts, QStringList{"Semikolon im Text nicht erlaubt"});
    EXPECT_EQ(names(dialog.WorkingCopy()), (QStringList{"Flur", "Bad"}));
    select(1);
    nameAnswer(QStringLiteral("Bad oben"));
    dialog.control<QAbstractButton>(IDC_TEMPLATE_RENAME)->click();
    select(0);
    dialog.control<QAbstractButton>(IDC_TEMPLATE_DELETE)->click();
    EXPECT_EQ(names(dialog.WorkingCopy()), QStringList{"Bad oben"});
    dialog.control<QAbstractButton>(IDC_TEMPLATE_CLOSE)->click();
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(storedNames(), QStringList{"Bad oben"});
}

TEST_F(Templates, EscapeDropsTheChanges)
{
    select(0);
    dialog.control<QAbstractButton>(IDC_TEMPLATE_DELETE)->click();
    dialog.reject();
    EXPECT_EQ(names(plugIn.app().settings.templates), (QStringList{"Flur", "Bad"}));
    EXPECT_EQ(storedNames(), QStringList());
}

TEST_F(Templates, AListThatCannotBeSavedStaysInTheOpenDialog)
{
    const QString path = CPlugInSettings::FilePath(plugIn.folder(), QStringLiteral("Varnex"));
    const QByteArray before = testing_support::readFile(path);
    select(0);
    dialog.control<QAbstractButton>(IDC_TEMPLATE_DELETE)->click();
    select(0);
    for (int button : {IDOK, IDC_TEMPLATE_CLOSE}) {
        plugIn.prompt.texts.clear();
        {
            testing_support::FileSizeLimit full(64);
            dialog.control<QAbstractButton>(button)->click();
        }
        EXPECT_TRUE(dialog.isVisible()) << button;
        ASSERT_EQ(plugIn.prompt.texts.size(), 1) << button;
        const QString message = plugIn.prompt.texts[0];
        EXPECT_TRUE(message.startsWith("Die Benutzer-Einstellungen konnten nicht in '" + path + "' gespeichert werden!\n("))
            << message.toStdString();
        EXPECT_FALSE(message.contains("()")) << message.toStdString();  // the reason is named
        EXPECT_EQ(names(dialog.WorkingCopy()), QStringList{"Bad"});
        EXPECT_EQ(names(plugIn.app().settings.templates), (QStringList{"Flur", "Bad"}));
        EXPECT_EQ(testing_support::readFile(path), before);
    }
    EXPECT_EQ(dialog.Data(), "1;0;201;201;1;10000001;0;0;1030;0;0");
    // Once the disk takes it, the same dialog saves the list.
    dialog.control<QAbstractButton>(IDC_TEMPLATE_CLOSE)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(storedNames(), QStringList{"Bad"});
    EXPECT_EQ(names(plugIn.app().settings.templates), QStringList{"Bad"});
}

TEST(TemplatesOnThePage, ATemplateKeepsThePagesProgrammeAndShowsWhatIsNotThere)
{
    vxtest::TestPlugIn plugIn;
    plugIn.app().exe.mode = 1;
    varnex::CDlgVxMain main(plugIn.app());
    main.show();
    varnex::CDlgSubKombination &page = main.Configurator();
    auto *programme = page.control<QComboBox>(IDC_PROGRAMME);
    programme->setCurrentIndex(1);
    emit programme->activated(1);
    // Three gangs horizontal, frameless, with a device the catalog does not have.
    ASSERT_TRUE(page.DecodeTemplate(u"1;1;101;101;3;0;0;0;1001;0;0;4711;0;0;1030;0;0"));
    EXPECT_EQ(page.Kombination().InsertRangeColour(), 201u);
    EXPECT_EQ(page.control<QComboBox>(IDC_GANGS)->currentIndex(), 2);
    EXPECT_EQ(page.control<QComboBox>(IDC_ORIENTATION)->currentIndex(), 1);
    EXPECT_TRUE(page.control<QCheckBox>(IDC_WITHOUT_FRAME)->isChecked());
    EXPECT_EQ(page.Kombination().GetSegmentState(1), SegmentOk);
    EXPECT_EQ(page.Kombination().GetSegmentState(2), SegmentError);
    EXPECT_EQ(page.EncodeTemplate(), "1;1;201;201;3;0;0;0;1001;0;0;4711;0;0;1030;0;0");
    EXPECT_FALSE(page.DecodeTemplate(u"7;0;1;1;1"));
    EXPECT_EQ(page.Kombination().InsertCount(), 3u);
}

}  // namespace

namespace {

TEST(TemplatesOnThePage, TheTemplatesButtonAppliesTheChosenTemplate)
{
    vxtest::TestPlugIn plugIn;
    plugIn.app().exe.mode = 1;
    plugIn.app().settings.templates = {{QStringLiteral("Flur"), QStringLiteral("1;1;101;101;3;10000003;0;0;1002;0;0;1004;0;0;1002;0;0")}};
    varnex::CDlgVxMain main(plugIn.app());
    main.show();
    varnex::CDlgSubKombination &page = main.Configurator();
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] {
        auto *dialog = qobject_cast<CDlgVxTemplate *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto *list = dialog->control<CColorListCtrl>(IDC_TEMPLATE_LIST);
        list->setCurrentItem(list->topLevelItem(0));
        dialog->control<QAbstractButton>(IDOK)->click();
    });
    timer.start(0);
    page.control<QAbstractButton>(IDC_TEMPLATES)->click();
    EXPECT_EQ(page.Kombination().InsertCount(), 3u);
    EXPECT_EQ(page.Kombination().Segment(2).deviceId, 1004u);
    EXPECT_EQ(page.control<QComboBox>(IDC_GANGS)->currentIndex(), 2);
    EXPECT_EQ(page.Kombination().Orientation(), CKombination::kHorizontal);
    EXPECT_EQ(page.Kombination().Flags(), 0u);
}

}  // namespace
