// The program's dialogs plugged into the application: the VAT prompt at
// start runs the real price dialog before the main window shows.
#include "installation.h"

#include "../programdialogs.h"
#include "platform/testing/qtprinters.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(ProgramDialogs, VatPromptRunsThePriceDialogBeforeTheMainWindow)
{
    Installation installation;
    // A tax of 0 in Discounts.ini is the case in which this test expects start-up to ask for the
    // VAT.
    installation.setSetting("Discounts.ini", "Tax", "0");
    TestApp t(installation);
    CProgramDialogs dialogs(*t.app);
    t.app->SetDialogs(&dialogs);
    QString caption;
    // Starts true, so the check fails if the timer never reaches a modal dialog.
    bool mainWindowShown = true;
    // A zero timer fires once start-up's modal dialog runs its own event loop; rejecting the
    // dialog there lets InitInstance go on.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        caption = dialog->windowTitle();
        mainWindowShown = t.app->MainFrame()->isVisible();
        EXPECT_TRUE(dialog->grab().save("/tmp/varnex-price-dialog.png"));
        dialog->reject();
    });
    qputenv("VARNEX_TEST_SPLASH", "13");
    ASSERT_TRUE(t.app->InitInstance());
    EXPECT_EQ(t.prompt.texts, QStringList{"Please enter the VAT"});
    EXPECT_EQ(caption, "Einstellungen - Globale Kalkulationsfaktoren");
    EXPECT_FALSE(mainWindowShown);
    // Unhooks the real dialogs before `dialogs` is destroyed, because it was declared after t.
    t.app->SetDialogs(nullptr);
}

}  // namespace
