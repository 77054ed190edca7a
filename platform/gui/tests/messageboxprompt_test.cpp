/*
 * Checks that MessageBoxPrompt::ask shows a modal QMessageBox and returns the answer numbers for
 * its buttons. Each test queues a zero-delay timer before calling ask. The timer fires inside the
 * box's own event loop, records the caption, icon, text, default button or cursor into shared
 * state, then closes the box by accepting, rejecting or clicking a button. The shared pointer lets
 * the lambda write results that the test reads after ask returns. A WaitCursor scope around the
 * prompt checks which cursor the box shows.
 */
#include "platform/gui/messageboxprompt.h"
#include "platform/gui/waitcursor.h"
#include "platform/testing/qtprinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using platform::PromptButtons;
using platform::PromptIcon;

// What the timer saw in the box; the icon stays NoIcon until something is recorded.
struct Seen
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

TEST(MessageBoxPrompt, CaptionIsTheApplicationTitleUnlessGiven)
{
    platform::MessageBoxPrompt prompt;
    prompt.setTitle(QStringLiteral("Varnex"));
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
    // Queued before ask, so it runs once ask has entered the box's modal loop and
    // activeModalWidget is the box.
    QTimer::singleShot(0, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        seen->caption = box->windowTitle();
        seen->icon = box->icon();
        seen->text = box->text();
        box->accept();
    });
    EXPECT_EQ(prompt.ask(QStringLiteral("Please enter the VAT"), QString(), PromptButtons::Ok, PromptIcon::Error),
              platform::AnswerOk);
    // With no caption passed, the title set on the prompt becomes the window caption, and
    // PromptIcon::Error shows as QMessageBox::Critical.
    EXPECT_EQ(seen->caption, u"Varnex");
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->text, u"Please enter the VAT");

    QTimer::singleShot(0, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        seen->caption = box->windowTitle();
        box->accept();
    });
    // A caption passed to ask wins over the prompt's title.
    prompt.ask(QStringLiteral("x"), QStringLiteral("Eigene Ueberschrift"), PromptButtons::Ok, PromptIcon::None);
    EXPECT_EQ(seen->caption, u"Eigene Ueberschrift");
}

TEST(MessageBoxPrompt, ButtonsAnswerWithMessageBoxNumbers)
{
    platform::MessageBoxPrompt prompt;
    struct Case
    {
        PromptButtons buttons;
        const char *press;  // empty: Escape
        int answer;
    };
    // Escape, an empty press, answers with the negative or cancel button: No for Yes/No and Cancel
    // for OK/Cancel.
    const Case cases[] = {
        {PromptButtons::YesNo, "Yes", platform::AnswerYes},
        {PromptButtons::YesNo, "No", platform::AnswerNo},
        {PromptButtons::YesNo, "", platform::AnswerNo},
        {PromptButtons::OkCancel, "Cancel", platform::AnswerCancel},
        {PromptButtons::OkCancel, "", platform::AnswerCancel},
        {PromptButtons::YesNoCancel, "No", platform::AnswerNo},
        {PromptButtons::RetryCancel, "Retry", platform::AnswerRetry},
    };
    for (const Case &c : cases) {
        auto seen = std::make_shared<QString>();
        const QString press = QString::fromLatin1(c.press);
        QTimer::singleShot(0, [seen, press] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            *seen = box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString();
            // Rejecting the box stands for pressing Escape.
            if (press.isEmpty()) {
                box->reject();
                return;
            }
            // Button texts carry "&" mnemonics, which are removed before matching.
            for (QAbstractButton *b : box->buttons())
                if (b->text().remove(u'&') == press)
                    b->click();
        });
        EXPECT_EQ(prompt.ask(QStringLiteral("Frage?"), QString(), c.buttons, PromptIcon::Question), c.answer)
            << c.press;
        // The first button is the default one.
        EXPECT_TRUE(*seen == u"Yes" || *seen == u"OK" || *seen == u"Retry") << seen->toStdString();
    }
}

TEST(MessageBoxPrompt, UnderTheWaitCursorTheBoxShowsTheArrow)
{
    platform::MessageBoxPrompt prompt;
    const auto shape = [] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BlankCursor;  // blank: no cursor over the program's own
    };
    // The cursor while the box is up.
    const auto askSeeing = [&prompt, shape](const QString &text) {
        auto seen = std::make_shared<Qt::CursorShape>(Qt::BlankCursor);
        // Reads the override cursor while the box is still up, before closing it.
        QTimer::singleShot(0, [seen, shape] {
            *seen = shape();
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->accept();
        });
        prompt.ask(text, QString(), PromptButtons::Ok, PromptIcon::Error);
        return *seen;
    };
    {
        const platform::WaitCursor wait;
        EXPECT_EQ(shape(), Qt::WaitCursor);
        // While a job runs, the box shows the arrow, and the wait cursor is back once the box has
        // closed.
        EXPECT_EQ(askSeeing(QStringLiteral("Fehler")), Qt::ArrowCursor);
        EXPECT_EQ(shape(), Qt::WaitCursor);
    }
    // Leaving the WaitCursor scope removes its override.
    EXPECT_EQ(shape(), Qt::BlankCursor);
    // Without a job the box leaves the cursor alone.
    EXPECT_EQ(askSeeing(QStringLiteral("Hinweis")), Qt::BlankCursor);
}

}  // namespace
