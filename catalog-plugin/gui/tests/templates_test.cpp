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

#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace vxres;
using varnex::CDlgVxTemplate;
using varnex::CDlgVxTemplateName;

namespace {

// Fixture for the dialog tests. Each test starts with two templates in the in-memory settings and
// a shown templates dialog whose current combination differs from both. The settings file copied
// by TestPlugIn holds no templates, so storedNames() lists only what the dialog itself writes.
class Templates : public ::testing::Test
{
protected:
    Templates()
    {
        // Row order in the dialog's list follows this vector: select(0) picks "Flur" and select(1)
        // picks "Bad".
        plugIn.app().settings.templates = {{QStringLiteral("Flur"), QStringLiteral("1;0;101;101;2;10000002;0;0;1002;0;0;1002;0;0")},
                                           {QStringLiteral("Bad"), QStringLiteral("1;1;101;101;1;10000001;0;0;1001;0;0")}};
        // This is the combination that "add" stores under a new name, and what Data() returns when
        // no template is applied.
        dialog.SetData(QStringLiteral("1;0;201;201;1;10000001;0;0;1030;0;0"));
        // show() rather than exec(), so the test can click the buttons directly; only the name
        // dialog opened by a button runs a modal loop.
        dialog.show();
    }
    // Answers the next name dialog with the text (OK), or cancels it.
    void nameAnswer(const QString &name, bool ok = true)
    {
        // Single shot: the answer is given once, inside the modal loop of the name dialog that the
        // next click opens.
        m_timer.setSingleShot(true);
        // Drops the previous answer's connection, so only the most recent nameAnswer runs when the
        // timer fires.
        QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
        // name and ok are captured by value, so the texts stay valid after nameAnswer returns.
        QObject::connect(&m_timer, &QTimer::timeout, [name, ok, this] {
            auto *d = qobject_cast<CDlgVxTemplateName *>(QApplication::activeModalWidget());
            // Inside the lambda, ASSERT_TRUE only leaves the lambda; the failure is still recorded
            // for the test.
            ASSERT_TRUE(d);
            d->control<QLineEdit>(IDC_TEMPLATE_NAME)->setText(name);
            ok ? d->accept() : d->reject();
            // A refused name leaves the dialog open: cancel it then.
            if (d->isVisible()) {
                // Recorded so the test can check that the name was refused; the reject below ends
                // the modal loop so the button's click() returns.
                seenRefusal = true;
                d->reject();
            }
        });
        // A zero interval queues the answer until the event loop spins, which is inside the name
        // dialog's exec.
        m_timer.start(0);
    }
    // Buttons such as rename, delete and "Uebernehmen" act on the current item that this sets.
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
    // Loads a fresh settings object from the file on disk, so it shows what was saved, not the
    // dialog's or the app's in-memory list.
    QStringList storedNames()
    {
        CPlugInSettings read;
        read.Load(CPlugInSettings::FilePath(plugIn.folder(), QStringLiteral("Varnex")));
        return names(read.templates);
    }

    // Declared before dialog, which takes plugIn.app() in its initializer; members are built in
    // declaration order, so this order must stay.
    vxtest::TestPlugIn plugIn;
    CDlgVxTemplate dialog{plugIn.app()};
    // Set by nameAnswer's callback when the name dialog stayed open after accept().
    bool seenRefusal = false;

private:
    QTimer m_timer;
};

// Adding appends the current combination at the end under the answered name; applying the selected
// row closes with IDOK, replaces Data() with the template's data and writes the whole working
// list, new entry included.
TEST_F(Templates, TheCurrentCombinationIsAddedAndAppliedAndTheListSaved)
{
    nameAnswer(QStringLiteral("Wohnen"));
    dialog.control<QAbstractButton>(IDC_TEMPLATE_ADD)->click();
    // WorkingCopy() is the dialog's own edit list, separate from the settings until it is saved.
    EXPECT_EQ(names(dialog.WorkingCopy()), (QStringList{"Flur", "Bad", "Wohnen"}));
    EXPECT_EQ(dialog.WorkingCopy().back().data, "1;0;201;201;1;10000001;0;0;1030;0;0");
    // Without a selection "Uebernehmen" does nothing.
    dialog.control<QAbstractButton>(IDOK)->click();
    EXPECT_TRUE(dialog.isVisible());
    select(0);
    dialog.control<QAbstractButton>(IDOK)->click();
    // The dialog's result is the id of the button that closed it.
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.Data(), "1;0;101;101;2;10000002;0;0;1002;0;0;1002;0;0");
    EXPECT_EQ(storedNames(), (QStringList{"Flur", "Bad", "Wohnen"}));
}

TEST_F(Templates, RenameRefusesASemicolonAndDeleteRemoves)
{
    select(1);
    nameAnswer(QStringLiteral("Bad;oben"));
    // The name contains ";", so the name dialog refuses it: one message is prompted and the list
    // keeps its old names.
    dialog.control<QAbstractButton>(IDC_TEMPLATE_RENAME)->click();
    EXPECT_TRUE(seenRefusal);
    EXPECT_EQ(plugIn.prompt.texts, QStringList{"Semikolon im Text nicht erlaubt"});
    EXPECT_EQ(names(dialog.WorkingCopy()), (QStringList{"Flur", "Bad"}));
    select(1);
    nameAnswer(QStringLiteral("Bad oben"));
    dialog.control<QAbstractButton>(IDC_TEMPLATE_RENAME)->click();
    // After the rename, row 0 is still "Flur", so deleting it leaves only the renamed entry.
    select(0);
    dialog.control<QAbstractButton>(IDC_TEMPLATE_DELETE)->click();
    EXPECT_EQ(names(dialog.WorkingCopy()), QStringList{"Bad oben"});
    dialog.control<QAbstractButton>(IDC_TEMPLATE_CLOSE)->click();
    // Closing reports IDCANCEL, yet the next check shows that the edited list is still written to
    // the file.
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(storedNames(), QStringList{"Bad oben"});
}

// reject(), the Escape path, discards the working copy: the in-memory settings keep both entries
// and the file gets no templates.
TEST_F(Templates, EscapeDropsTheChanges)
{
    select(0);
    dialog.control<QAbstractButton>(IDC_TEMPLATE_DELETE)->click();
    dialog.reject();
    EXPECT_EQ(names(plugIn.app().settings.templates), (QStringList{"Flur", "Bad"}));
    EXPECT_EQ(storedNames(), QStringList());
}

// Answers as scripted; before its answer number `writableAt` (from 1) the
// settings file can be written again, as when the user has mended the folder.
class MendingPrompt : public platform::ScriptedPrompt
{
public:
    // Counts each question. On question number writableAt it releases the size limit before
    // answering, so a Retry given with that answer can succeed. writableAt 0 never matches,
    // because the count is at least 1 after the push.
    int ask(const QString &text, const QString &caption, platform::PromptButtons buttons,
            platform::PromptIcon icon) override
    {
        buttonsAsked.push_back(buttons);
        if (int(buttonsAsked.size()) == writableAt)
            full.reset();
        return platform::ScriptedPrompt::ask(text, caption, buttons, icon);
    }
    // While it holds a limit, saving the settings file fails, as the cases below rely on.
    std::optional<testing_support::FileSizeLimit> full;
    int writableAt = 0;
    // The button set offered by each question, in order.
    std::vector<platform::PromptButtons> buttonsAsked;
};

// A list that cannot be saved: the user tries again or closes without
// saving, told what is lost; neither button keeps the dialog asking.
TEST_F(Templates, AListThatCannotBeSavedIsTriedAgainOrDroppedAsTheUserChooses)
{
    // Captured once: the file bytes, the stored templates, the current combination and the data of
    // "Bad", so each case can restore and compare them.
    const QString path = CPlugInSettings::FilePath(plugIn.folder(), QStringLiteral("Varnex"));
    const QByteArray before = testing_support::readFile(path);
    const std::vector<KombinationTemplateEntry> stored = plugIn.app().settings.templates;
    const QString current = dialog.Data();
    const QString bad = stored[1].data;
    // The fixture's dialog is closed by reject(), so it writes nothing that the cases would see.
    dialog.reject();
    struct Case
    {
        int button;
        std::vector<int> answers;
        int writableAt;  // 0: never
        int result;
        QStringList kept;  // the settings' list afterwards, in memory and in the file
    };
    using platform::AnswerCancel;
    using platform::AnswerRetry;
    // Each case deletes "Flur", selects the new row 0 ("Bad"), blocks writing and clicks the
    // button. The cases cover: Cancel at once; two failed retries then Cancel, which gives three
    // messages; mending at the first question so its Retry saves; applying with Cancel; and
    // mending at the second question so the second Retry saves.
    const Case cases[] = {
        {IDC_TEMPLATE_CLOSE, {AnswerCancel}, 0, IDCANCEL, {"Flur", "Bad"}},
        {IDC_TEMPLATE_CLOSE, {AnswerRetry, AnswerRetry, AnswerCancel}, 0, IDCANCEL, {"Flur", "Bad"}},
        {IDC_TEMPLATE_CLOSE, {AnswerRetry}, 1, IDCANCEL, {"Bad"}},
        // "Uebernehmen" applies the chosen template either way.
        {IDOK, {AnswerCancel}, 0, IDOK, {"Flur", "Bad"}},
        {IDOK, {AnswerRetry, AnswerRetry}, 2, IDOK, {"Bad"}},
    };
    for (const Case &c : cases) {
        // Restores the file and the settings so every case starts from the same state; without the
        // file there is nothing to compare, hence ASSERT.
        ASSERT_TRUE(testing_support::writeFile(path, before));
        plugIn.app().settings.templates = stored;
        CDlgVxTemplate run(plugIn.app());
        run.SetData(current);
        run.show();
        auto *list = run.control<CColorListCtrl>(IDC_TEMPLATE_LIST);
        list->setCurrentItem(list->topLevelItem(0));
        run.control<QAbstractButton>(IDC_TEMPLATE_DELETE)->click();
        // After the delete, row 0 is "Bad"; that is why an applying case expects Data() to equal
        // `bad`.
        list->setCurrentItem(list->topLevelItem(0));
        MendingPrompt prompt;
        prompt.answers.assign(c.answers.begin(), c.answers.end());
        prompt.writableAt = c.writableAt;
        // The limit is set just before the click, so only what the click writes meets it.
        prompt.full.emplace(64);
        run.control<QAbstractButton>(c.button)->click();
        // Released before the checks, so the next case's writeFile and the later tests can write
        // again.
        prompt.full.reset();

        EXPECT_FALSE(run.isVisible()) << c.button;
        EXPECT_EQ(run.result(), c.result) << c.button;
        EXPECT_EQ(run.Data(), c.result == IDOK ? bad : current);
        // One message per answer: the dialog asks again after each failed Retry and stops at
        // Cancel or at a successful save.
        EXPECT_EQ(std::size_t(prompt.texts.size()), c.answers.size()) << c.button;
        for (const QString &message : prompt.texts) {
            EXPECT_TRUE(message.startsWith("Die Vorlagen konnten nicht in '" + path + "' gespeichert werden!\n("))
                << message.toStdString();
            // An empty pair of parentheses would mean that the reason text is missing.
            EXPECT_FALSE(message.contains("()")) << message.toStdString();  // the reason is named
            EXPECT_TRUE(message.endsWith("\n\nWiederholen: erneut speichern, z.B. nachdem die Datei beschreibbar "
                                         "gemacht wurde.\nAbbrechen: ohne Speichern schliessen. Die Aenderungen an "
                                         "den Vorlagen (neue, umbenannte und geloeschte) gehen dabei verloren."))
                << message.toStdString();
        }
        EXPECT_EQ(prompt.buttonsAsked,
                  std::vector<platform::PromptButtons>(c.answers.size(), platform::PromptButtons::RetryCancel));
        EXPECT_EQ(names(plugIn.app().settings.templates), c.kept) << c.button;
        // A file that never became writable must be byte for byte as before; otherwise the saved
        // file must list exactly the kept names.
        if (c.writableAt == 0)
            EXPECT_EQ(testing_support::readFile(path), before);
        else
            EXPECT_EQ(storedNames(), c.kept);
    }
}

// With programme index 1 chosen on the page, decoding a template keeps the page's range colour
// (201) instead of the template's, takes gangs, orientation and the frame flag from it, and marks
// the segment whose device the catalog lacks as an error. Encoding then writes 201 back. A string
// that the page refuses leaves the decoded combination as it was, still with three inserts.
TEST(TemplatesOnThePage, ATemplateKeepsThePagesProgrammeAndShowsWhatIsNotThere)
{
    vxtest::TestPlugIn plugIn;
    // Set before the main dialog is built, as NewPosition does.
    plugIn.app().exe.mode = 1;
    varnex::CDlgVxMain main(plugIn.app());
    main.show();
    varnex::CDlgSubKombination &page = main.Configurator();
    auto *programme = page.control<QComboBox>(IDC_PROGRAMME);
    programme->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to run the page's handler.
    emit programme->activated(1);
    // Three gangs horizontal, frameless, with a device the catalog does not have.
    ASSERT_TRUE(page.DecodeTemplate(u"1;1;101;101;3;0;0;0;1001;0;0;4711;0;0;1030;0;0"));
    EXPECT_EQ(page.Kombination().InsertRangeColour(), 201u);
    // Index 2 is the third entry, matching the three gangs.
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

// The templates button opens the dialog modally. The timer selects row 0 and applies it from
// inside that modal loop; after click() returns, the page shows the template: three inserts,
// device 1004 in segment 2, horizontal, flags 0.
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
