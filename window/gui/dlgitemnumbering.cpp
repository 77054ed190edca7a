#include "window/gui/dlgitemnumbering.h"

#include "core/numberingrules.h"
#include "platform/stringformat.h"
#include "window/gui/dialogtexts.h"
#include "window/gui/numberingtext.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {
constexpr int kRules = 1051;
constexpr int kManualNumberStep = 1054;
constexpr int kHelp = 3;
}  // namespace

CDlgItemNumbering::CDlgItemNumbering(const DialogEnvironment &env, CNumberingRules &rules, QWidget *parent)
    : CVarnexDialog(env, IDD, QStringLiteral("DlgItemNumbering"), parent), m_rules(rules)
{
    if (auto *edit = control<QPlainTextEdit>(kRules)) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setTabChangesFocus(true);
    }
    OnButton(kHelp, [this] { OnHelp(); });
}

void CDlgItemNumbering::OnInitDialog()
{
    SetItemText(kRules, NumberingRulesToText(m_rules));
    SetItemText(kManualNumberStep, platform::sformat(u"%u", m_rules.GetManualNumberStep()));
}

bool CDlgItemNumbering::OnOK()
{
    std::map<std::uint32_t, NumberingRule> rules;
    NumberingTextError error;
    if (!NumberingRulesFromText(ItemText(kRules), &rules, &error)) {
        Message(platform::sformat(Text(DialogTexts::NumberingLineNotANumber), error.Line, error.Field.trimmed()));
        if (auto *edit = control<QPlainTextEdit>(kRules)) {
            edit->setFocus();
            edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(error.Line - 1)));
        }
        return false;
    }
    std::uint32_t step = 0;
    if (!ParseUnsigned32(ItemText(kManualNumberStep), &step)) {
        RefuseEdit(kManualNumberStep,
                   platform::sformat(Text(DialogTexts::NotANumber), ItemText(kManualNumberStep).trimmed()));
        return false;
    }
    m_rules.RemoveAll();
    for (const auto &[level, rule] : rules)
        m_rules.SetRule(level, rule);
    m_rules.SetManualNumberStep(step);
    return true;
}

void CDlgItemNumbering::OnHelp()
{
    // A missing document is the desktop's to report; the dialog stays as it is.
    QDesktopServices::openUrl(QUrl::fromLocalFile(Environment().ProgramFolder + QStringLiteral("ItemNumbering.pdf")));
}
