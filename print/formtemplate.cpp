/*
 * Loads a print form from an INI form file into a FormLayout and answers row and column lookups
 * from it. Read clears the template first, so a failed or declined read leaves it empty. A
 * successful read also records whether any row cell uses the source position number placeholder.
 * FindRow and GetColumnSpan only read the loaded layout.
 */
#include "print/formtemplate.h"

#include "core/formfile.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QFileInfo>

namespace {

// Returns at the first cell of any row whose Value contains the placeholder.
bool usesSourcePosNr(const std::vector<RowLayout> &rows)
{
    for (const RowLayout &row : rows)
        for (const RowCell &cell : row.Cells)
            if (cell.Value.contains(u"#POS_UNITS_SOURCEPOSNR#"))
                return true;
    return false;
}

}  // namespace

CFormTemplate::CFormTemplate() = default;
CFormTemplate::~CFormTemplate() = default;

bool CFormTemplate::Read(const QString &path)
{
    Clear();
    platform::IniFile ini;
    if (!QFileInfo(path).isFile() || !ini.load(path)) {
        platform::showMessage(platform::sformat(GetString(varnexexe::IDS_ERR_CANNOT_OPEN_FILE), path));
        return false;
    }
    // A file lacking the form ID or the version is offered to the user, and it is read only after
    // a Yes.
    if (!FormFile::HasFormId(ini) || !FormFile::HasFormVersion(ini)) {
        const int answer =
            platform::prompt().ask(platform::sformat(GetString(varnexexe::IDS_ERR_DAMAGED_FILE_LOAD_ANYWAY), path),
                                   QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Error);
        if (answer != platform::AnswerYes)
            return false;
    }
    m_form = FormFile::Read(ini);
    m_hasSourcePosNr = usesSourcePosNr(m_form.Rows);
    return true;
}

bool CFormTemplate::FindRow(int plugInTyp, int plugInPositionID, int *index, bool exact) const
{
    // Linear search that returns the index of the first row matching both numbers, or -1.
    const auto find = [this](int typ, int id) -> int {
        for (std::size_t i = 0; i < m_form.Rows.size(); ++i)
            if (m_form.Rows[i].PlugInTyp == typ && m_form.Rows[i].PlugInPositionID == id)
                return int(i);
        return -1;
    };
    int found = find(plugInTyp, plugInPositionID);
    // Only when not exact, a missing row falls back to the first general row: asking for (3, 5)
    // with no such row gives the first (0, 0) row.
    if (found < 0 && !exact)
        found = find(0, 0);
    if (found < 0)
        return false;
    *index = found;
    return true;
}

bool CFormTemplate::GetColumnSpan(int firstColumn, int lastColumn, FormRect *out) const
{
    *out = FormRect();
    const auto inside = [this](int column) { return column >= 0 && std::size_t(column) < m_form.Columns.size(); };
    if (!inside(firstColumn) || !inside(lastColumn))
        return false;
    // Only left and right are set, from two possibly different columns; nothing checks that
    // firstColumn comes before lastColumn.
    out->left = m_form.Columns[std::size_t(firstColumn)].left;
    out->right = m_form.Columns[std::size_t(lastColumn)].right;
    return true;
}

void CFormTemplate::Clear()
{
    m_form = FormLayout();
    m_hasSourcePosNr = false;
}
