/*
 * Shows the page size, zoom and default font each time the dialog is opened and takes them back on
 * OK. A chosen font is held in m_font and reaches the caller's default font only on OK.
 */
#include "designer/gui/dlgpagesettings.h"

#include "designer/designertext.h"
#include "designer/gui/fontchooser.h"
#include "designer/gui/resourceids.h"
#include "designer/pagegeometry.h"
#include "platform/stringformat.h"

#include <QShowEvent>

CDlgPageSettings::CDlgPageSettings(LogFont &defaultFont, QWidget *parent)
    : CFormwerkDialog(formwerkid::IDD_PAGE_SETTINGS, parent), m_defaultFont(defaultFont), m_font(defaultFont)
{
    OnButton(formwerkid::IDC_DEFAULT_FONT, [this] {
        if (const std::optional<LogFont> chosen = ChooseFont(this, m_font)) {
            m_font = *chosen;
            showFontLabel();
        }
    });
}

void CDlgPageSettings::showEvent(QShowEvent *event)
{
    // Only shows that the program asks for refill the fields; a spontaneous show from the window
    // system keeps what was typed.
    if (!event->spontaneous()) {
        // The tenths are dropped: 2105 shows as 210.
        m_shownWidth = Width / 10;
        m_shownHeight = Height / 10;
        SetItemText(formwerkid::IDC_PAGE_WIDTH, platform::formatInt(m_shownWidth));
        SetItemText(formwerkid::IDC_PAGE_HEIGHT, platform::formatInt(m_shownHeight));
        SetItemText(formwerkid::IDC_ZOOM, platform::sformat(u"%g", Zoom));
        // A font chosen in a cancelled opening does not carry into the next one.
        m_font = m_defaultFont;
        showFontLabel();
    }
    CFormwerkDialog::showEvent(event);
}

void CDlgPageSettings::showFontLabel()
{
    SetItemText(formwerkid::IDC_FONT_LABEL, FontLabel(m_font));
}

void CDlgPageSettings::accept()
{
    const std::optional<int> width = UnsignedField(formwerkid::IDC_PAGE_WIDTH, 0, PageGeometry::kMaxTypedMillimetres);
    // A field that does not pass returns here and keeps the dialog open.
    if (!width)
        return;
    const std::optional<int> height = UnsignedField(formwerkid::IDC_PAGE_HEIGHT, 0, PageGeometry::kMaxTypedMillimetres);
    if (!height)
        return;
    const std::optional<double> zoom = NumberField(formwerkid::IDC_ZOOM);
    if (!zoom)
        return;
    // A size field left as shown keeps the tenths of a millimetre the form had.
    if (*width != m_shownWidth)
        Width = *width * 10;
    if (*height != m_shownHeight)
        Height = *height * 10;
    Zoom = PageGeometry::Clamped(*zoom);
    m_defaultFont = m_font;
    CFormwerkDialog::accept();
}
