#include "window/gui/printjob.h"

#include "core/gui/varnexexeapp.h"
#include "core/gui/varnexexedoc.h"
#include "core/resources/stringids.h"
#include "print/documentform.h"
#include "print/gui/paintercanvas.h"
#include "print/printdatabuilder.h"
#include "window/gui/appdialogenvironment.h"
#include "window/gui/dlgtemplateselect.h"
#include "window/gui/previewviewvx.h"
#include "platform/prompt.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <new>

CPrintJob::CPrintJob(CVarnexExeApp &app, CVarnexExeDoc &document)
    : m_app(app), m_document(document), m_replacer(document.Project(), app.PriceSettings(), app.GeneralSettings())
{
}

CPrintJob::~CPrintJob() = default;

bool CPrintJob::OnPreparePrinting()
{
    CDlgTemplateSelect dialog(AppDialogEnvironment(m_app), m_app.Context());
    if (dialog.exec() != 1)
        return false;
    return Prepare(dialog.GetFormEntry(), dialog.GetDate(), dialog.GetHideArticleNumbers());
}

bool CPrintJob::Prepare(const FormEntry &form, const QString &date, bool hideArticleNumbers)
{
    m_layout.reset();
    try {
        CFormTemplate &formTemplate = CDocumentForm::Of(m_document);
        const CAppContext &context = m_app.Context();
        if (!formTemplate.Read(context.GetFormFilePath(form.TemplateIniPath)))
            return false;
        m_layout = std::make_unique<CPageLayout>(formTemplate, m_replacer, context.GetFormFolder());
    } catch (const std::bad_alloc &) {
        // No job with a form read halfway.
        platform::showMessage(QStringLiteral("Error 54908"), platform::PromptIcon::Error);
        return false;
    }
    PrintData &data = m_layout->Data();
    data.Form = form;
    data.Date = date;
    data.HideArticleNumbers = hideArticleNumbers;
    return true;
}

bool CPrintJob::OnBeginPrinting(CPrintCanvas &canvas)
{
    if (!m_layout)
        return false;
    const CPrintDataBuilder builder(m_document.Project(), m_app.PriceSettings(), m_app.GeneralSettings());
    return m_layout->Begin(canvas, builder, m_app.PriceSettings().Tax);
}

bool CPrintJob::OnPrint(CPrintCanvas &canvas, int page)
{
    if (!m_layout || page < 1 || page > m_layout->PageCount())
        return false;
    try {
        m_layout->PrintPage(canvas, page);
        return true;
    } catch (const std::bad_alloc &) {
        platform::showMessage(QStringLiteral("Error PrintPositionRow"), platform::PromptIcon::Error);
        return false;
    }
}

void CPrintJob::OnEndPrinting(CPrintCanvas &canvas)
{
    canvas.SetFonts({});
}

bool CPrintJob::PrintTo(QPrinter &printer)
{
    if (!m_layout)
        return false;
    // A PDF file has no unprintable margin: the form's lengths count from
    // the paper's corner there, as the form designer shows them; on a
    // printer they count from the printable area.
    printer.setFullPage(printer.outputFormat() == QPrinter::PdfFormat);
    CPainterCanvas canvas(printer, printer.logicalDpiX(), printer.logicalDpiY());
    if (!OnBeginPrinting(canvas))
        return false;
    const int count = m_layout->PageCount();
    const int first = std::max(1, printer.fromPage());
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
    if (first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::showMessage(m_app.GetString(varnexexe::IDP_COMMAND_FAILURE), platform::PromptIcon::Error);
        return false;
    }
    canvas.SetPainter(&painter);
    bool printed = true;
    for (int page = first; page <= last && printed; ++page) {
        if (page > first)
            printer.newPage();
        printed = OnPrint(canvas, page);
    }
    canvas.SetPainter(nullptr);
    OnEndPrinting(canvas);
    // A page that could not be drawn stops the job: the rest is not sent.
    if (!printed)
        printer.abort();
    return painter.end() && printed;
}

int CPrintJob::PageCount() const
{
    return m_layout ? m_layout->PageCount() : 0;
}

QString CPrintJob::PageDescription() const
{
    return m_app.TranslateOrDefault(QStringLiteral("PAGEDESC"), QStringLiteral("DlgPrintPreview"),
                                    QStringLiteral("Page %u\nPages %u-%u\n"));
}

namespace {

void printWithDialog(CVarnexExeApp &app, CPrintJob &job, QWidget *parent)
{
    QPrinter &printer = app.Printer();
    QPrintDialog dialog(&printer, parent);
    // The pages are known only after the layout for the chosen printer.
    dialog.setMinMax(1, 9999);
    if (dialog.exec() == QDialog::Accepted)
        job.PrintTo(printer);
}

}  // namespace

void PrintProject(CVarnexExeApp &app, CVarnexExeDoc &document, QWidget *parent)
{
    CPrintJob job(app, document);
    if (job.OnPreparePrinting())
        printWithDialog(app, job, parent);
}

void PreviewProject(CVarnexExeApp &app, CVarnexExeDoc &document, QWidget *parent)
{
    CPrintJob job(app, document);
    if (!job.OnPreparePrinting())
        return;
    CPreviewViewVx preview(
        job, app.Printer(),
        [&app](const QString &key) { return app.Translate(key, QStringLiteral("DlgPrintPreview")); }, parent);
    preview.setWindowTitle(app.GetTitle());
    if (preview.exec() == CPreviewViewVx::PrintResult)
        printWithDialog(app, job, parent);
}
