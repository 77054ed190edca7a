#pragma once
// One print or preview job of a project window, in the steps of the view's
// printing: OnPreparePrinting asks for the form (CDlgTemplateSelect) and
// reads its file into the document's form template, OnBeginPrinting builds
// the print data and lays out the pages for the device, OnPrint draws one
// page, OnEndPrinting lets go of the device fonts. PrintTo runs the last
// three on a printer (a real one, a PDF file or the preview's).
//
// A cancelled form choice, an unreadable form file, a failed print-data
// build or a layout that ran out of memory ends the job after a message;
// nothing prints with an old form or a cut-off list.

#include "print/pagelayout.h"
#include "print/placeholderreplacer.h"
#include "window/gui/dialogenvironment.h"

#include <QString>

#include <memory>

class CAppContext;
class CGeneralSettings;
class CPrintCanvas;
class CPriceSettings;
class CVarnexExeDoc;
class QPrinter;
class QWidget;

// What a print job works with; the application owns it all, and it must
// outlive the job.
struct PrintJobServices
{
    DialogEnvironment Dialogs;         // the form choice
    const CAppContext &Context;        // the form list and files, the preview's texts
    const CPriceSettings &Prices;      // VAT and discount groups
    const CGeneralSettings &Settings;  // addresses and unit names
    QPrinter &Printer;                 // the one the print set-up chose
    QString Title;                     // the preview window's title
};

class CPrintJob
{
public:
    // The document must outlive the job.
    CPrintJob(const PrintJobServices &services, CVarnexExeDoc &document);
    ~CPrintJob();

    // The form choice, then Prepare. False: no job.
    bool OnPreparePrinting();
    // Reads the chosen form's file from the form folder. False after the
    // reader's message (missing file, another tag declined).
    bool Prepare(const FormEntry &form, const QString &date, bool hideArticleNumbers);

    bool OnBeginPrinting(CPrintCanvas &canvas);
    // False when the page could not be drawn (told to the user); the job stops then.
    bool OnPrint(CPrintCanvas &canvas, int page);
    // Lets go of the job's device fonts.
    void OnEndPrinting(CPrintCanvas &canvas);

    // Where the pages go: on paper (a printer, a PDF file) as they are, or
    // on screen, shown scaled (the preview's printer).
    enum class Output { Paper, Screen };
    // Lays out for the printer and prints the pages of its range (all when
    // it names none). False when nothing was printed; a range that begins
    // after the last page is told to the user.
    bool PrintTo(QPrinter &printer, Output output = Output::Paper);

    // Pages of the last layout; 0 before one.
    int PageCount() const;
    // The status line's page texts ("PAGEDESC" of "DlgPrintPreview"): one
    // page, then a page range, separated by a line feed, with %u placeholders.
    QString PageDescription() const;

private:
    PrintJobServices m_services;
    CVarnexExeDoc &m_document;
    CPlaceholderReplacer m_replacer;
    std::unique_ptr<CPageLayout> m_layout;
};

// The project window's print commands. "&Drucken..." (Ctrl+P): the form
// choice, then the print dialog and the pages on the application's printer.
void PrintProject(const PrintJobServices &services, CVarnexExeDoc &document, QWidget *parent);
// "Sei&tenansicht": the form choice, then the pages in the preview window,
// whose print button prints as PrintProject does.
void PreviewProject(const PrintJobServices &services, CVarnexExeDoc &document, QWidget *parent);
