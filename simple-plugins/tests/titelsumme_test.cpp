// Titelsumme in the process: which title a sum belongs to, the container
// bytes of titles and title sums, the dialogs through the callbacks, edit
// and refresh of older and out-of-range data.
#include "projecthost.h"

#include "simple-plugins/titelsumme/gui/titelsummeapp.h"
#include "simple-plugins/titelsumme/resources/dialogids.h"

#include "platform/gui/testing/layoutaudit.h"
#include "platform/gui/templatedialog.h"
#include "platform/testing/scriptedprompt.h"
#include "plugin-interface/testing/bytes.h"
#include "plugin-interface/testing/streambytes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace titelsumme_tests {

using titelsumme::App;

// Same byte order as the library test's body, with rangeLast where that one writes
// quantityDecimals and level where it writes unitCode; price and quantity are 0 and there are no
// unit bytes.
QByteArray body(std::uint32_t flags, std::uint32_t rangeFirst, std::uint32_t priceDecimals,
                std::uint32_t rangeLast, std::uint32_t level, const QString &text, bool manual = false,
                const QString &number = {})
{
    return Bytes()
        .u32(1)
        .u32(flags)
        .u32(0)
        .u32(rangeFirst)
        .f64(0)
        .u32(priceDecimals)
        .f64(0)
        .u32(rangeLast)
        .u32(level)
        .u32(1)
        .w(text)
        .w(text)
        .w("")
        .w("")
        .byte(manual ? 1 : 0)
        .w(number)
        .data;
}

// Private data version 3 holds the text and the level; the manual byte is set exactly when a
// number is given.
QByteArray title(const QString &text, std::uint32_t level = 1, const QString &number = {})
{
    return containerBytes(3, 2, 1, Bytes().u32(3).w(text).u32(level).data,
                          body(0x100, 0, 0, 0, level, text, !number.isEmpty(), number));
}

QByteArray sumOf(std::uint32_t first, std::uint32_t last, const QString &caption)
{
    // A sum has kind 2 and no private data. Its body carries the range first..last and
    // priceDecimals 2.
    return containerBytes(3, 2, 2, {}, body(0x62E, first, 2, last, 0, caption));
}

QByteArray sumWithoutTitle()
{
    // A sum without a title: range 0..0, its own flags, and a fixed error caption.
    return containerBytes(3, 2, 2, {}, body(0x428, 0, 0, 0, 0, "Fehler: Titelsumme kann keinem Titel zugeordnet werden!"));
}

// Another plug-in's position: a text line.
QByteArray other()
{
    return containerBytes(3, 4, 1, Bytes().u32(2).w("x").data, body(0x400, 0, 0, 0, 0, "x"));
}

class Titelsumme : public ::testing::Test
{
protected:
    Titelsumme() { App().Load(host.Table()); }
    ~Titelsumme() override { App().Load(nullptr); }

    static QLineEdit *edit(QDialog &d, int id) { return qobject_cast<QLineEdit *>(platform::findControl(&d, id)); }
    static QAbstractButton *button(QDialog &d, int id)
    {
        return qobject_cast<QAbstractButton *>(platform::findControl(&d, id));
    }
    // Runs refresh for the container at `index`. It returns the answer bytes on result 0 and an
    // empty array otherwise, and reports the raw result through `answer` when one is given.
    QByteArray refreshed(const QByteArray &container, std::intptr_t index, std::intptr_t *answer = nullptr)
    {
        std::intptr_t address = std::intptr_t(container.constData());
        PlugInSize size = PlugInSize(container.size());
        const std::intptr_t result = App().OnRefreshPosition(index, std::intptr_t(&address), std::intptr_t(&size));
        if (answer)
            *answer = result;
        return result == 0 ? QByteArray(reinterpret_cast<const char *>(address), size) : QByteArray();
    }

    platform::ScriptedPrompt prompt;
    ProjectHost host;
};

TEST_F(Titelsumme, FindTitleForSum)
{
    const QByteArray T = title("T"), S = sumOf(0, 0, "s"), x = other();
    // A container kind that Titelsumme never produces.
    const QByteArray kind3 = containerBytes(3, 2, 3, {}, body(0, 0, 0, 0, 0, "?"));
    struct Case
    {
        const char *name;
        QList<QByteArray> project;
        std::intptr_t start;
        std::intptr_t found;
    };
    // The search goes backwards from start, and each sum closes the nearest open title. In {T, x,
    // T, x, S, x} from 5, the sum at 4 closes the title at 2, leaving 0; in {T, T, x, S, S, T, x}
    // from 6, the open title at 5 is the nearest.
    const Case cases[] = {
        {"T1 a T2 b S c: the sum closes T2", {T, x, T, x, S, x}, 5, 0},
        {"T1 a T2 b: the nearest open title", {T, x, T, x}, 3, 2},
        {"inserted before a: the search starts before it", {T, x, x}, 1, 0},
        {"no title at all", {x, x}, 1, -1},
        {"empty project", {}, -1, -1},
        {"nothing but a sum", {S}, 0, -1},
        {"the only title is closed", {T, x, S}, 2, -1},
        {"two sums close two titles", {T, T, x, S, S, T, x}, 6, 5},
        {"an unreadable position ends the search", {T, QByteArray("\x03", 1), x}, 2, -1},
        {"a kind the library does not make ends it", {T, kind3}, 1, -1},
        {"an index past the end", {T}, 3, -1},
    };
    for (const Case &c : cases) {
        host.positions = c.project;
        EXPECT_EQ(App().Exe().FindTitleForSum(c.start), c.found) << c.name;
    }
}

TEST_F(Titelsumme, ContainerBytesOfTitlesAndSums)
{
    CMemStream out;
    App().Exe().Mode = CExeFunctionsBase::IntoStream;
    // Arguments are text, level, output, the manual flag and the typed number.
    ASSERT_EQ(App().Exe().SaveTitle("Erdgeschoss", 2, &out, true, "EG"), 1);
    EXPECT_EQ(contentOf(out), title("Erdgeschoss", 2, "EG"));

    host.positions = {title("EG"), other(), other(), sumOf(0, 2, "?")};
    host.numbers = {{0, "1"}};
    // The sum at index 3 finds the title at 0, so its range is 0..2 (the index before the sum) and
    // its caption uses host function 9's number for index 0.
    App().Exe().Index = 3;
    ASSERT_EQ(App().Exe().SaveTitelsumme(&out), 1);
    EXPECT_EQ(contentOf(out), sumOf(0, 2, "Titelsumme 1:"));

    host.numbers.clear();
    // Without a number for the title, the caption has no number.
    ASSERT_EQ(App().Exe().SaveTitelsumme(&out), 1);
    EXPECT_EQ(contentOf(out), sumOf(0, 2, "Titelsumme:"));

    host.positions = {other(), sumOf(0, 0, "?")};
    App().Exe().Index = 1;
    // With no title before it, the sum gets the error caption, and no message box is shown.
    ASSERT_EQ(App().Exe().SaveTitelsumme(&out), 1);
    EXPECT_EQ(contentOf(out), sumWithoutTitle());
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(Titelsumme, NewTitleSumAppendedOrInserted)
{
    // Appending to an empty project stores a sum without a title.
    EXPECT_EQ(App().OnNewTitleSum(1, -1), 0);
    EXPECT_EQ(host.positions, QList<QByteArray>{sumWithoutTitle()});

    host.positions = {title("A"), other(), title("B"), other()};
    host.numbers = {{0, "1"}, {2, "2"}};
    // Appending after index 3 finds title B at 2, so the range is 2..3 and the caption uses number
    // "2".
    EXPECT_EQ(App().OnNewTitleSum(1, 3), 0);
    EXPECT_EQ(host.positions.last(), sumOf(2, 3, "Titelsumme 2:"));
    // Inserted before position 2: the search starts at position 1.
    EXPECT_EQ(App().OnNewTitleSum(2, 2), 0);
    EXPECT_EQ(host.positions[2], sumOf(0, 1, "Titelsumme 1:"));
    // Mode 3 is refused with 1.
    EXPECT_EQ(App().OnNewTitleSum(3, 0), 1);
}

TEST_F(Titelsumme, NewTitleFromTheDialogWithTheTypedNumber)
{
    const std::u16string preset = u"3";
    QStringList shown;
    onNextDialog([&](QDialog &d) {
        screenshot(d, "titelsumme_title");
        EXPECT_EQ(testing_support::layoutProblems(&d), QStringList());
        shown << edit(d, titelsumme::IDC_TITLE_TEXT)->text() << edit(d, titelsumme::IDC_LEVEL)->text()
              << edit(d, titelsumme::IDC_MANUAL_NUMBER_TEXT)->text();
        EXPECT_TRUE(button(d, titelsumme::IDC_MANUAL_NUMBER)->isChecked());
        edit(d, titelsumme::IDC_TITLE_TEXT)->setText("Obergeschoss");
        edit(d, titelsumme::IDC_LEVEL)->setText("2");
        d.accept();
    });
    // The third argument presets the manual number. The dialog opens with empty text, level "1",
    // that number and the manual box checked, and the stored title keeps "3" with the typed level
    // 2.
    EXPECT_EQ(App().OnNewTitle(1, 0, std::intptr_t(preset.c_str())), 0);
    EXPECT_EQ(shown, QStringList({"", "1", "3"}));
    EXPECT_EQ(host.positions, QList<QByteArray>{title("Obergeschoss", 2, "3")});
}

TEST_F(Titelsumme, LevelsOutsideZeroToFiftyKeepTheDialogOpen)
{
    // Accept is refused for "51", "x", "-1" and "1.5": the dialog stays visible and a message is
    // shown. The range is 0 to 50 inclusive, and the later reject answers 2.
    for (const char *typed : {"51", "x", "-1", "1.5"}) {
        prompt.texts.clear();
        bool stayed = false;
        onNextDialog([&](QDialog &d) {
            edit(d, titelsumme::IDC_LEVEL)->setText(typed);
            d.accept();
            stayed = d.isVisible();
            d.reject();
        });
        EXPECT_EQ(App().OnNewTitle(1, 0, 0), 2) << typed;
        EXPECT_TRUE(stayed) << typed;
        EXPECT_EQ(prompt.texts, QStringList{"Bitte eine ganze Zahl zwischen 0 und 50 eingeben."}) << typed;
    }
    EXPECT_TRUE(host.positions.isEmpty());
}

TEST_F(Titelsumme, TheChoiceLeadsToTitleOrTitleSum)
{
    onNextDialog([&](QDialog &d) {
        screenshot(d, "titelsumme_choice");
        // The title dialog opens inside the choice dialog's button click, so its handler has to be
        // queued before the click.
        onNextDialog([](QDialog &titleDialog) {
            qobject_cast<QLineEdit *>(platform::findControl(&titleDialog, titelsumme::IDC_TITLE_TEXT))->setText("Keller");
            titleDialog.accept();
        });
        button(d, titelsumme::IDC_SELECT_TITLE)->click();
    });
    EXPECT_EQ(App().OnNewPosition(1, -1, 0), 0);
    host.numbers = {{0, "1"}};
    onNextDialog([&](QDialog &d) { button(d, titelsumme::IDC_SELECT_TITLE_SUM)->click(); });
    // With one position and index 0, the appended sum covers 0..0 and takes the number "1".
    EXPECT_EQ(App().OnNewPosition(1, 0, 0), 0);
    onNextDialog([&](QDialog &d) { d.reject(); });
    // Rejecting the choice answers 2 and stores nothing.
    EXPECT_EQ(App().OnNewPosition(1, 1, 0), 2);
    EXPECT_EQ(host.positions, QList<QByteArray>({title("Keller"), sumOf(0, 0, "Titelsumme 1:")}));
}

TEST_F(Titelsumme, EditATitleKeepsItsTypedNumberAndASumChangesNothing)
{
    const QByteArray stored = title("Dach", 3, "D1");
    host.positions = {stored, sumOf(0, 0, "x")};
    QStringList shown;
    onNextDialog([&](QDialog &d) {
        shown << edit(d, titelsumme::IDC_TITLE_TEXT)->text() << edit(d, titelsumme::IDC_LEVEL)->text()
              << edit(d, titelsumme::IDC_MANUAL_NUMBER_TEXT)->text();
        edit(d, titelsumme::IDC_TITLE_TEXT)->setText("Dachgeschoss");
        d.accept();
    });
    // The stored level 3 and manual number "D1" are shown, and they are kept when only the text
    // changes.
    EXPECT_EQ(App().OnEditPosition(0, std::intptr_t(stored.constData()), stored.size()), 0);
    EXPECT_EQ(shown, QStringList({"Dach", "3", "D1"}));
    EXPECT_EQ(host.positions[0], title("Dachgeschoss", 3, "D1"));

    host.calls.clear();
    const QByteArray sum = host.positions[1];
    // Editing a sum answers 0 without any host call.
    EXPECT_EQ(App().OnEditPosition(1, std::intptr_t(sum.constData()), sum.size()), 0);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(Titelsumme, RefreshRewritesOlderTitlesAndClampsTheirLevel)
{
    const QByteArray old = containerBytes(3, 2, 1, Bytes().u32(1).a("Au\xdf" "en").data,
                                          body(0x100, 0, 0, 0, 7, "Au\u00dfen", true, "A"));
    // Version-1 private data carries no level, so the result has level 0 even though the body says
    // 7; the manual number "A" comes from the body.
    EXPECT_EQ(refreshed(old, 0), title("Au\u00dfen", 0, "A"));
    const QByteArray deep = containerBytes(3, 2, 1, Bytes().u32(3).w("Tief").u32(99).data, body(0x100, 0, 0, 0, 99, "Tief"));
    // Level 99 is clamped to 50.
    EXPECT_EQ(refreshed(deep, 0), title("Tief", 50));
    const QByteArray negative = containerBytes(3, 2, 1, Bytes().u32(3).w("Neg").u32(0xFFFFFFFB).data,
                                               body(0x100, 0, 0, 0, 0, "Neg"));
    EXPECT_EQ(refreshed(negative, 0), title("Neg", 0));

    std::intptr_t answer = 0;
    const QByteArray newer = containerBytes(3, 2, 1, Bytes().u32(4).w("x").u32(1).data, body(0x100, 0, 0, 0, 1, "x"));
    // Private version 4 is refused with answer 1.
    refreshed(newer, 0, &answer);
    EXPECT_EQ(answer, 1);
}

TEST_F(Titelsumme, RefreshOfASumFindsItsTitleAgain)
{
    // A sum that had no title gets one, and its caption the title's current number.
    host.positions = {title("A"), other(), sumWithoutTitle()};
    host.numbers = {{0, "4"}};
    // The sum at index 2 finds title A at 0, so its range becomes 0..1 with the current number
    // "4".
    EXPECT_EQ(refreshed(host.positions[2], 2), sumOf(0, 1, "Titelsumme 4:"));
    host.positions = {other(), sumOf(0, 0, "Titelsumme 4:")};
    // With no title before it, the stored caption is dropped and the sum becomes the one without a
    // title.
    EXPECT_EQ(refreshed(host.positions[1], 1), sumWithoutTitle());
}

}  // namespace titelsumme_tests
