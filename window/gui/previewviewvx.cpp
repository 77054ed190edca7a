/*
 * Builds the preview dialog around a QPrintPreviewWidget that draws through the job's PrintTo on
 * its own printer, copied from the caller's page settings. Each toolbar action carries its command
 * id and untranslated key as properties. Action finds a button by id. OnActivateView translates
 * every button text except the page-count button's, which OnUpdateNumPageChange sets from
 * m_twoPages. updateStatus re-enables the paging buttons and rewrites the status line whenever the
 * preview changes or its pages scroll.
 */
#include "window/gui/previewviewvx.h"

#include "platform/gui/printersetup.h"
#include "platform/stringformat.h"
#include "window/gui/printjob.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Dynamic property names set on each QAction: command id and text key.
const char *const kIdProperty = "varnexCommandId";
const char *const kKeyProperty = "varnexTextKey";
}

CPreviewViewVx::CPreviewViewVx(CPrintJob &job, const QPrinter &printer, TranslateFunction translate, QWidget *parent)
    : QDialog(parent), m_job(job), m_printer(platform::NewPrinter()), m_translate(std::move(translate))
{
    // The pages as the print job lays them out: the same construction, page
    // and resolution.
    m_printer->setPageLayout(printer.pageLayout());
    m_printer->setFullPage(printer.fullPage());
    m_printer->setResolution(printer.resolution());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);
    // The preview draws on m_printer, which the dialog owns, so PrintTo's changes to it, such as
    // full page, leave the caller's printer alone.
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    layout->addWidget(m_preview, 1);
    m_status = new QLabel(this);
    m_status->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_status);

    // done(PrintResult) makes exec() return 3, which PreviewProject takes as the cue for the print
    // dialog.
    addButton(IdPrint, u"PRINT", [this] { done(PrintResult); });
    // updateStatus disables these buttons on the last and first page respectively.
    addButton(IdNextPage, u"NEXT", [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    addButton(IdPrevPage, u"PREV", [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    addButton(IdNumPageChange, u"TWOPAGE", [this] {
        m_twoPages = !m_twoPages;
        // Two-page mode shows facing pages; fitInView then sizes them to the window.
        m_preview->setViewMode(m_twoPages ? QPrintPreviewWidget::FacingPagesView
                                          : QPrintPreviewWidget::SinglePageView);
        m_preview->fitInView();
        OnUpdateNumPageChange();
    });
    addButton(IdZoomIn, u"ZOOMIN", [this] { m_preview->zoomIn(); });
    addButton(IdZoomOut, u"ZOOMOUT", [this] { m_preview->zoomOut(); });
    addButton(IdClose, u"CLOSE", [this] { reject(); });

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *target) {
        // Each repaint of the preview lays out and draws the pages again through the job, shown
        // scaled.
        m_job.PrintTo(*target, CPrintJob::Output::Screen);
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] { updateStatus(); });
    // Paging, with the buttons or the wheel, scrolls the pages: the status
    // line and the buttons follow the page shown.
    if (auto *pages = m_preview->findChild<QAbstractScrollArea *>())
        connect(pages->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateStatus(); });
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    // Order matters: every text is translated first, then OnUpdateNumPageChange sets the
    // page-count button's text and the first status.
    OnActivateView();
    OnUpdateNumPageChange();
    resize(900, 1000);
}

void CPreviewViewVx::addButton(int id, const char16_t *key, std::function<void()> run)
{
    // The key is the first text, so the button shows the key until OnActivateView translates it.
    QAction *action = m_toolBar->addAction(QString::fromUtf16(key));
    action->setProperty(kIdProperty, id);
    action->setProperty(kKeyProperty, QString::fromUtf16(key));
    connect(action, &QAction::triggered, this, std::move(run));
}

QAction *CPreviewViewVx::Action(int id) const
{
    for (QAction *action : m_toolBar->actions())
        if (action->property(kIdProperty).toInt() == id)
            return action;
    return nullptr;
}

void CPreviewViewVx::OnActivateView()
{
    for (QAction *action : m_toolBar->actions())
        if (action->property(kIdProperty).toInt() != IdNumPageChange)
            action->setText(m_translate(action->property(kKeyProperty).toString()));
}

void CPreviewViewVx::OnUpdateNumPageChange()
{
    if (QAction *action = Action(IdNumPageChange))
        action->setText(m_translate(m_twoPages ? QStringLiteral("ONEPAGE") : QStringLiteral("TWOPAGE")));
    updateStatus();
}

void CPreviewViewVx::updateStatus()
{
    // currentPage can be 0 before any page exists, so it counts as page 1.
    const int page = std::max(1, m_preview->currentPage());
    const int count = m_preview->pageCount();
    if (QAction *next = Action(IdNextPage))
        next->setEnabled(page < count);
    if (QAction *previous = Action(IdPrevPage))
        previous->setEnabled(page > 1);
    if (QAction *pages = Action(IdNumPageChange))
        pages->setEnabled(count > 1 || m_twoPages);
    m_status->setText(StatusText());
}

QString CPreviewViewVx::StatusText() const
{
    // One page, a line feed, then the range of two pages.
    const QStringList parts = m_job.PageDescription().split(u'\n');
    const unsigned page = unsigned(std::max(1, m_preview->currentPage()));
    // The range text is used only when a following page exists. For example, page 3 of 3 in
    // two-page mode falls through and shows the single-page text with 3.
    if (m_twoPages && parts.size() > 1 && int(page) < m_preview->pageCount())
        return platform::sformat(parts[1], page, page + 1);
    return platform::sformat(parts.value(0), page);
}
