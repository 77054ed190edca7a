#pragma once
// The print preview of a project window: the pages of a prepared print job
// on a QPrintPreviewWidget, under a tool bar whose buttons speak the user's
// language (section "DlgPrintPreview": PRINT, NEXT, PREV, ONEPAGE or
// TWOPAGE, ZOOMIN, ZOOMOUT, CLOSE; a key without translation shows as it
// is) and above a status line with the page ("PAGEDESC").
//
// exec() gives PrintResult when the user pressed the print button: the
// caller then prints the same job; anything else closes the preview.

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class CPrintJob;
class QLabel;
class QPrintPreviewWidget;
class QToolBar;

class CPreviewViewVx : public QDialog
{
    Q_OBJECT
public:
    enum Button : int {
        IdClose = 58112,
        IdNumPageChange = 58113,
        IdNextPage = 58114,
        IdPrevPage = 58115,
        IdPrint = 58116,
        IdZoomIn = 58117,
        IdZoomOut = 58118,
    };
    enum { PrintResult = 3 };
    using TranslateFunction = std::function<QString(const QString &key)>;

    // `job` is prepared and must outlive the preview; `printer` gives the
    // page size. `translate` looks a key up in section "DlgPrintPreview".
    CPreviewViewVx(CPrintJob &job, const QPrinter &printer, TranslateFunction translate, QWidget *parent = nullptr);

    // The tool button of a command id; null for another id.
    QAction *Action(int id) const;
    QPrintPreviewWidget *Preview() const { return m_preview; }
    QString StatusText() const;

    // Button texts in the user's language.
    void OnActivateView();
    // The page-count button: "ONEPAGE" while two pages show, else "TWOPAGE".
    void OnUpdateNumPageChange();

private:
    void addButton(int id, const char16_t *key, std::function<void()> run);
    void updateStatus();

    CPrintJob &m_job;
    std::unique_ptr<QPrinter> m_printer;
    TranslateFunction m_translate;
    QToolBar *m_toolBar = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_status = nullptr;
    bool m_twoPages = false;
};
