/*
 * Holds one form and its zoom and connects it to the window framework. New, open and save replace
 * or write the whole FormLayout. The page-settings and work-area commands hand parts of the form
 * to dialogs that change it in place; the document is then marked modified. Open checks the file's
 * ID and version marks and, when the user declines, returns before touching the current form.
 */
#include "designer/gui/formwerkdoc.h"

#include "core/formfile.h"
#include "designer/designerstate.h"
#include "designer/designertext.h"
#include "designer/gui/dlgpagesettings.h"
#include "designer/gui/dlgworkarea.h"
#include "designer/gui/formwerkresources.h"
#include "designer/gui/resourceids.h"
#include "designer/pagegeometry.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The two open questions are shown as they stand, outside the text lookup.
const char16_t kTextFalseId[] = u"Template has false ID!\nOpen?";
const char16_t kTextFalseVersion[] = u"Temlate has not version 1 !\nOpen?";

bool openAnyway(const char16_t *question)
{
    // Only Yes opens the file; any other answer declines.
    return platform::prompt().ask(QString::fromUtf16(question), QString(), platform::PromptButtons::YesNo,
                                  platform::PromptIcon::Error)
           == platform::AnswerYes;
}

}  // namespace

CFormwerkDoc::CFormwerkDoc(DesignerState &state) : m_state(state)
{
    Commands().add(formwerkid::ID_PAGE_SETTINGS, [this] { OnPageSettings(); });
    Commands().add(formwerkid::IDC_WORKAREA, [this] { OnWorkArea(); });
    Commands().add(formwerkid::ID_FILE_SAVE, [this] { DoFileSave(); });
    Commands().add(formwerkid::ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
    // When SaveModified returns false, as when the user cancels the save question, the document
    // stays open.
    Commands().add(formwerkid::ID_FILE_CLOSE, [this] {
        if (SaveModified())
            OnCloseDocument();
    });
}

CFormwerkDoc::~CFormwerkDoc() = default;

void CFormwerkDoc::SetZoom(double zoom)
{
    // Out-of-range zoom values are clamped by PageGeometry rather than refused.
    m_zoom = PageGeometry::Clamped(zoom);
}

bool CFormwerkDoc::OnNewDocument()
{
    platform::Document::OnNewDocument();
    m_form = FormLayout();
    m_zoom = 1.0;
    m_form.Width = 2100;
    m_form.Height = 2970;
    // Work area 1 starts 100 mm down the page with 20 mm side margins: 200 to 1900 across and 1000
    // to 2770 down.
    m_form.WorkAreaSite1 = {200, 1000, 1900, 2770};
    // Work area 2 keeps 20 mm margins from the page size; for A4 that gives 200, 500, 1900, 2770.
    m_form.WorkAreaSite2 = {200, 500, m_form.Width - 200, m_form.Height - 200};
    SetModifiedFlag(true);
    return true;
}

bool CFormwerkDoc::OnOpenDocument(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        platform::showMessage(
            platform::sformat(DesignerText(u"Cant find file: '%s'!\nNew default file is opened."), path));
        OnNewDocument();
        // The path is set after the new form is made, so a later save writes the file the user
        // named.
        SetPathName(path);
        return true;
    }
    // A file that cannot be read reads as an empty one, which the ID question catches.
    platform::IniFile ini;
    ini.load(path);
    // The ID is checked first, then the version. Each declined question returns false before
    // m_form is read, so the open form stays as it was.
    if (!FormFile::HasFormId(ini) && !openAnyway(kTextFalseId))
        return false;
    if (!FormFile::HasFormVersion(ini) && !openAnyway(kTextFalseVersion))
        return false;
    m_form = FormFile::Read(ini);
    // A freshly read form starts unmodified, unlike a new one.
    SetModifiedFlag(false);
    return true;
}

bool CFormwerkDoc::OnSaveDocument(const QString &path)
{
    if (!FormFile::Save(path, m_form)) {
        platform::showMessage(FormwerkResources().string(formwerkid::AFX_IDP_FAILED_TO_SAVE_DOC));
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CFormwerkDoc::Clear()
{
    m_form.Fonts.clear();
    m_form.Rows.clear();
}

void CFormwerkDoc::OnPageSettings()
{
    CDlgPageSettings dialog(m_state.DefaultFont, QApplication::activeWindow());
    dialog.Width = m_form.Width;
    dialog.Height = m_form.Height;
    dialog.Zoom = m_zoom;
    // exec() returns 1 for OK; any other result discards the dialog's values.
    if (dialog.exec() != 1)
        return;
    m_form.Width = dialog.Width;
    m_form.Height = dialog.Height;
    // The zoom passes through SetZoom so the dialog's value is clamped too.
    SetZoom(dialog.Zoom);
    SetModifiedFlag();
    UpdateAllViews();
}

void CFormwerkDoc::OnWorkArea()
{
    const int width = m_form.WorkAreaSite1.right - m_form.WorkAreaSite1.left;
    // Columns and rows are passed by reference and edited in place; the width is taken from work
    // area 1.
    CDlgWorkarea dialog(m_form.Columns, m_form.Rows, width, m_state.DefaultFont, QApplication::activeWindow());
    dialog.exec();
    // The flag is set however the dialog closes, since the dialog may already have changed columns
    // or rows.
    SetModifiedFlag();
}
