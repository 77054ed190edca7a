/*
 * Runs a print or preview job through fixed steps. OnPreparePrinting asks for the form, and
 * Prepare reads the form's file into a new CPageLayout and stores the chosen form, date and
 * article-number choice. PrintTo then runs OnBeginPrinting, OnPrint for each page of the range and
 * OnEndPrinting on one canvas. m_layout is the shared state: until Prepare succeeds, every later
 * step returns false or 0. PrintProject and PreviewProject build the job, and both go through
 * printWithDialog, which resets the shared printer's range before showing the print dialog.
 */
#include "window/gui/printjob.h"

#include "core/appcontext.h"
#include "core/gui/varnexexedoc.h"
#include "core/pricesettings.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "print/documentform.h"
#include "print/gui/paintercanvas.h"
#include "print/printdatabuilder.h"
#include "window/gui/dlgtemplateselect.h"
#include "window/gui/previewviewvx.h"
#include "platform/gui/waitcursor.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <new>

CPrintJob::CPrintJob(const PrintJobServices &services, CVarnexExeDoc &document)
    : m_services(services), m_document(document),
      m_replacer(document.Project(), services.Prices, services.Settings)
{
}

CPrintJob::~CPrintJob() = default;

bool CPrintJob::OnPreparePrinting()
{
    CDlgTemplateSelect dialog(m_services.Dialogs, m_services.Context);
    // Any result but 1, such as cancel or close, ends the job before a form is read.
    if (dialog.exec() != 1)
        return false;
    return Prepare(dialog.GetFormEntry(), dialog.GetDate(), dialog.GetHideArticleNumbers());
}

bool CPrintJob::Prepare(const FormEntry &form, const QString &date, bool hideArticleNumbers)
{
    // The old layout is dropped first, so a failed read leaves no layout and the later steps
    // refuse.
    m_layout.reset();
    try {
        CFormTemplate &formTemplate = CDocumentForm::Of(m_document);
        const CAppContext &context = m_services.Context;
        // A failed read returns with m_layout still empty.
        if (!formTemplate.Read(context.GetFormFilePath(form.TemplateIniPath)))
            return false;
        m_layout = std::make_unique<CPageLayout>(formTemplate, m_replacer, context.GetFormFolder());
    } catch (const std::bad_alloc &) {
        // No job with a form read halfway.
        platform::showMessage(QStringLiteral("Error 54908"), platform::PromptIcon::Error);
        return false;
    }
    // The chosen form, date and article-number choice go into the new layout's print data.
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
    // The builder is made anew on every call, from the project as it is at that moment.
    const CPrintDataBuilder builder(m_document.Project(), m_services.Prices, m_services.Settings);
    return m_layout->Begin(canvas, builder, m_services.Prices.Tax);
}

bool CPrintJob::OnPrint(CPrintCanvas &canvas, int page)
{
    // Pages count from 1 up to the layout's page count.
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
    // An empty font set releases the device fonts taken for this canvas.
    canvas.SetFonts({});
}

bool CPrintJob::PrintTo(QPrinter &printer, Output output)
{
    if (!m_layout)
        return false;
    // The layout and the pages of a large project take a while.
    const platform::WaitCursor wait;
    // A PDF file has no unprintable margin: the form's lengths count from
    // the paper's corner there, as the form designer shows them; on a
    // printer they count from the printable area.
    printer.setFullPage(printer.outputFormat() == QPrinter::PdfFormat);
    CPainterCanvas canvas(printer, printer.logicalDpiX(), printer.logicalDpiY());
    canvas.SetShownScaled(output == Output::Screen);
    if (!OnBeginPrinting(canvas))
        return false;
    const int count = m_layout->PageCount();
    // fromPage 0 means no range and starts at 1; toPage 0 means up to the end, and a larger toPage
    // is cut to the count. For example, a range of 3 to 9999 on a 5-page layout prints 3 to 5,
    // while 7 to 9 makes first 7 greater than last 5 and shows the message.
    const int first = std::max(1, printer.fromPage());
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
    if (first > last) {
        // The print dialog offers pages the layout did not have yet.
        platform::showMessage(platform::sformat(
            m_services.Context.Translate(QStringLiteral("Der gewaehlte Seitenbereich liegt hinter der letzten Seite "
                                                        "(Seite %d). Es wurde nichts gedruckt."),
                                         QStringLiteral("String")),
            count));
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::showMessage(GetString(varnexexe::IDP_COMMAND_FAILURE), platform::PromptIcon::Error);
        return false;
    }
    canvas.SetPainter(&painter);
    bool printed = true;
    // Starts a new sheet before every page but the first, and stops at the first page that fails.
    for (int page = first; page <= last && printed; ++page) {
        if (page > first)
            printer.newPage();
        printed = OnPrint(canvas, page);
    }
    // The canvas lets go of the painter before the fonts are released and the painter ends.
    canvas.SetPainter(nullptr);
    OnEndPrinting(canvas);
    // A page that could not be drawn stops the job: the rest is not sent.
    if (!printed)
        printer.abort();
    // painter.end() runs even after an abort; the result is true only when it succeeds and every
    // page was drawn.
    return painter.end() && printed;
}

int CPrintJob::PageCount() const
{
    return m_layout ? m_layout->PageCount() : 0;
}

QString CPrintJob::PageDescription() const
{
    // The default holds the one-page and page-range texts on separate lines, which StatusText
    // splits apart.
    return m_services.Context.TranslateOrDefault(QStringLiteral("PAGEDESC"), QStringLiteral("DlgPrintPreview"),
                                                 QStringLiteral("Page %u\nPages %u-%u\n"));
}

namespace {

void printWithDialog(const PrintJobServices &services, CPrintJob &job, QWidget *parent)
{
    QPrinter &printer = services.Printer;
    // The printer outlives the job; the pages chosen for the last job must
    // not silently limit this one.
    printer.setPrintRange(QPrinter::AllPages);
    // With from and to both 0 the printer names no range, and PrintTo then prints all pages.
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, parent);
    // The pages are known only after the layout for the chosen printer.
    dialog.setMinMax(1, 9999);
    if (dialog.exec() == QDialog::Accepted)
        job.PrintTo(printer);
}

}  // namespace

void PrintProject(const PrintJobServices &services, CVarnexExeDoc &document, QWidget *parent)
{
    CPrintJob job(services, document);
    if (job.OnPreparePrinting())
        printWithDialog(services, job, parent);
}

void PreviewProject(const PrintJobServices &services, CVarnexExeDoc &document, QWidget *parent)
{
    CPrintJob job(services, document);
    if (!job.OnPreparePrinting())
        return;
    const CAppContext &context = services.Context;
    CPreviewViewVx preview(
        job, services.Printer,
        [&context](const QString &key) { return context.Translate(key, QStringLiteral("DlgPrintPreview")); },
        parent);
    preview.setWindowTitle(services.Title);
    // The same prepared job is printed, without asking for the form again.
    if (preview.exec() == CPreviewViewVx::PrintResult)
        printWithDialog(services, job, parent);
}
