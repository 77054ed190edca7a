/*
 * Edits a copy of a text object. The fields show its text and orientation, and the font is held in
 * m_font. Only OK writes all three back into Object.
 */
#include "designer/gui/dlgcontents.h"

#include "designer/designertext.h"
#include "designer/gui/dlgkeys.h"
#include "designer/gui/fontchooser.h"
#include "designer/gui/resourceids.h"

#include <QComboBox>

CDlgContents::CDlgContents(const SiteObject &object, QWidget *parent)
    : CFormwerkDialog(formwerkid::IDD_CONTENTS, parent), Object(object), m_font(object.Font)
{
    if (auto *orientation = control<QComboBox>(formwerkid::IDC_ORIENTATION)) {
        orientation->addItems({OrientationText(0), OrientationText(1)});
        // A TextAdjust outside 0 and 1 selects nothing.
        orientation->setCurrentIndex(Object.TextAdjust >= 0 && Object.TextAdjust < 2 ? Object.TextAdjust : -1);
    }
    SetItemText(formwerkid::IDC_CONTENTS, Object.Value);
    showFontLabel();
    OnButton(formwerkid::IDC_FONT, [this] {
        if (const std::optional<LogFont> chosen = ChooseFont(this, m_font)) {
            m_font = *chosen;
            showFontLabel();
        }
    });
    OnButton(formwerkid::IDC_KEYS, [this] {
        CDlgKeys keys(this);
        if (keys.exec() == 1)
            SetItemText(formwerkid::IDC_CONTENTS, ItemText(formwerkid::IDC_CONTENTS) + keys.Result);
    });
}

void CDlgContents::showFontLabel()
{
    SetItemText(formwerkid::IDC_FONT_LABEL, FontLabel(m_font));
}

void CDlgContents::accept()
{
    // Line breaks become the placeholder, so the value fits on one line of the form file.
    Object.Value = OneLineValue(ItemText(formwerkid::IDC_CONTENTS));
    auto *orientation = control<QComboBox>(formwerkid::IDC_ORIENTATION);
    Object.TextAdjust = orientation ? orientation->currentIndex() : -1;
    Object.Font = m_font;
    CFormwerkDialog::accept();
}
