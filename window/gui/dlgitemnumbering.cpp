/*
 * Edits the project's numbering rules as text, converting them with NumberingRulesToText and
 * NumberingRulesFromText, together with the manual number step. OnOK checks both fields before it
 * changes anything, then replaces every rule.
 */
#include "window/gui/dlgitemnumbering.h"

#include "core/numberingrules.h"
#include "platform/stringformat.h"
#include "window/gui/dialogtexts.h"
#include "window/gui/numberingtext.h"
#include "window/gui/resources/dialogids.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

CDlgItemNumbering::CDlgItemNumbering(const DialogEnvironment &env, CNumberingRules &rules, QWidget *parent)
    : CVarnexDialog(env, varnexexe::IDD_ITEM_NUMBERING, QStringLiteral("DlgItemNumbering"), parent), m_rules(rules)
{
    // With no wrapping, each text block is one rule line, so an error's line number leads to a
    // single block. Tab moves the focus instead of typing a tab.
    if (auto *edit = control<QPlainTextEdit>(varnexexe::IDC_NUMBERING_RULES)) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setTabChangesFocus(true);
    }
    OnButton(varnexexe::IDHELP, [this] { OnHelp(); });
}

void CDlgItemNumbering::OnInitDialog()
{
    SetItemText(varnexexe::IDC_NUMBERING_RULES, NumberingRulesToText(m_rules));
    SetItemText(varnexexe::IDC_MANUAL_NUMBER_STEP, platform::sformat(u"%u", m_rules.GetManualNumberStep()));
}

bool CDlgItemNumbering::OnOK()
{
    const NumberingTextResult read = NumberingRulesFromText(ItemText(varnexexe::IDC_NUMBERING_RULES));
    if (const std::optional<NumberingTextError> &error = read.Error) {
        Message(platform::sformat(Text(DialogTexts::NumberingLineNotANumber), error->Line, error->Field.trimmed()));
        if (auto *edit = control<QPlainTextEdit>(varnexexe::IDC_NUMBERING_RULES)) {
            edit->setFocus();
            edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(error->Line - 1)));
        }
        return false;
    }
    // Both refusals return false before m_rules is touched, so a refused OK leaves the rules as
    // they were.
    const std::optional<std::uint32_t> step = ParseUnsigned32(ItemText(varnexexe::IDC_MANUAL_NUMBER_STEP));
    if (!step) {
        RefuseEdit(
            varnexexe::IDC_MANUAL_NUMBER_STEP,
            platform::sformat(Text(DialogTexts::NotANumber), ItemText(varnexexe::IDC_MANUAL_NUMBER_STEP).trimmed()));
        return false;
    }
    // RemoveAll comes first, so levels that are no longer in the text do not survive.
    m_rules.RemoveAll();
    for (const auto &[level, rule] : read.Rules)
        m_rules.SetRule(level, rule);
    m_rules.SetManualNumberStep(*step);
    return true;
}

void CDlgItemNumbering::OnHelp()
{
    // A missing document is the desktop's to report; the dialog stays as it is.
    QDesktopServices::openUrl(QUrl::fromLocalFile(Environment().ProgramFolder + QStringLiteral("ItemNumbering.pdf")));
}
