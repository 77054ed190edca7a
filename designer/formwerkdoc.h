#pragma once
// The form designer's document: one open print form in memory with the page
// size, fonts, objects, work areas, columns and row layouts the views and
// dialogs edit in place, the display zoom, the modified flag and the path.
//
// Units as in FormLayout (tenths of a millimetre, font heights in points).
// Each object and cell owns its font (`Font`); FontNr only matters while a
// form is read or written, and saving renumbers the font table from the fonts
// in use. Messages and questions go through platform::prompt().

#include "core/formlayout.h"

#include <QString>

class CFormwerkDoc
{
public:
    CFormwerkDoc();
    virtual ~CFormwerkDoc();

    virtual bool IsModified() const;
    virtual void SetModifiedFlag(bool modified = true);

    // A new A4 form (2100 x 2970) with the two default work areas and nothing
    // else; it counts as modified, so closing it asks to save.
    virtual bool OnNewDocument();
    // Reads the form file; the document's path becomes `path`. A path that
    // does not exist says so and opens a new form under that path. False when
    // the user declines a file with another "ID" or "Version"; the document is
    // then unchanged.
    virtual bool OnOpenDocument(const QString &path);
    // Writes the form file. True clears the modified flag and makes `path` the
    // document's path; a failed write is reported, keeps the flag and the
    // path, and leaves the old file as it was.
    virtual bool OnSaveDocument(const QString &path);

    // Empties the font table and the row layouts; objects, columns, work
    // areas, page size and zoom stay.
    void Clear();

    const QString &GetPathName() const { return m_pathName; }
    void SetPathName(const QString &path) { m_pathName = path; }

    double Zoom() const { return m_zoom; }  // 1.0 = 100 %; not stored in the form file
    void SetZoom(double zoom) { m_zoom = zoom; }

    FormLayout &Form() { return m_form; }
    const FormLayout &Form() const { return m_form; }

private:
    FormLayout m_form;
    double m_zoom = 1.0;
    bool m_modified = false;
    QString m_pathName;
};
