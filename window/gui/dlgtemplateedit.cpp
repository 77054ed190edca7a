/*
 * Edits one form list entry: its texts, ten flag check boxes, and a price mode built from four
 * radio buttons plus a VAT box. m_entry holds the entry; ShowEntry copies it into the controls and
 * TakeEntry reads the controls back. The file and designer buttons call TakeEntry first, so that
 * whatever was typed survives their later ShowEntry. OK only takes the controls into m_entry, for
 * the caller to read.
 */
#include "window/gui/dlgtemplateedit.h"

#include "core/appcontext.h"
#include "core/stringtable.h"
#include "platform/gui/filedialogs.h"
#include "platform/stringformat.h"
#include "plugin-interface/pricemode.h"
#include "core/resources/stringids.h"
#include "window/gui/resources/dialogids.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>

using namespace varnexexe;

namespace {

// The array positions must equal the kRadio constants that PriceRadio returns and
// PriceModeFromRadio takes.
constexpr int kPriceRadios[] = {IDC_PRICE_PURCHASE, IDC_PRICE_SELLING, IDC_PRICE_LIST, IDC_PRICE_NONE};
constexpr int kRadioPurchase = 0;
constexpr int kRadioSelling = 1;
constexpr int kRadioList = 2;
constexpr int kRadioNone = 3;

constexpr char16_t kDesignerNotStarted[] = u"Das Formularprogramm '%s' konnte nicht gestartet werden!";

// The check boxes and the entry's flags they stand for.
struct FlagBox
{
    int id;
    std::int32_t FormEntry::*flag;
};
// One table serves both directions: ShowEntry checks a box when its flag is non-zero, and
// TakeEntry stores 1 or 0.
constexpr FlagBox kFlagBoxes[] = {
    {IDC_PRINT_UNITS, &FormEntry::PrintUnitsAsPositions},
    {IDC_ADD_SAME, &FormEntry::AddSamePositions},
    {IDC_NO_UNDER_POS, &FormEntry::NoUnderPos},
    {IDC_DISCOUNT_GROUP_TOTALS, &FormEntry::PrintDiscountGroupTotals},
    {IDC_END_NET, &FormEntry::EndNetto},
    {IDC_END_TAX, &FormEntry::EndTax},
    {IDC_END_GROSS, &FormEntry::EndBrutto},
    {IDC_END_TEXT, &FormEntry::EndText},
    {IDC_END_PGSUM, &FormEntry::EndPGSum},
    {IDC_END_PGSUM_WITH_VAT, &FormEntry::EndPGSumWithTax},
};

}  // namespace

CDlgTemplateEdit::CDlgTemplateEdit(const DialogEnvironment &env, const CAppContext &context, QWidget *parent)
    : CVarnexDialog(env, IDD_TEMPLATE_EDIT, QStringLiteral("DlgTemplateEdit"), parent), m_context(context)
{
    // This is the default for a new entry, so its dialog starts on "Listenpreis".
    m_entry.PriceMode = PRICEMODE_LIST;
    OnButton(IDC_FORM_FILE_BROWSE, [this] { OnChooseFile(); });
    OnButton(IDC_FORM_DESIGNER, [this] { OnStartDesigner(); });
}

int CDlgTemplateEdit::PriceRadio(std::uint32_t priceMode)
{
    // Bits are tested in a fixed order, so purchase wins over selling and selling over list. A
    // mode with none of the three bits picks "ohne Preise".
    if (priceMode & PRICEMODE_PURCHASE)
        return kRadioPurchase;
    if (priceMode & PRICEMODE_SELLING)
        return kRadioSelling;
    if (priceMode & PRICEMODE_LIST)
        return kRadioList;
    return kRadioNone;
}

std::uint32_t CDlgTemplateEdit::PriceModeFromRadio(int radio, bool withVat)
{
    std::uint32_t mode = 0;
    switch (radio) {
    // Example: radio 1 with the VAT box checked gives PRICEMODE_SELLING | PRICEMODE_WITH_VAT.
    // Radio 3, or any other value, adds no price bit.
    case kRadioPurchase: mode = PRICEMODE_PURCHASE; break;
    case kRadioSelling: mode = PRICEMODE_SELLING; break;
    case kRadioList: mode = PRICEMODE_LIST; break;
    default: break;
    }
    // The VAT box counts also with "ohne Preise", as the form list stores it.
    return withVat ? mode | PRICEMODE_WITH_VAT : mode;
}

void CDlgTemplateEdit::OnInitDialog()
{
    ShowEntry();
}

bool CDlgTemplateEdit::OnOK()
{
    TakeEntry();
    return true;
}

void CDlgTemplateEdit::ShowEntry()
{
    SetItemText(IDC_FORM_NAME, m_entry.Name);
    SetItemText(IDC_FORM_DOC_TITLE, m_entry.DocTitle);
    SetItemText(IDC_FORM_FILE, m_entry.TemplateIniPath);
    for (const FlagBox &box : kFlagBoxes)
        if (auto *check = control<QCheckBox>(box.id))
            check->setChecked(m_entry.*box.flag != 0);
    const int radio = PriceRadio(m_entry.PriceMode);
    for (int i = 0; i < 4; ++i)
        if (auto *button = control<QRadioButton>(kPriceRadios[i]))
            button->setChecked(i == radio);
    if (auto *check = control<QCheckBox>(IDC_PRICES_WITH_VAT))
        check->setChecked(m_entry.PriceMode & PRICEMODE_WITH_VAT);
}

void CDlgTemplateEdit::TakeEntry()
{
    m_entry.Name = ItemText(IDC_FORM_NAME);
    m_entry.DocTitle = ItemText(IDC_FORM_DOC_TITLE);
    m_entry.TemplateIniPath = ItemText(IDC_FORM_FILE);
    for (const FlagBox &box : kFlagBoxes)
        if (const auto *check = control<QCheckBox>(box.id))
            m_entry.*box.flag = check->isChecked() ? 1 : 0;
    // With no radio checked the entry becomes "ohne Preise"; if several are checked, the last one
    // in array order wins.
    int radio = kRadioNone;
    for (int i = 0; i < 4; ++i)
        if (const auto *button = control<QRadioButton>(kPriceRadios[i]); button && button->isChecked())
            radio = i;
    const auto *withVat = control<QCheckBox>(IDC_PRICES_WITH_VAT);
    m_entry.PriceMode = PriceModeFromRadio(radio, withVat && withVat->isChecked());
}

void CDlgTemplateEdit::OnChooseFile()
{
    // This keeps the edits typed so far, since ShowEntry below rewrites every control from
    // m_entry.
    TakeEntry();
    const QString chosen = platform::fileDialogs().getOpenFileName(
        this, QString(), m_context.GetFormFolder(), platform::fileDialogFilter(GetString(IDS_FORM_FILE_FILTER)));
    if (chosen.isEmpty())
        return;
    // Only the file name is stored, not the folder it was picked from.
    m_entry.TemplateIniPath = QFileInfo(chosen).fileName();
    ShowEntry();
}

void CDlgTemplateEdit::OnStartDesigner()
{
    TakeEntry();
    const QString folder = m_context.GetFormFolder();
    // This is the stored name resolved through the context. An empty result, or no regular file at
    // that path, is treated as a new form.
    QString path = m_context.GetFormFilePath(m_entry.TemplateIniPath);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // A new form: its name in the form folder, which the designer then creates.
        const QString chosen = platform::fileDialogs().getSaveFileName(
            window(), QString(), folder, platform::fileDialogFilter(GetString(IDS_FORM_FILE_FILTER)),
            QStringLiteral("tp1"));
        if (chosen.isEmpty())
            return;
        const QString name = QFileInfo(chosen).fileName();
        // The designer gets the chosen name joined to the form folder, whatever folder the save
        // dialog ended in.
        path = folder + name;
        m_entry.TemplateIniPath = name;
        ShowEntry();
    }
    // The designer file comes from the branding and is looked for in the program folder. It starts
    // with the form folder as its working directory and is not waited for.
    const QString designer = m_context.GetProgramFolder() + m_context.GetBranding().DesignerFile;
    // The path is one argument: no shell ever sees it.
    if (!QProcess::startDetached(designer, {path}, folder))
        Message(platform::sformat(Text(kDesignerNotStarted), designer));
}
