/*
 * Runs the text export from the dialog. OnInitDialog adds the two code pages and defaults the
 * separator to TAB. Export then reads the chosen form and lets CDlgExportColumns set the qualifier
 * and header row. After that it asks for the file, builds the print data and writes all bytes in
 * one save. Each refused or cancelled step returns 0, which keeps the dialog open; only a written
 * file returns 1.
 */
#include "exchange/gui/dlgexporttext.h"

#include "exchange/exportpipeline.h"
#include "exchange/gui/dlgexportcolumns.h"
#include "exchange/gui/exporttexts.h"
#include "exchange/gui/resources/exportids.h"
#include "exchange/textexport.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/waitcursor.h"
#include "platform/safefile.h"

#include <QKeyEvent>
#include <QRadioButton>

CDlgExportText::CDlgExportText(const ExportEnvironment &env, const CProjectData &project, QWidget *parent)
    : CExportDialog(env, project, varnexexe::IDD_EXPORT_TEXT, QStringLiteral("DlgExportText"), parent)
{
}

void CDlgExportText::OnInitDialog()
{
    CExportDialog::OnInitDialog();
    // Export maps the item whose index equals int(TextEncoding::Ansi) to ANSI and every other
    // index to OEM, so this order has to agree with that enum.
    FillCombo(varnexexe::IDC_EXPORT_TEXT_ENCODING, {varnexexe::IDS_ENCODING_OEM, varnexexe::IDS_ENCODING_ANSI});
    // TAB is checked only when the semicolon button is not, so a semicolon already checked as the
    // dialog opens stays chosen.
    if (auto *tab = control<QRadioButton>(varnexexe::IDC_EXPORT_TEXT_TAB);
        tab && !IsChecked(varnexexe::IDC_EXPORT_TEXT_SEMICOLON))
        tab->setChecked(true);
}

void CDlgExportText::keyPressEvent(QKeyEvent *event)
{
    // Without a help function in the environment, F1 goes on to the base dialog like any other
    // key.
    if (event->key() == Qt::Key_F1 && Environment().Help) {
        Environment().Help(kHelpContext);
        return;
    }
    CExportDialog::keyPressEvent(event);
}

int CDlgExportText::Export()
{
    TextExportOptions options;
    const bool withArticleNumbers = !IsChecked(varnexexe::IDC_EXPORT_TEXT_HIDE_ARTICLE_NUMBERS);
    options.Semicolon = IsChecked(varnexexe::IDC_EXPORT_TEXT_SEMICOLON);
    // SelectedForm has already shown IDS_NO_FORM_SELECTED when it returns nothing, so no further
    // message is needed here.
    const std::optional<FormEntry> form = SelectedForm();
    if (!form)
        return 0;
    options.Encoding = ComboSelection(varnexexe::IDC_EXPORT_TEXT_ENCODING) == int(TextEncoding::Ansi)
                           ? TextEncoding::Ansi
                           : TextEncoding::Oem;

    CExportPipeline pipeline(Project(), Environment().Prices, Environment().General);
    if (!pipeline.ReadForm(Environment().Context, *form)) {
        Message(ExportTexts::Error);
        return 0;
    }
    QList<ExportColumn> columns = pipeline.Columns();
    // A form with no columns skips the column dialog, and options keep their default qualifier and
    // header setting.
    if (!columns.isEmpty()) {
        CDlgExportColumns dialog(Environment(), CDlgExportColumns::TextMode, columns);
        // Cancelling the column dialog ends the export before the save dialog opens.
        if (dialog.exec() != 1)
            return 0;
        options.Qualifier = dialog.Qualifier();
        options.WithHeader = dialog.NamesAsFirstRow();
    }
    const QString path = AskSavePath(varnexexe::IDS_EXPORT_TEXT_FILTER, QStringLiteral("txt"));
    if (path.isEmpty())
        return 0;
    const platform::WaitCursor wait;
    // A project the print data refuse is no bill to export; the builder said why.
    if (!pipeline.BuildPrintData(withArticleNumbers, nullptr, nullptr))
        return 0;

    CTextExport text(options, columns);
    // The header is added before any line so that it becomes the first row of the file.
    if (options.WithHeader)
        text.AddHeader();
    if (!text.AddLines(pipeline)) {
        Message(GetString(varnexexe::IDS_ERR_NO_GENERAL_ROW));
        return 0;
    }
    // Bytes clears allMapped when a character has no code in the chosen code page. The file is
    // still written, and the notice follows the save.
    bool allMapped = true;
    if (!platform::saveFile(path, text.Bytes(&allMapped))) {
        Message(ExportTexts::Error);
        return 0;
    }
    if (!allMapped)
        Message(Text(ExportTexts::Unmapped));
    SuccessMessage();
    return 1;
}
