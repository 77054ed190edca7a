/*
 * Keeps one form in memory and moves it between file and document. Opening loads the file as an
 * INI and asks before accepting a missing ID or version. Only after reading the form does it set
 * the path and the modified flag. Saving updates both only when the write succeeds.
 */
#include "designer/formwerkdoc.h"

#include "core/formfile.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QFileInfo>

namespace {

// The designer's texts; the open questions are shown as they stand.
const char16_t kTextMissingFile[] = u"Cant find file: '%s'!\nNew default file is opened.";
const char16_t kTextFalseId[] = u"Template has false ID!\nOpen?";
const char16_t kTextFalseVersion[] = u"Temlate has not version 1 !\nOpen?";
const char16_t kTextSaveFailed[] = u"Failed to save document.";

bool openAnyway(const char16_t *question)
{
    return platform::prompt().ask(QString::fromUtf16(question), QString(), platform::PromptButtons::YesNo,
                                  platform::PromptIcon::Error)
           == platform::AnswerYes;
}

}  // namespace

CFormwerkDoc::CFormwerkDoc() = default;
CFormwerkDoc::~CFormwerkDoc() = default;

bool CFormwerkDoc::IsModified() const
{
    return m_modified;
}

void CFormwerkDoc::SetModifiedFlag(bool modified)
{
    m_modified = modified;
}

bool CFormwerkDoc::OnNewDocument()
{
    m_pathName.clear();
    SetModifiedFlag(false);
    m_form = FormLayout();
    m_zoom = 1.0;
    m_form.Width = 2100;
    m_form.Height = 2970;
    m_form.WorkAreaSite1 = {200, 1000, 1900, 2770};
    // Work area 2 follows the page size: on 2100 x 2970 its last two values are 1900 and 2770.
    m_form.WorkAreaSite2 = {200, 500, m_form.Width - 200, m_form.Height - 200};
    // Set last, after the reset above, so the new form counts as modified.
    SetModifiedFlag(true);
    return true;
}

bool CFormwerkDoc::OnOpenDocument(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        platform::showMessage(platform::sformat(kTextMissingFile, path));
        OnNewDocument();
        // Set after OnNewDocument, which clears the path.
        SetPathName(path);
        return true;
    }
    // A file that cannot be read reads as an empty one, which the ID question catches.
    platform::IniFile ini;
    ini.load(path);
    // The question comes only when the ID is missing, and No returns before the form is touched.
    if (!FormFile::HasFormId(ini) && !openAnyway(kTextFalseId))
        return false;
    if (!FormFile::HasFormVersion(ini) && !openAnyway(kTextFalseVersion))
        return false;
    m_form = FormFile::Read(ini);
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CFormwerkDoc::OnSaveDocument(const QString &path)
{
    if (!FormFile::Save(path, m_form)) {
        platform::showMessage(QString::fromUtf16(kTextSaveFailed));
        return false;
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

void CFormwerkDoc::Clear()
{
    m_form.Fonts.clear();
    m_form.Rows.clear();
}
