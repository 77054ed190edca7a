/*
 * A dialog for naming and formatting the columns of the text and Excel exports. OnInitDialog fills
 * up to ten name and format rows from the caller's column list and either fills or hides the
 * qualifier combo. accept writes names and formats back into that same list and stores the
 * qualifier and the names-row flag, which the caller reads after exec. The controls of each row
 * are found from ids derived from the row index.
 */
#include "exchange/gui/dlgexportcolumns.h"

#include "exchange/gui/resources/exportids.h"

#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Name and format controls interleave, so each id steps by 2 per row: row 3's name edit is NAME0 +
// 6.
int nameEdit(int row)
{
    return varnexexe::IDC_EXPORT_COLUMN_NAME0 + 2 * row;
}

int formatCombo(int row)
{
    return varnexexe::IDC_EXPORT_COLUMN_FORMAT0 + 2 * row;
}

struct FormatChoice
{
    int stringId;
    int format;
};

// Each combo item carries its format as data. Index 0 is the mode's first choice: undefined for
// text, Text for Excel.
const QList<FormatChoice> &choices(CDlgExportColumns::Mode mode)
{
    static const QList<FormatChoice> text = {
        {varnexexe::IDS_FORMAT_UNDEFINED, ExportFormatUndefined},
        {varnexexe::IDS_FORMAT_TEXT, ExportFormatText},
        {varnexexe::IDS_FORMAT_NUMBER_COMMA, ExportFormatNumberComma},
        {varnexexe::IDS_FORMAT_NUMBER_POINT, ExportFormatNumberPoint},
    };
    static const QList<FormatChoice> excel = {
        {varnexexe::IDS_FORMAT_TEXT, ExportFormatText},
        {varnexexe::IDS_FORMAT_NUMBER, ExportFormatNumber},
    };
    return mode == CDlgExportColumns::TextMode ? text : excel;
}

}  // namespace

CDlgExportColumns::CDlgExportColumns(const ExportEnvironment &env, Mode mode, QList<ExportColumn> &columns,
                                     QWidget *parent)
    : CExchangeDialog(env, varnexexe::IDD_EXPORT_COLUMNS, QStringLiteral("DlgExportColumns"), parent)
    , m_mode(mode)
    , m_columns(columns)
{
}

void CDlgExportColumns::OnInitDialog()
{
    if (auto *box = control<QCheckBox>(varnexexe::IDC_EXPORT_COLUMNS_NAMES_ROW))
        box->setChecked(true);
    auto *qualifier = control<QComboBox>(varnexexe::IDC_EXPORT_COLUMNS_QUALIFIER);
    // The items are none, double quote and single quote, so the selected index is the value
    // Qualifier returns.
    if (qualifier && m_mode == TextMode) {
        qualifier->clear();
        qualifier->addItems({GetString(varnexexe::IDS_QUALIFIER_NONE), QStringLiteral("\""), QStringLiteral("'")});
        qualifier->setCurrentIndex(QualifierDoubleQuote);
    } else if (qualifier) {
        qualifier->hide();
        if (QWidget *label = control(varnexexe::IDC_EXPORT_COLUMNS_QUALIFIER_LABEL))
            label->hide();
    }
    for (int row = 0; row < kRows; ++row) {
        auto *edit = control<QLineEdit>(nameEdit(row));
        auto *combo = control<QComboBox>(formatCombo(row));
        if (!edit || !combo)
            continue;
        // Rows beyond the column count stay disabled and empty.
        const bool used = row < m_columns.size();
        edit->setEnabled(used);
        combo->setEnabled(used);
        combo->clear();
        if (!used)
            continue;
        for (const FormatChoice &choice : choices(m_mode))
            combo->addItem(GetString(choice.stringId), choice.format);
        // Every used row starts at the mode's first format, whatever format the column had before;
        // only the name is taken from the column.
        combo->setCurrentIndex(0);
        edit->setText(m_columns[row].Name);
        edit->setCursorPosition(0);
    }
}

void CDlgExportColumns::accept()
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (i >= kRows) {
            // Columns past the tenth have no row and get the mode's first format.
            m_columns[i].Format = choices(m_mode).first().format;
            continue;
        }
        auto *combo = control<QComboBox>(formatCombo(int(i)));
        auto *edit = control<QLineEdit>(nameEdit(int(i)));
        // A row without a combo or without a selection gets ExportFormatNone.
        m_columns[i].Format = combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : ExportFormatNone;
        if (edit)
            m_columns[i].Name = edit->text();
    }
    auto *qualifier = control<QComboBox>(varnexexe::IDC_EXPORT_COLUMNS_QUALIFIER);
    // In Excel mode the qualifier is always -1.
    m_qualifier = qualifier && m_mode == TextMode ? qualifier->currentIndex() : -1;
    auto *box = control<QCheckBox>(varnexexe::IDC_EXPORT_COLUMNS_NAMES_ROW);
    m_namesRow = box && box->isChecked();
    CExchangeDialog::accept();
}
