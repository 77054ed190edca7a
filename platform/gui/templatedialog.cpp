/*
 * Builds dialog controls from a dialog template onto a host widget, then lets code find and edit
 * them by the numeric id each one carries in a dynamic property. createTemplateControls walks the
 * template in order, maps each control kind to a widget and places it with the host's dialog
 * units. As it goes it links radio groups, static-text mnemonics and buttons 1 and 2, and it
 * lowers the group boxes only after all siblings exist. findControl, controlText and
 * setControlText find a control through that property among the host's direct children.
 * TemplateDialog sets the dialog font before building, and the shared background colour affects
 * only dialogs constructed after it is set.
 */
#include "platform/gui/templatedialog.h"

#include "platform/gui/colorbutton.h"
#include "platform/gui/colorindicator.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/gui/framecontrol.h"
#include "platform/gui/flatcombobox.h"
#include "platform/gui/picture.h"
#include "platform/resourcemodule.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace platform {

namespace {

// Dynamic property holding a control's template id; findControl and controlId read it back, so a
// widget without it has no id for them.
const char kIdProperty[] = "varnexControlId";

// Shared by all dialogs but read only in the TemplateDialog constructor, so changing it leaves
// dialogs that already exist as they are; no value means the system palette.
std::optional<QColor> g_dialogBackground;

// A group box as the template's coordinates expect it: the etched frame
// starts half a line below the top, its caption stands on the frame line.
// The other controls are its siblings, so it only paints.
class TemplateGroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    // Draws the whole box itself instead of using QGroupBox's style: two rectangles one pixel
    // apart (Mid, then Light) give the etched look, starting half the font height down so the
    // frame line runs through the middle of the caption.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics metrics = fontMetrics();
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        const QPalette &pal = palette();
        p.setPen(pal.color(QPalette::Mid));
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::Light));
        p.drawRect(frame.adjusted(1, 1, 0, 0));
        if (title().isEmpty())
            return;
        // The caption rectangle starts one average character plus two pixels from the left; e.g.
        // with an average width of 6 its left edge is at 8, and the text, centred in a box 2
        // pixels wider on each side, starts about 2 pixels further in.
        const int indent = metrics.averageCharWidth() + 2;
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        QRect caption = metrics.boundingRect(QRect(), flags, title()).adjusted(-2, 0, 2, 0);
        caption.moveTopLeft(QPoint(indent, 0));
        // Clipped to the widget, so a caption longer than the box is cut at its right edge instead
        // of painted outside.
        caption &= rect();
        // Filling with the window colour erases the frame lines behind the caption before the text
        // is drawn.
        p.fillRect(caption, pal.color(QPalette::Window));
        p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(caption, flags, title());
    }
};

// Centre wins when both the centre and right bits are set; with neither, the text is left-aligned.
Qt::Alignment horizontalAlignment(std::uint32_t style)
{
    if (style & StyleCenter)
        return Qt::AlignHCenter;
    if (style & StyleRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// Kinds that a static text's mnemonic may hand the focus to; labels, pictures, frames, group
// boxes, indicators and custom areas are passed over.
bool takesFocus(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::Radio:
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::ListCtrl:
        return true;
    default:
        return false;
    }
}

// Makes one template control as a new child of host; the caller then sets its id, geometry,
// enabled and visible state.
QWidget *createControl(QWidget *host, const ControlTemplate &c, const ResourceModule *module)
{
    switch (c.kind) {
    case ControlKind::Static: {
        auto *label = new QLabel(host);
        label->setTextFormat(Qt::PlainText);
        label->setText(c.text);
        label->setWordWrap(true);
        label->setAlignment(horizontalAlignment(c.style) | Qt::AlignTop);
        if (c.style & (StyleBorder | StyleSunken))
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case ControlKind::Picture: {
        auto *label = new QLabel(host);
        if (module) {
            // For a picture, the template text is the bitmap's resource number, read with toInt.
            // Without a module, or when the image does not decode, the label stays empty.
            const QImage picture = decodeResourcePicture(module->bitmap(c.text.toInt()));
            if (!picture.isNull())
                label->setPixmap(QPixmap::fromImage(picture));
        }
        return label;
    }
    case ControlKind::Frame: {
        auto *frame = new QFrame(host);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return frame;
    }
    case ControlKind::GroupBox:
        return new TemplateGroupBox(c.text, host);
    case ControlKind::Button: {
        auto *button = new CColorButton(host);
        button->setText(c.text);
        button->setDefault(c.style & StyleDefault);
        button->SetOwnerDraw(c.style & StyleOwnerDraw);
        // Multiline buttons also get centred, word-wrapped text.
        if (c.style & StyleMultiline) {
            button->SetMultiLine(true);
            button->SetDrawTextFormat(DT_CENTER | DT_WORDBREAK);
        }
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(c.text, host);
    case ControlKind::Radio:
        return new QRadioButton(c.text, host);
    case ControlKind::Edit: {
        if (c.style & StyleMultiline) {
            auto *edit = new QPlainTextEdit(host);
            edit->setPlainText(c.text);
            edit->setReadOnly(c.style & StyleReadOnly);
            return edit;
        }
        auto *edit = new QLineEdit(c.text, host);
        edit->setReadOnly(c.style & StyleReadOnly);
        edit->setAlignment(horizontalAlignment(c.style) | Qt::AlignVCenter);
        if (c.style & StylePassword)
            edit->setEchoMode(QLineEdit::Password);
        if (c.style & StyleNumber)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    }
    case ControlKind::ComboBox: {
        auto *combo = new CFlatComboBox(host);
        combo->setEditable(c.style & StyleEditable);
        return combo;
    }
    case ControlKind::ListBox:
        return new QListWidget(host);
    case ControlKind::ListCtrl:
        return new CColorListCtrl(host);
    case ControlKind::Indicator:
        return new CColorIndicator(host);
    case ControlKind::Custom:
        return new QWidget(host);
    }
    // Reached only when kind holds a value outside the enumerators handled above.
    return new QWidget(host);
}

}  // namespace

// Template order carries meaning here: a radio joins the group opened by the last control with the
// group style, and a static text's mnemonic goes to the next focusable control after it.
void createTemplateControls(QWidget *host, const DialogTemplate &t, const ResourceModule *module)
{
    // The units are taken from the host's current font, which is why the dialog font must be set
    // before this call.
    const DialogUnits units(host->font());
    QButtonGroup *radioGroup = nullptr;
    std::vector<QWidget *> groupBoxes;
    QLabel *pendingMnemonic = nullptr;
    for (const ControlTemplate &c : t.controls) {
        QWidget *w = createControl(host, c, module);
        w->setProperty(kIdProperty, c.id);
        QRect r = units.toPixels(c.x, c.y, c.cx, c.cy);
        // A combo box keeps only the closed height from its size hint, and a picture that loaded
        // takes its bitmap's size; both keep the template's top-left corner.
        if (c.kind == ControlKind::ComboBox)
            r.setHeight(w->sizeHint().height());  // the template's height is that of the open list
        else if (c.kind == ControlKind::Picture)
            if (auto *label = static_cast<QLabel *>(w); !label->pixmap().isNull())
                r.setSize(label->pixmap().size());
        w->setGeometry(r);
        w->setEnabled(!(c.style & StyleDisabled));
        w->setVisible(!(c.style & StyleHidden));

        // The group style closes the current radio group whatever the control's kind, so the next
        // radio opens a new exclusive QButtonGroup; e.g. radios A and B, then C with the group
        // style, give the groups {A, B} and {C}.
        if (c.style & StyleGroup)
            radioGroup = nullptr;
        if (c.kind == ControlKind::Radio) {
            if (!radioGroup)
                radioGroup = new QButtonGroup(host);
            radioGroup->addButton(static_cast<QRadioButton *>(w));
        }
        // Lowered after the loop, so every group box ends below all other controls and they paint
        // and take clicks above its frame.
        if (c.kind == ControlKind::GroupBox)
            groupBoxes.push_back(w);

        // A static text's "&x" moves the focus to the next control that takes it.
        if (pendingMnemonic && takesFocus(c.kind)) {
            // A pending text passes over controls that do not take the focus until one that does
            // comes along.
            pendingMnemonic->setBuddy(w);
            pendingMnemonic = nullptr;
        }
        // Set after the buddy check above, so a static text is never its own buddy; a later static
        // text with "&" replaces an earlier pending one, which then gets no buddy.
        if (c.kind == ControlKind::Static && !(c.style & StyleNoPrefix) && c.text.contains(u'&'))
            pendingMnemonic = static_cast<QLabel *>(w);
        // Buttons 1 and 2 end a host that is a QDialog through accept and reject; on a
        // TemplateDialog these give the results 1 and 2. On other hosts the buttons get no
        // connection.
        if (c.kind == ControlKind::Button && (c.id == 1 || c.id == 2))
            if (auto *dialog = qobject_cast<QDialog *>(host))
                QObject::connect(static_cast<QAbstractButton *>(w), &QAbstractButton::clicked, dialog,
                                 [dialog, id = c.id] { id == 1 ? dialog->accept() : dialog->reject(); });
    }
    for (QWidget *g : groupBoxes)
        g->lower();
}

// Searches only direct children and returns the first that carries the id, so a control nested
// inside another widget is not found; a null host gives null.
QWidget *findControl(const QWidget *host, int id)
{
    if (!host)
        return nullptr;
    for (QWidget *w : host->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant v = w->property(kIdProperty);
        if (v.isValid() && v.toInt() == id)
            return w;
    }
    return nullptr;
}

QString controlText(const QWidget *host, int id)
{
    QWidget *w = findControl(host, id);
    // The casts are tried in this order; a null widget, or one of any other kind, falls through
    // all of them to an empty string.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return edit->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QString();
}

void selectForRetyping(QLineEdit &edit)
{
    edit.setFocus();
    edit.selectAll();
}

void setControlText(const QWidget *host, int id, const QString &text)
{
    QWidget *w = findControl(host, id);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
        // Moving the cursor back to 0 makes a text longer than the field show its beginning.
        edit->setCursorPosition(0);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
        edit->setPlainText(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
    }
}

int controlId(const QWidget *control)
{
    const QVariant v = control ? control->property(kIdProperty) : QVariant();
    // A null control, or a widget without the property, gives -1.
    return v.isValid() ? v.toInt() : -1;
}

void attachColors(QWidget *host, const CColorScheme *scheme)
{
    // Searches all descendants, not only direct children, so these controls get the scheme even
    // when they sit inside custom areas; other widget kinds are left alone.
    for (CColorButton *b : host->findChildren<CColorButton *>())
        b->SetColors(scheme);
    for (CFlatComboBox *c : host->findChildren<CFlatComboBox *>())
        c->SetColors(scheme);
    for (CColorListCtrl *l : host->findChildren<CColorListCtrl *>())
        l->SetColors(scheme);
}

TemplateDialog::TemplateDialog(const ResourceModule &module, int templateId, QWidget *parent)
    : QDialog(parent), m_templateId(templateId), m_units(font())
{
    // The shared background is applied first, even when the template turns out to be missing;
    // autofill makes the palette's Window colour actually paint.
    if (g_dialogBackground) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, *g_dialogBackground);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
    }
    const DialogTemplate *t = module.dialog(templateId);
    if (!t)
        return;
    m_hasTemplate = true;
    // The font is set before the units are recomputed and the controls created, since both measure
    // with it; the m_units built from the inherited font in the initialiser is replaced.
    setFont(dialogFont(*t));
    m_units = DialogUnits(font());
    setWindowTitle(t->caption);
    createTemplateControls(this, *t, &module);
    // Fixed size from the template's width and height in dialog units, so the user cannot resize
    // the dialog.
    setFixedSize(m_units.toPixelsX(t->cx), m_units.toPixelsY(t->cy));
}

void TemplateDialog::SetDialogBkColor(std::optional<QColor> color)
{
    // Only changes the shared value; dialogs already built keep their palette.
    g_dialogBackground = color;
}

}  // namespace platform
