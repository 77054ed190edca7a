/*
 * Paints the displayed page and handles the mouse for editing it. Painting and hit tests reach the
 * document's objects and work area through pageObjects and workArea, and convert form units to
 * view pixels through Geometry, which uses the cached screen resolution and the document's zoom. A
 * press records the start point and the object or work area under it, then acts at once (contents,
 * delete, new) or starts a drag. Moves repaint with a preview rectangle, and the release writes
 * the moved or resized rectangle into the document. Every change ends in changed(), which marks
 * the form modified and updates all its views. DesignerState's Page and Mode are read anew on each
 * event, so changes made elsewhere take effect on the next paint or click.
 */
#include "designer/gui/formwerkview.h"

#include "designer/designerstate.h"
#include "designer/designertext.h"
#include "designer/gui/dlgcontents.h"
#include "designer/gui/dlgobjecttype.h"
#include "designer/gui/dlgpicture.h"
#include "designer/gui/formwerkdoc.h"
#include "designer/gui/viewfont.h"
#include "platform/gui/picture.h"
#include "print/rowrenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {

// FormRect's right and bottom are exclusive, while QRect's corner constructor takes inclusive
// corners. For example, {10, 20, 30, 40} becomes the QRect from (10,20) to (29,39), which is 20 by
// 20.
QRect toQRect(const FormRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The rectangle one pixel in from each side, where texts are drawn.
QRect inner(const FormRect &r)
{
    // For example, {10, 20, 30, 40} gives the QRect from (11,21) to (28,38).
    return toQRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
}

}  // namespace

// The same colour the icon uses for its work-area block.
const QColor CFormwerkView::WorkAreaColor(0x50, 0x50, 0xC8);

CFormwerkView::CFormwerkView(DesignerState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("FormwerkView"));
    // paintEvent fills the whole widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive without a pressed button too, for the hover cursor.
    setMouseTracking(true);
}

CFormwerkDoc *CFormwerkView::GetDocument() const
{
    // This assumes the attached document is a CFormwerkDoc. A null document stays null.
    return static_cast<CFormwerkDoc *>(platform::View::GetDocument());
}

void CFormwerkView::OnInitialUpdate()
{
    // Cached for Geometry. Until this runs, both values stay at 96.
    m_dpiX = logicalDpiX();
    m_dpiY = logicalDpiY();
    CFormwerkDoc *doc = GetDocument();
    if (!doc)
        return;
    // Every view of the form shows the zoom anew, not only this one.
    doc->SetZoom(1.0);
    doc->UpdateAllViews();
}

void CFormwerkView::OnUpdate()
{
    if (const CFormwerkDoc *doc = GetDocument())
        setFixedSize(Geometry().ScrollSize(doc->Form().Width, doc->Form().Height));
    update();
}

PageGeometry CFormwerkView::Geometry() const
{
    const CFormwerkDoc *doc = GetDocument();
    // Without a document the zoom counts as 1.0.
    return PageGeometry(m_dpiX, m_dpiY, doc ? doc->Zoom() : 1.0);
}

std::vector<SiteObject> *CFormwerkView::pageObjects() const
{
    CFormwerkDoc *doc = GetDocument();
    if (!doc)
        return nullptr;
    // Any page other than First shows Site2Objects.
    return m_state.Page == DisplayedPage::First ? &doc->Form().Site1Objects : &doc->Form().Site2Objects;
}

FormRect *CFormwerkView::workArea(int which) const
{
    CFormwerkDoc *doc = GetDocument();
    // 0 is WorkAreaHitTest's miss value and gives null. 1 selects the first page's area, and any
    // other value selects the following pages' area.
    if (!doc || which == 0)
        return nullptr;
    return which == 1 ? &doc->Form().WorkAreaSite1 : &doc->Form().WorkAreaSite2;
}

std::optional<std::size_t> CFormwerkView::HitTest(const QPoint &point) const
{
    const std::vector<SiteObject> *objects = pageObjects();
    // No document means no hit.
    return objects ? HitObject(*objects, Geometry(), point) : std::nullopt;
}

int CFormwerkView::WorkAreaHitTest(const QPoint &point) const
{
    // Only the work area of the displayed page can be hit.
    const int shown = m_state.Page == DisplayedPage::First ? 1 : 2;
    const FormRect *area = workArea(shown);
    return area && Contains(Geometry().ToPixels(*area), point) ? shown : 0;
}

FormRect CFormwerkView::dragged(const FormRect &pixels) const
{
    // This is the offset from the press to the last mouse position. For pixels {10,10,50,30} and
    // an offset of (5,-2), Position gives {15,8,55,28} and Size gives {10,10,55,28}, so the
    // top-left corner stays put. Other modes return the rectangle unchanged.
    const QPoint d = m_mouse - m_dragStart;
    if (m_state.Mode == EditMode::Position)
        return {pixels.left + d.x(), pixels.top + d.y(), pixels.right + d.x(), pixels.bottom + d.y()};
    if (m_state.Mode == EditMode::Size)
        return {pixels.left, pixels.top, pixels.right + d.x(), pixels.bottom + d.y()};
    return pixels;
}

void CFormwerkView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Needed because the widget is marked opaque.
    painter.fillRect(rect(), Qt::white);
    const CFormwerkDoc *doc = GetDocument();
    if (!doc)
        return;
    const PageGeometry scale = Geometry();
    const QSize page = scale.ScrollSize(doc->Form().Width, doc->Form().Height);
    const QFont plainFont = font();

    painter.setPen(Qt::black);
    // The bottom and right edges of the page lie one pixel inside its pixel size.
    painter.drawLine(0, page.height() - 1, page.width() - 1, page.height() - 1);
    painter.drawLine(page.width() - 1, page.height() - 1, page.width() - 1, 0);

    // The document exists here, so pageObjects is not null.
    const std::vector<SiteObject> &objects = *pageObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        FormRect pixels = scale.ToPixels(objects[i].Rect);
        // Only the preview moves. The document keeps the old rectangle until the release.
        if (m_dragging && m_dragged == i)
            pixels = dragged(pixels);
        // The font is reset before each object because drawObject sets a text object's own font.
        painter.setFont(plainFont);
        drawObject(painter, objects[i], pixels);
    }

    const int shown = m_state.Page == DisplayedPage::First ? 1 : 2;
    // Not null, since the document exists.
    FormRect area = scale.ToPixels(*workArea(shown));
    if (m_dragging && m_workAreaDrag == shown)
        area = dragged(area);
    // The work area is filled after the objects, so it covers any object beneath it.
    painter.fillRect(toQRect(area), WorkAreaColor);
    // Drawn as the page's plain text is: black on an opaque white ground.
    painter.setFont(plainFont);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    // The baseline sits one ascent below the area's top, so the label's top edge meets the top of
    // the area.
    painter.drawText(QPoint(area.left, area.top + painter.fontMetrics().ascent()), DesignerText(u"Workarea"));
    painter.setBackgroundMode(Qt::TransparentMode);
}

void CFormwerkView::drawObject(QPainter &painter, const SiteObject &object, const FormRect &pixels)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // Shrinking by one pixel keeps the one-pixel outline inside the object's rectangle.
    painter.drawRect(toQRect(pixels).adjusted(0, 0, -1, -1));
    if (object.IsPicture) {
        // The path is resolved relative to the form's folder. The cache is keyed by the resolved
        // path.
        const QImage picture = m_pictures.Picture(CRowRenderer::ResolvePicturePath(object.Value, formFolder()));
        if (!picture.isNull())
            platform::drawPictureStretched(painter, toQRect(pixels), picture);
        else
            painter.drawText(inner(pixels), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                             DesignerText(u"No picture loaded"));
        return;
    }
    // The document exists because paintEvent checked it. ViewFont scales the object's font by the
    // zoom.
    const double zoom = GetDocument()->Zoom();
    painter.setFont(ViewFont(object.Font, zoom));
    painter.drawText(inner(pixels), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, object.Value);
}

QString CFormwerkView::formFolder() const
{
    const CFormwerkDoc *doc = GetDocument();
    const QString path = doc ? doc->GetPathName() : QString();
    // The result ends in '/': for /forms/a.tp1 it is /forms/.
    return (path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absolutePath()) + u'/';
}

void CFormwerkView::mouseMoveEvent(QMouseEvent *event)
{
    // Stored on every move, because dragged() reads it for the preview.
    m_mouse = event->position().toPoint();
    if (m_dragging) {
        update();
        return;
    }
    if (HitTest(m_mouse)) {
        switch (m_state.Mode) {
        case EditMode::Position: setCursor(Qt::SizeAllCursor); break;
        case EditMode::Size: setCursor(Qt::SizeFDiagCursor); break;
        case EditMode::Contents: setCursor(Qt::IBeamCursor); break;
        // Covers New and Delete.
        default: setCursor(Qt::ArrowCursor); break;
        }
        update();
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void CFormwerkView::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, and clicks with no document, do nothing.
    if (event->button() != Qt::LeftButton || !GetDocument())
        return;
    const QPoint point = event->position().toPoint();
    m_mouse = point;
    m_dragStart = point;
    m_dragged = HitTest(point);
    // An object takes priority: the work area is only tested when no object is under the point.
    m_workAreaDrag = m_dragged ? 0 : WorkAreaHitTest(point);
    switch (m_state.Mode) {
    case EditMode::Contents:
        // The dialog runs modally inside the press. The reset keeps the release from treating the
        // press as a drag.
        if (m_dragged)
            editContents(*m_dragged);
        m_dragged.reset();
        break;
    case EditMode::Delete:
        // This removes every object under the point, not only the one that was hit.
        if (m_dragged)
            deleteObjectsAt(point);
        m_dragged.reset();
        break;
    case EditMode::New:
        m_dragged.reset();
        // A new object can be placed anywhere, even over another object.
        newObjectAt(point);
        break;
    case EditMode::Position:
    // A drag starts only when an object or the work area was hit.
    case EditMode::Size: m_dragging = m_dragged || m_workAreaDrag; break;
    }
}

void CFormwerkView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The drag state is cleared whether or not a drag ran.
    if (m_dragging)
        endDrag(event->position().toPoint());
    m_dragging = false;
    m_dragged.reset();
    m_workAreaDrag = 0;
    update();
}

void CFormwerkView::endDrag(const QPoint &point)
{
    // The offset runs from the press to the release point.
    const QPoint delta = point - m_dragStart;
    std::vector<SiteObject> *objects = pageObjects();
    // The index is checked against the current size of the list. Without an object the target is
    // the work area, and a m_workAreaDrag of 0 yields null.
    FormRect *target = m_dragged && objects && *m_dragged < objects->size() ? &(*objects)[*m_dragged].Rect
                                                                            : workArea(m_workAreaDrag);
    // A click without movement neither changes the form nor marks it modified.
    if (!target || delta.isNull())
        return;
    const PageGeometry scale = Geometry();
    const FormRect before = *target;
    *target = m_state.Mode == EditMode::Size ? scale.Resized(before, delta) : scale.Moved(before, delta);
    if (*target == before)
        return;
    // Resizing either work area gives the other one the same width with its left edge kept. For
    // example, a new width of 1800 sets the other area's right to its left plus 1800.
    if (!m_dragged && m_state.Mode == EditMode::Size) {
        // Both pages print into work areas of one width.
        FormRect *other = workArea(m_workAreaDrag == 1 ? 2 : 1);
        other->right = other->left + (target->right - target->left);
    }
    changed();
}

void CFormwerkView::editContents(std::size_t index)
{
    // QDialog::exec returns 1 for Accepted. A cancelled dialog leaves the object and the modified
    // flag untouched.
    std::vector<SiteObject> &objects = *pageObjects();
    if (objects[index].IsPicture) {
        CDlgPicture dialog(objects[index], this);
        if (dialog.exec() != 1)
            return;
        objects[index] = dialog.Object;
    } else {
        CDlgContents dialog(objects[index], this);
        if (dialog.exec() != 1)
            return;
        objects[index] = dialog.Object;
    }
    changed();
}

void CFormwerkView::deleteObjectsAt(const QPoint &point)
{
    const PageGeometry scale = Geometry();
    std::vector<SiteObject> &objects = *pageObjects();
    // The test uses pixel rectangles, the same ones HitTest sees.
    std::erase_if(objects, [&](const SiteObject &o) { return Contains(scale.ToPixels(o.Rect), point); });
    changed();
}

void CFormwerkView::newObjectAt(const QPoint &point)
{
    CDlgObjectType dialog(this);
    const int kind = dialog.exec();
    // A cancelled dialog, or any other result, adds nothing.
    if (kind != CDlgObjectType::ResultText && kind != CDlgObjectType::ResultPicture)
        return;
    // The click, in form units, becomes the top-left corner of a 400 by 100 object.
    const QPoint at = Geometry().FromPixels(point);
    SiteObject object;
    object.Rect = {at.x(), at.y(), at.x() + 400, at.y() + 100};
    object.Value = DesignerText(u"New field");
    object.IsPicture = kind == CDlgObjectType::ResultPicture;
    object.Font = m_state.DefaultFont;
    // Appended last, so it is painted over the earlier objects.
    pageObjects()->push_back(object);
    changed();
}

void CFormwerkView::changed()
{
    CFormwerkDoc *doc = GetDocument();
    // UpdateAllViews makes every window of the form resize and repaint.
    doc->SetModifiedFlag();
    doc->UpdateAllViews();
}
