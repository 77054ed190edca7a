// The form choice before printing, the form list and the form edit dialog on
// a temporary installation: choices handed back, new, edit and delete kept
// in the dialog until OK, Cancel leaving the form list file as it was, the
// form file chosen by name and the designer started on it.
#include "core/formlist.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/flatcombobox.h"
#include "plugin-interface/pricemode.h"
#include "window/gui/dlgpropertytemplate.h"
#include "window/gui/dlgtemplateedit.h"
#include "window/gui/dlgtemplateselect.h"
#include "core/resources/stringids.h"
#include "window/gui/resources/dialogids.h"
#include "window/gui/tests/dialogfixture.h"

#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace varnexexe;

namespace {

// Replaces the program's file dialogs for as long as the fixture lives: the constructor registers
// this object and the destructor unregisters it, so no test leaves the hook behind. Both questions
// record what they were offered and return `answer`, and an empty answer stands for a cancelled
// choice in the tests below.
class ScriptedFiles : public platform::FileDialogs
{
public:
    ScriptedFiles() { platform::setFileDialogs(this); }
    ~ScriptedFiles() override { platform::setFileDialogs(nullptr); }
    QString answer;
    QString folderSeen;
    QString filterSeen;
    QString getOpenFileName(QWidget *, const QString &, const QString &folder, const QString &filter) override
    {
        folderSeen = folder;
        filterSeen = filter;
        return answer;
    }
    // The suggested name is stored in folderSeen, so a test can compare it with the form folder
    // the dialog proposes.
    QString askSaveFileName(QWidget *, const QString &, const QString &fileName, const QString &filter, const QString &) override
    {
        folderSeen = fileName;
        filterSeen = filter;
        return answer;
    }
};

// Every entry made here has EndNetto 1, which the form edit dialog shows as the net end option.
FormEntry entry(const char *name, const char *title, const char *file, std::uint32_t priceMode)
{
    FormEntry e;
    e.Name = name;
    e.DocTitle = title;
    e.TemplateIniPath = file;
    e.PriceMode = priceMode;
    e.EndNetto = 1;
    return e;
}

class FormDialogs : public DialogTest
{
protected:
    // The branding must be set before the form list is saved and before any dialog reads the
    // context, because the dialogs take the form folder and the designer path from it. The
    // language subfolder is made here because the designer tests put their form files into it and
    // expect the dialog to find them there.
    FormDialogs()
    {
        BrandingStrings names = folder.context.GetBranding();
        names.TemplatesFolder = "Templates";
        names.DesignerFile = "Formwerk";
        folder.context.SetBranding(names);
        QDir(folder.dir.path()).mkpath("Templates/de");
        CFormList forms(folder.context);
        forms.Entries = {entry("Angebot", "Angebot", "Angebot.tp1", PRICEMODE_LIST | PRICEMODE_SELLING),
                         entry("Materialliste", "Material", "Material.tp1", PRICEMODE_WITH_VAT)};
        EXPECT_TRUE(forms.Save());
        // The bytes of the written list are kept so that tests can prove Cancel, or anything done
        // before OK, leaves the file byte for byte as it was.
        listBytes = folder.readData("templates.ini");
    }

    QStringList savedNames() const
    {
        CFormList forms(folder.context);
        EXPECT_TRUE(forms.Load());
        QStringList names;
        for (const FormEntry &e : forms.Entries)
            names << e.Name;
        return names;
    }
    // Gives an empty list when the control is missing, so a wrong id shows up as a failed
    // comparison instead of a crash.
    static QStringList listItems(const QDialog &dialog)
    {
        QStringList items;
        const auto *list = qobject_cast<QListWidget *>(platform::findControl(&dialog, IDC_TEMPLATE_LIST));
        for (int i = 0; list && i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    static void selectRow(QDialog &dialog, int row)
    {
        auto *list = qobject_cast<QListWidget *>(platform::findControl(&dialog, IDC_TEMPLATE_LIST));
        ASSERT_TRUE(list);
        list->item(row)->setSelected(true);
    }
    // Runs `act` on the form edit dialog that the next click opens.
    static void onEditDialog(const std::function<void(CDlgTemplateEdit &)> &act)
    {
        // The zero timer fires only after the next click has entered the edit dialog's own event
        // loop, so this must be called before that click. The function is copied into the lambda
        // because the caller's reference is gone by the time the timer fires.
        QTimer::singleShot(0, [act] {
            auto *edit = qobject_cast<CDlgTemplateEdit *>(QApplication::activeModalWidget());
            ASSERT_TRUE(edit);
            act(*edit);
        });
    }
    // A missing button reads as unchecked.
    static bool checked(const QDialog &dialog, int id)
    {
        const auto *button = qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
        return button && button->isChecked();
    }
    static void check(QDialog &dialog, int id, bool on = true)
    {
        auto *button = qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
        ASSERT_TRUE(button) << id;
        button->setChecked(on);
    }

    QByteArray listBytes;
    ScriptedFiles files;
};

CFlatComboBox *formCombo(const QDialog &dialog, int id)
{
    return qobject_cast<CFlatComboBox *>(platform::findControl(&dialog, id));
}

TEST_F(FormDialogs, TheFormChoiceHandsBackTheFormWithTheJobsChoices)
{
    CDlgTemplateSelect dialog(environment(), folder.context);
    open(dialog);
    ASSERT_EQ(formCombo(dialog, IDC_TEMPLATE)->count(), 2);
    // The print date starts as today's date in day.month.year form.
    EXPECT_EQ(text(dialog, IDC_PRINT_DATE), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(text(dialog, IDC_DOC_TITLE), u"Angebot");
    // PriceMode 5 shows the list price here.
    EXPECT_EQ(formCombo(dialog, IDC_PRICE)->currentText(), u"Listenpreis");
    screenshot(dialog, "dlgtemplateselect");

    // setCurrentIndex does not emit activated, so the signal is sent by hand to make the dialog
    // refresh the title, price and VAT box for the second form.
    formCombo(dialog, IDC_TEMPLATE)->setCurrentIndex(1);
    emit formCombo(dialog, IDC_TEMPLATE)->activated(1);
    EXPECT_EQ(text(dialog, IDC_DOC_TITLE), u"Material");
    // The second form's PriceMode holds only the VAT bit, which shows as "ohne Preis" with the VAT
    // box ticked.
    EXPECT_EQ(formCombo(dialog, IDC_PRICE)->currentText(), u"ohne Preis");
    EXPECT_TRUE(checked(dialog, IDC_EPRICES_WITH_VAT));
    setText(dialog, IDC_DOC_TITLE, "Bestellung");
    setText(dialog, IDC_PRINT_DATE, "01.03.2027");
    check(dialog, IDC_HIDE_ARTICLE_NUMBERS);
    click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.GetFormEntry().Name, u"Materialliste");
    EXPECT_EQ(dialog.GetFormEntry().DocTitle, u"Bestellung");
    EXPECT_EQ(dialog.GetFormEntry().PriceMode, 0u);  // "ohne Preis" drops the VAT bit
    EXPECT_EQ(dialog.GetDate(), u"01.03.2027");
    EXPECT_TRUE(dialog.GetHideArticleNumbers());
}

TEST_F(FormDialogs, WithoutFormsOkDoesNothing)
{
    // A list with zero templates leaves the combo empty; OK then neither closes the dialog nor
    // shows a message.
    folder.writeIni("templates.ini", "[GENERAL]\r\nID=TemplateConfig280404\r\nVersion=1\r\nNrOfTemplates=0\r\n");
    CDlgTemplateSelect dialog(environment(), folder.context);
    open(dialog);
    EXPECT_EQ(formCombo(dialog, IDC_TEMPLATE)->count(), 0);
    click(dialog, IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(FormDialogs, NewEditAndDeleteAreSavedByOk)
{
    CDlgPropertyTemplate dialog(environment(), folder.context);
    open(dialog);
    EXPECT_EQ(listItems(dialog), (QStringList{"Angebot", "Materialliste"}));
    screenshot(dialog, "dlgpropertytemplate");

    onEditDialog([](CDlgTemplateEdit &edit) {
        // A new form: empty texts, "Listenpreis".
        EXPECT_EQ(text(edit, IDC_FORM_NAME), u"");
        EXPECT_TRUE(checked(edit, IDC_PRICE_LIST));
        setText(edit, IDC_FORM_NAME, "Rechnung");
        setText(edit, IDC_FORM_DOC_TITLE, "Rechnung");
        setText(edit, IDC_FORM_FILE, "Rechnung.tp1");
        check(edit, IDC_PRICE_SELLING);
        check(edit, IDC_END_GROSS);
        screenshot(edit, "dlgtemplateedit");
        click(edit, IDOK);
    });
    // The new form is appended after the existing two.
    click(dialog, IDC_TEMPLATE_NEW);
    EXPECT_EQ(listItems(dialog), (QStringList{"Angebot", "Materialliste", "Rechnung"}));

    // Row 0's stored PriceMode holds both the list and the selling bits and shows as selling.
    // After the edit it is saved as selling plus VAT, so the list bit is not kept.
    selectRow(dialog, 0);
    onEditDialog([](CDlgTemplateEdit &edit) {
        EXPECT_EQ(text(edit, IDC_FORM_FILE), u"Angebot.tp1");
        // PriceMode 5 is "Verkauf" in the form properties.
        EXPECT_TRUE(checked(edit, IDC_PRICE_SELLING));
        EXPECT_TRUE(checked(edit, IDC_END_NET));
        setText(edit, IDC_FORM_NAME, "Angebot mit MwSt.");
        check(edit, IDC_PRICES_WITH_VAT);
        click(edit, IDOK);
    });
    click(dialog, IDC_TEMPLATE_EDIT);

    // Row 1 is still Materialliste here; the scripted Yes answers the delete question, whose text
    // names the form.
    selectRow(dialog, 1);
    prompt.script({platform::AnswerYes});
    click(dialog, IDC_TEMPLATE_DELETE);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], u"Formular 'Materialliste' wirklich loeschen?");
    EXPECT_EQ(listItems(dialog), (QStringList{"Angebot mit MwSt.", "Rechnung"}));
    // Nothing is written before OK.
    EXPECT_EQ(folder.readData("templates.ini"), listBytes);

    click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), 1);
    // The saved order follows the dialog's list: the edited form, then the new one, with the
    // deleted form gone.
    CFormList saved(folder.context);
    ASSERT_TRUE(saved.Load());
    ASSERT_EQ(saved.Entries.size(), 2);
    EXPECT_EQ(saved.Entries[0].Name, u"Angebot mit MwSt.");
    EXPECT_EQ(saved.Entries[0].PriceMode, PRICEMODE_SELLING | PRICEMODE_WITH_VAT);
    EXPECT_EQ(saved.Entries[1].TemplateIniPath, u"Rechnung.tp1");
    EXPECT_EQ(saved.Entries[1].PriceMode, PRICEMODE_SELLING);
    EXPECT_EQ(saved.Entries[1].EndBrutto, 1);
}

TEST_F(FormDialogs, CancelLeavesTheFormListFileAsItWas)
{
    CDlgPropertyTemplate dialog(environment(), folder.context);
    open(dialog);
    // Each delete takes row 0 again because the list shrinks by one; the two Yes answers are used
    // up in that order.
    prompt.script({platform::AnswerYes, platform::AnswerYes});
    for (int i = 0; i < 2; ++i) {
        selectRow(dialog, 0);
        click(dialog, IDC_TEMPLATE_DELETE);
    }
    onEditDialog([](CDlgTemplateEdit &edit) {
        setText(edit, IDC_FORM_NAME, "Neu");
        click(edit, IDOK);
    });
    click(dialog, IDC_TEMPLATE_NEW);
    EXPECT_EQ(listItems(dialog), QStringList{"Neu"});
    // Cancel gives result 2 and throws away the emptied and refilled list.
    click(dialog, IDCANCEL);
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(folder.readData("templates.ini"), listBytes);
}

TEST_F(FormDialogs, EditOrDeleteWithoutASelectionSaysSo)
{
    CDlgPropertyTemplate dialog(environment(), folder.context);
    open(dialog);
    click(dialog, IDC_TEMPLATE_EDIT);
    click(dialog, IDC_TEMPLATE_DELETE);
    // Each button shows the same message once and removes nothing.
    EXPECT_EQ(prompt.texts, (QStringList{"Kein Formular ausgewaehlt!", "Kein Formular ausgewaehlt!"}));
    EXPECT_EQ(listItems(dialog).size(), 2);
}

TEST_F(FormDialogs, NoPricesWithVatIsStoredAsEight)
{
    CDlgTemplateEdit edit(environment(), folder.context);
    open(edit);
    // In the form choice "ohne Preis" drops the VAT bit; in the edit dialog the VAT bit is stored
    // alone.
    check(edit, IDC_PRICE_NONE);
    check(edit, IDC_PRICES_WITH_VAT);
    click(edit, IDOK);
    EXPECT_EQ(edit.GetFormEntry().PriceMode, PRICEMODE_WITH_VAT);
}

TEST_F(FormDialogs, AFormFileChosenElsewhereKeepsOnlyItsName)
{
    CDlgTemplateEdit edit(environment(), folder.context);
    open(edit);
    setText(edit, IDC_FORM_NAME, "Kopie");
    // The chosen file lies outside the form folder; only its file name goes into the field, and
    // the form name stays as typed.
    files.answer = "/home/anna/Vorlagen/Fremd.tp1";
    click(edit, IDC_FORM_FILE_BROWSE);
    EXPECT_EQ(files.folderSeen, folder.context.GetFormFolder());
    EXPECT_EQ(files.filterSeen, u"Vorlage-Dateien (*.tp1)");
    EXPECT_EQ(text(edit, IDC_FORM_FILE), u"Fremd.tp1");
    EXPECT_EQ(text(edit, IDC_FORM_NAME), u"Kopie");
}

TEST_F(FormDialogs, TheDesignerThatCannotStartIsReported)
{
    // The form file exists but no designer file is written, so starting the designer fails and the
    // message names the program folder joined with the designer name.
    testing_support::writeFile(folder.dir.filePath("Templates/de/Angebot.tp1"), QByteArray("\xFF\xFE", 2));
    CDlgTemplateEdit edit(environment(), folder.context);
    FormEntry e;
    e.TemplateIniPath = "Angebot.tp1";
    edit.SetFormEntry(e);
    open(edit);
    click(edit, IDC_FORM_DESIGNER);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], "Das Formularprogramm '" + folder.dir.path() + "/Formwerk' konnte nicht gestartet werden!");
    EXPECT_TRUE(files.folderSeen.isEmpty());  // the file exists: no name asked for
}

TEST_F(FormDialogs, TheDesignerStartsOnAFormPathWithBlanksAsOneArgument)
{
    // A stand-in for the designer writes down how many arguments it got and each on a line.
    const QString record = folder.dir.filePath("arguments.txt");
    // The script writes the argument count and then each argument, one per line, into a temporary
    // file and renames it, so the test never reads a half-written record.
    const QString designer = folder.dir.filePath("Formwerk");
    ASSERT_TRUE(testing_support::writeFile(
        designer, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.part\" && mv \"$0.part\" '" + record.toUtf8() + "'\n"));
    // Owner rights are enough for the dialog to start the script.
    ASSERT_TRUE(QFile::setPermissions(designer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A form file name with blanks must reach the script as one argument, so the expected record
    // is "1" followed by the full path.
    const QString form = folder.dir.filePath("Templates/de/Angebot Kunde Maier.tp1");
    ASSERT_TRUE(testing_support::writeFile(form, QByteArray("\xFF\xFE", 2)));

    CDlgTemplateEdit edit(environment(), folder.context);
    FormEntry e;
    e.TemplateIniPath = "Angebot Kunde Maier.tp1";
    edit.SetFormEntry(e);
    open(edit);
    click(edit, IDC_FORM_DESIGNER);
    EXPECT_TRUE(prompt.texts.isEmpty());
    // The designer runs on its own; the test waits for its note.
    const QDeadlineTimer deadline(10000);
    // Polls every 20 ms for at most 10 seconds; the record appears only after the rename.
    while (!QFileInfo::exists(record) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(testing_support::readFile(record), "1\n" + form.toUtf8() + "\n");
}

TEST_F(FormDialogs, ANewFormFileIsNamedInTheFormFolderFirst)
{
    CDlgTemplateEdit edit(environment(), folder.context);
    open(edit);
    // No such file exists in the form folder, so the designer button first asks for a file name
    // there. The answer has another folder and no extension, and becomes "Rechnung.tp1" in the
    // field.
    setText(edit, IDC_FORM_FILE, "Fehlt.tp1");
    files.answer = "/irgendwo/Rechnung";
    click(edit, IDC_FORM_DESIGNER);
    EXPECT_EQ(files.folderSeen, folder.context.GetFormFolder());
    EXPECT_EQ(text(edit, IDC_FORM_FILE), u"Rechnung.tp1");
    EXPECT_EQ(prompt.texts.size(), 1);

    // Cancelling the name starts nothing.
    prompt.texts.clear();
    setText(edit, IDC_FORM_FILE, "Fehlt.tp1");
    // An empty answer counts as cancelled: no message, nothing started, and the field keeps its
    // old name.
    files.answer.clear();
    click(edit, IDC_FORM_DESIGNER);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(text(edit, IDC_FORM_FILE), u"Fehlt.tp1");
}

}  // namespace
