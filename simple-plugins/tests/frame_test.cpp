// What the frame gives every simple plug-in: texts and dialogs translated
// through the host in their sections, and the colours of a language bundle
// beside the library.
#include "projecthost.h"

#include "simple-plugins/handposten/gui/handpostenapp.h"
#include "simple-plugins/textzeile/gui/textzeileapp.h"
#include "simple-plugins/titelsumme/gui/titelsummeapp.h"
#include "simple-plugins/titelsumme/resources/dialogids.h"

#include "platform/gui/colorbutton.h"
#include "platform/gui/templatedialog.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"
#include "plugin-interface/testing/bytes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace frame_tests {

// Each test gets a scripted prompt and a fresh host, but the applications are process-wide
// singletons, so translations a test loads stay in them until they are loaded again.
class Frame : public ::testing::Test
{
protected:
    platform::ScriptedPrompt prompt;
    ProjectHost host;
};

TEST_F(Frame, DialogTextsAreTranslatedInTheDialogsSectionButNotTheEdits)
{
    // The "String|Text:" entry checks that dialog labels ignore the String section even for
    // identical text.
    host.translations = {{"DlgText|Textzeile", "Text line"}, {"DlgText|Text:", "Line:"},
                         {"DlgText|Abbrechen", "Cancel"}, {"String|Text:", "wrong section"}};
    textzeile::App().Load(host.Table());
    QStringList shown;
    onNextDialog([&](QDialog &d) {
        shown << d.windowTitle();
        for (const QLabel *label : d.findChildren<QLabel *>())
            shown << label->text();
        // Control 2 is the button whose caption "Abbrechen" is translated to "Cancel".
        shown << qobject_cast<QAbstractButton *>(platform::findControl(&d, 2))->text();
        d.reject();
    });
    // Rejecting the dialog answers 2 and stores nothing.
    EXPECT_EQ(textzeile::App().OnNewPosition(1, 0), 2);
    EXPECT_EQ(shown, QStringList({"Text line", "Line:", "Cancel"}));
}

TEST_F(Frame, StringsAreTranslatedInSectionString)
{
    host.translations = {{"String|Handposten", "Free items"}};
    handposten::App().Load(host.Table());
    std::intptr_t address = 0;
    PlugInSize size = 0;
    ASSERT_EQ(handposten::App().OnGetDiscountGroups(1, std::intptr_t(&address), std::intptr_t(&size)), 0);
    // The group name comes from the translated string, so the answer carries "Free items" in place
    // of "Handposten".
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(address), size), Bytes().u32(1).w("0").w("Free items").data);
    // Reloading without translations restores the untranslated group name for the later tests in
    // this process.
    host.translations.clear();
    handposten::App().Load(host.Table());
}

TEST_F(Frame, ALanguageBundleBesideTheLibraryColoursItsDialogs)
{
    titelsumme::CTitelsummeApp &app = titelsumme::App();
    app.Load(host.Table());
    // The bundle is a library built beside the test binary; InitInstance reads the colour scheme
    // from it.
    ASSERT_TRUE(app.InitInstance(testing_support::binaryPath(QStringLiteral("simple-plugins/tests/lng/Titelsumme.so"))));
    EXPECT_TRUE(app.Scheme().HasDialogBk);
    EXPECT_EQ(app.Scheme().DialogBkColor, 0xC0FFC0u);
    EXPECT_TRUE(app.Scheme().HasButtonColors);
    EXPECT_EQ(app.Scheme().ButtonFaceColor, 0x8080FFu);
    EXPECT_FALSE(app.Scheme().HasBarBk);
    // The bundle has no templates: the built-in dialog serves, on the bundle's colours.
    const CColorButton *ok = nullptr;
    onNextDialog([&](QDialog &d) {
        screenshot(d, "titelsumme_title_coloured");
        ok = qobject_cast<CColorButton *>(platform::findControl(&d, titelsumme::IDOK));
        if (ok) {
            // Checked only when the button was found, so a missing button fails at the assertion
            // after the dialog instead of crashing inside it.
            EXPECT_EQ(ok->Colors(), &app.Scheme());
        }
        d.reject();
    });
    EXPECT_EQ(app.OnNewTitle(1, 0, 0), 2);
    // This also proves that the dialog callback actually ran.
    EXPECT_NE(ok, nullptr);
    // The background colour is static, so it is reset to keep later dialogs in the process from
    // inheriting the bundle's colour.
    platform::TemplateDialog::SetDialogBkColor(std::nullopt);
}

}  // namespace frame_tests
