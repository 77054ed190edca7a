#pragma once
// The designer's document: one open print form with its page size, fonts,
// objects, work areas, columns and row layouts, which the views and dialogs
// edit in place, and the display zoom of its views. A document of the
// window framework: path, title, modified flag, views and save question.
//
// Its commands: page settings (32773) and work area (1002), save (57603),
// save as (57604) and close (57602). Units as in FormLayout (tenths of a
// millimetre, font heights in points). Messages go through platform::prompt().

#include "core/formlayout.h"
#include "platform/gui/document.h"

struct DesignerState;

class CFormwerkDoc : public platform::Document
{
    Q_OBJECT
public:
    // `state` (the default font the page settings change) must outlive the document.
    explicit CFormwerkDoc(DesignerState &state);
    ~CFormwerkDoc() override;

    // A new A4 form (2100 x 2970) with the two default work areas and nothing
    // else; it counts as modified, so closing it asks to save.
    bool OnNewDocument() override;
    // Reads the form file. A path that does not exist says so and opens a
    // new form under that path (entered in the recent-file list). False when
    // the user declines a file with another "ID" or "Version"; the document
    // is then unchanged.
    bool OnOpenDocument(const QString &path) override;
    // Writes the form file. True clears the modified flag; a failed write is
    // reported, keeps the flag and leaves the old file as it was.
    bool OnSaveDocument(const QString &path) override;

    // Empties the font table and the row layouts; objects, columns, work
    // areas, page size and zoom stay.
    void Clear();

    double Zoom() const { return m_zoom; }  // 1.0 = 100 %; not stored in the form file
    void SetZoom(double zoom);

    FormLayout &Form() { return m_form; }
    const FormLayout &Form() const { return m_form; }

    // The page settings dialog; OK takes its size and zoom and redraws every view.
    void OnPageSettings();
    // The work-area dialog on the columns and rows; the form counts as changed afterwards.
    void OnWorkArea();

private:
    DesignerState &m_state;
    FormLayout m_form;
    double m_zoom = 1.0;
};
