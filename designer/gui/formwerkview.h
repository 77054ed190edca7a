#pragma once
// The editing view of a form: the displayed page (first or following pages,
// DesignerState::Page) at the document's zoom, its objects and its work
// area, edited with the mouse according to DesignerState::Mode: move (1) or
// resize (2) objects and the work area by dragging, edit an object's
// contents (3), add an object (4), delete the objects under the click (5).
//
// The widget is as large as the page in pixels (PageGeometry) and sits in
// its frame's scroll area, so widget coordinates are view pixels. A drag runs
// from the press to the next release; a release without movement changes
// nothing. Columns and row layouts are not shown.

#include "designer/gui/picturecache.h"
#include "designer/pagegeometry.h"
#include "platform/gui/document.h"

#include <QWidget>

#include <optional>

class CFormwerkDoc;
struct DesignerState;

class CFormwerkView : public QWidget, public platform::View
{
    Q_OBJECT
public:
    // The colour of the work area.
    static const QColor WorkAreaColor;

    // `state` must outlive the view.
    explicit CFormwerkView(DesignerState &state, QWidget *parent = nullptr);

    CFormwerkDoc *GetDocument() const;
    // The screen's resolution; the form's zoom back to 1.0 in all its views.
    void OnInitialUpdate() override;
    // The page size anew and a repaint.
    void OnUpdate() override;

    PageGeometry Geometry() const;
    // The object of the displayed page under the point (view pixels); no value when none.
    std::optional<std::size_t> HitTest(const QPoint &point) const;
    // 0 outside the displayed page's work area, else 1 (first page) or 2 (following pages).
    int WorkAreaHitTest(const QPoint &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<SiteObject> *pageObjects() const;
    FormRect *workArea(int which) const;
    void drawObject(QPainter &painter, const SiteObject &object, const FormRect &pixels);
    // Pictures are found as printing finds them: relative and old Windows
    // paths in the form's folder (the current folder for a form without a path).
    QString formFolder() const;
    FormRect dragged(const FormRect &pixels) const;
    void editContents(std::size_t index);
    void deleteObjectsAt(const QPoint &point);
    void newObjectAt(const QPoint &point);
    void endDrag(const QPoint &point);
    void changed();

    DesignerState &m_state;
    int m_dpiX = 96;
    int m_dpiY = 96;
    std::optional<std::size_t> m_dragged;
    int m_workAreaDrag = 0;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_mouse;
    CPictureCache m_pictures;
};
