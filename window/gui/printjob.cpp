#include "window/gui/printjob.h"

#include "core/gui/varnexexeapp.h"
#include "core/gui/varnexexedoc.h"
#include "core/resources/stringids.h"
#include "print/documentform.h"
#include "print/gui/paintercanvas.h"
#include "print/printdatabuilder.h"
#include "window/gui/appdialogenvironment.h"
#include "window/gui/dlgtemplateselect.h"
#include "platform/prompt.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

CPrintJob::CPrintJob(CVarnexExeApp &app, CVarnexExeDoc &document)
    : m_app(app), m_document(document),
      m_replacer(document.Project(), app.PriceSettings(), app.GeneralSettings())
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
    CFormTemplate &formTemplate = CDocumentForm::Of(m_document);
    const CAppContext &context = m_app.Context();
    if (!formTemplate.Read(context.GetFormFilePath(form.TemplateIniPath)))
        return false;
    m_layout = std::make_unique<CPageLayout>(formTemplate, m_replacer, context.GetFormFolder());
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

void CPrintJob::OnPrint(CPrintCanvas &canvas, int page)
{
    if (m_layout && page >= 1 && page <= m_layout->PageCount())
        m_layout->PrintPage(canvas, page);
}

void CPrintJob::OnEndPrinting()
{
    // The device fonts live with the canvas of the job, which is gone now.
}

bool CPrintJob::PrintTo(QPrinter &printer)
{
    if (!m_layout)
        return false;
    // A PDF file has no unprintable margin: the form's lengths count from
    // the paper's corner there, as the form designer shows them.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setFullPage(true);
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
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        OnPrint(canvas, page);
    }
    canvas.SetPainter(nullptr);
    OnEndPrinting();
    return painter.end();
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
