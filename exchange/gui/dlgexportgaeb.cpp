/*
 * A dialog for the GAEB export of a project through a print form. OnInitDialog adds the phase and
 * encoding choices. Export reads the form, the phase and the save path, builds the GAEB lines, and
 * lets CGaebExport turn them into the file's bytes. Those bytes are saved only when Build returned
 * Ok. The result is 1 after saving and 0 on any cancel or error.
 */
#include "exchange/gui/dlgexportgaeb.h"

#include "exchange/exportpipeline.h"
#include "exchange/gaebexport.h"
#include "exchange/gui/exporttexts.h"
#include "exchange/gui/resources/exportids.h"

#include "core/projectdata.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/waitcursor.h"
#include "platform/safefile.h"
#include "platform/stringformat.h"

CDlgExportGaeb::CDlgExportGaeb(const ExportEnvironment &env, const CProjectData &project, QWidget *parent)
    : CExportDialog(env, project, varnexexe::IDD_EXPORT_GAEB, QStringLiteral("DlgExportGaeb"), parent)
{
}

void CDlgExportGaeb::OnInitDialog()
{
    CExportDialog::OnInitDialog();
    FillCombo(varnexexe::IDC_EXPORT_GAEB_PHASE, {varnexexe::IDS_GAEB_D81, varnexexe::IDS_GAEB_D82});
    FillCombo(varnexexe::IDC_EXPORT_GAEB_ENCODING, {varnexexe::IDS_ENCODING_OEM, varnexexe::IDS_ENCODING_ANSI});
}

int CDlgExportGaeb::Export()
{
    const std::optional<FormEntry> form = SelectedForm();
    if (!form)
        return 0;
    CGaebExport::Options options;
    // The encoding combo's index is compared with the enum's value; any other index, including -1
    // for no selection, gives OEM.
    options.Encoding = ComboSelection(varnexexe::IDC_EXPORT_GAEB_ENCODING) == int(TextEncoding::Ansi)
                           ? TextEncoding::Ansi
                           : TextEncoding::Oem;
    CExportPipeline pipeline(Project(), Environment().Prices, Environment().General);
    if (!pipeline.ReadForm(Environment().Context, *form))
        return 0;
    const int phase = ComboSelection(varnexexe::IDC_EXPORT_GAEB_PHASE);
    // No selection ends the export; index 0 is D81 and any other index is D82.
    if (phase < 0)
        return 0;
    options.Phase = phase == 0 ? GaebPhase::D81 : GaebPhase::D82;
    // A GAEB reader looks for the phase's extension; the dialog offers and lists that one.
    const bool d81 = options.Phase == GaebPhase::D81;
    const QString path = AskSavePath(d81 ? varnexexe::IDS_EXPORT_GAEB_FILTER : varnexexe::IDS_EXPORT_GAEB_D82_FILTER,
                                     d81 ? QStringLiteral("d81") : QStringLiteral("d82"));
    if (path.isEmpty())
        return 0;
    // The wait cursor lasts to the end of Export, through the messages too.
    const platform::WaitCursor wait;
    // The GAEB texts always carry the article numbers.
    QList<GaebLine> lines;
    if (!pipeline.BuildPrintData(true, &lines, nullptr))
        return 0;

    options.ProjectInfo = Project().ProjectInfo;
    options.ProjectNr = Project().ProjectNr;
    CGaebExport gaeb(options);
    const CGaebExport::Status status = gaeb.Build(lines);
    // A cut mask is only reported; the export goes on.
    if (gaeb.MaskCut())
        Message(Text(ExportTexts::MaskCut));
    if (status == CGaebExport::Status::ValueRefused) {
        // The refused value is shown with three decimals, together with the OZ of its line.
        Message(platform::sformat(Text(ExportTexts::GaebValueRefused), platform::formatFixed(gaeb.RefusedValue(), 3),
                                  gaeb.RefusedOz()));
        return 0;
    }
    if (status == CGaebExport::Status::TooManyRecords) {
        Message(Text(ExportTexts::GaebTooManyRecords));
        return 0;
    }
    // Unmapped characters are reported only after the file is saved, and the export still counts
    // as a success.
    if (!platform::saveFile(path, gaeb.Bytes())) {
        Message(Text(ExportTexts::Fehler));
        return 0;
    }
    if (!gaeb.AllMapped())
        Message(Text(ExportTexts::Unmapped));
    SuccessMessage();
    return 1;
}
