/*
 * Edits the row layouts one row kind at a time through a draft. Clicking a kind loads its saved
 * layout into m_draft when Auto read is checked. Add, Replace and Delete change only the draft's
 * items, which readEditor builds from the editor fields. Save writes the draft, with its top and
 * bottom distances, into the form's row layouts under the marked kind and updates the kind list's
 * marks. Column numbers are 1-based in the fields and 0-based in the items.
 */
#include "designer/gui/dlgworkarearows.h"

#include "designer/designertext.h"
#include "designer/gui/dlgkeys.h"
#include "designer/gui/fontchooser.h"
#include "designer/gui/resourceids.h"
#include "designer/pagegeometry.h"
#include "platform/gui/colorlistctrl.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <utility>
#include <variant>

namespace {

// Upper bound of the typed from and to column numbers, which start at 1.
constexpr int kMaxColumn = 100;

int markedRow(const CColorListCtrl *list)
{
    // A current line that is not selected counts as no mark.
    if (!list || !list->currentItem() || !list->currentItem()->isSelected())
        return -1;
    return list->indexOfTopLevelItem(list->currentItem());
}

}  // namespace

CDlgWorkareaRows::CDlgWorkareaRows(std::vector<RowLayout> &rows, const std::vector<WorkAreaColumn> &columns,
                                   const LogFont &defaultFont, QWidget *parent)
    : CFormwerkPage(formwerkid::IDD_WORKAREA_ROWS, parent), m_rows(rows), m_columns(columns), m_font(defaultFont)
{
    if (CColorListCtrl *l = kinds()) {
        l->InsertColumn(0, DesignerText(u"Name"), 130);
        l->InsertColumn(1, DesignerText(u"Def."), 50);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        connect(l, &QTreeWidget::itemClicked, this, &CDlgWorkareaRows::rowKindClicked);
    }
    if (CColorListCtrl *l = items()) {
        const std::pair<const char16_t *, int> columns[] = {
            {u"Type", 50}, {u"from", 33}, {u"to", 30}, {u"Contents", 170}, {u"Settings", 130}};
        int at = 0;
        for (const auto &[heading, width] : columns)
            l->InsertColumn(at++, DesignerText(heading), width);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        connect(l, &QTreeWidget::itemClicked, this, &CDlgWorkareaRows::itemClicked);
    }
    if (auto *orientation = qobject_cast<QComboBox *>(platform::findControl(this, formwerkid::IDC_ORIENTATION)))
        orientation->addItems({OrientationText(0), OrientationText(1)});
    if (auto *autoRead = qobject_cast<QCheckBox *>(platform::findControl(this, formwerkid::IDC_AUTO_READ)))
        autoRead->setChecked(true);
    // Starts with an empty editor and the draft's distances.
    writeEditor(Editor{});
    writeDistances();

    OnButton(formwerkid::IDC_FONT, [this] {
        // The chosen font is kept for the next text item read from the editor; no label shows it.
        if (const std::optional<LogFont> chosen = ChooseFont(this, m_font))
            m_font = *chosen;
    });
    OnButton(formwerkid::IDC_KEYS, [this] {
        CDlgKeys keys(this);
        if (keys.exec() == 1)
            SetItemText(formwerkid::IDC_CONTENTS, ItemText(formwerkid::IDC_CONTENTS) + keys.Result);
    });
    OnButton(formwerkid::IDC_ADD, [this] {
        if (const std::optional<RowItem> item = readEditor()) {
            // A column problem is only reported; the item is added anyway.
            checkColumns(*item);
            // The form's rows do not change here, only on Save.
            m_draft.Add(*item);
            refillItems();
        }
    });
    OnButton(formwerkid::IDC_REPLACE, [this] {
        if (const std::optional<RowItem> item = readEditor()) {
            checkColumns(*item);
            m_draft.Replace(markedItem(), *item);
            refillItems();
        }
    });
    OnButton(formwerkid::IDC_DELETE, [this] {
        m_draft.Delete(markedItem());
        refillItems();
    });
    OnButton(formwerkid::IDC_SAVE, [this] { save(); });
    refillKinds();
}

CColorListCtrl *CDlgWorkareaRows::kinds() const
{
    return qobject_cast<CColorListCtrl *>(platform::findControl(this, formwerkid::IDC_ROW_KINDS));
}

CColorListCtrl *CDlgWorkareaRows::items() const
{
    return qobject_cast<CColorListCtrl *>(platform::findControl(this, formwerkid::IDC_ROW_ITEMS));
}

int CDlgWorkareaRows::markedKind() const
{
    const int row = markedRow(kinds());
    // Lines past the known row kinds count as no mark.
    return row < int(RowKinds().size()) ? row : -1;
}

int CDlgWorkareaRows::markedItem() const
{
    return markedRow(items());
}

void CDlgWorkareaRows::rowKindClicked()
{
    auto *autoRead = qobject_cast<QCheckBox *>(platform::findControl(this, formwerkid::IDC_AUTO_READ));
    // With Auto read off the draft stays as it is, so it can be saved under another kind.
    if (!autoRead || !autoRead->isChecked())
        return;
    const int kind = markedKind();
    if (kind >= 0)
        m_draft.Load(m_rows, RowKinds()[std::size_t(kind)]);
    else
        m_draft = RowDraft();
    writeDistances();
    refillItems();
}

void CDlgWorkareaRows::itemClicked()
{
    Editor editor;
    // When the draft has no item for the mark, the default editor values are written.
    if (const std::optional<RowItem> item = m_draft.Item(markedItem())) {
        if (const auto *cell = std::get_if<RowCell>(&*item)) {
            // Stored columns start at 0; the fields show them from 1.
            editor.from = cell->FromColumn + 1;
            editor.to = cell->ToColumn + 1;
            editor.text = cell->Value;
            editor.orientation = cell->Adjust;
            // The cell's font becomes the current one, so a following Add or Replace keeps it.
            m_font = cell->Font;
        } else {
            const RowLine &line = std::get<RowLine>(*item);
            editor.line = true;
            editor.from = line.FromColumn + 1;
            editor.to = line.ToColumn + 1;
            editor.lineWidth = line.SizePixel;
            editor.linePos = line.PosY;
        }
    }
    writeEditor(editor);
}

void CDlgWorkareaRows::writeEditor(const Editor &editor)
{
    if (auto *radio = qobject_cast<QRadioButton *>(
            platform::findControl(this, editor.line ? formwerkid::IDC_ITEM_LINE : formwerkid::IDC_ITEM_TEXT)))
        radio->setChecked(true);
    SetItemText(formwerkid::IDC_FROM_COLUMN, platform::formatInt(editor.from));
    SetItemText(formwerkid::IDC_TO_COLUMN, platform::formatInt(editor.to));
    SetItemText(formwerkid::IDC_CONTENTS, editor.text);
    if (auto *orientation = qobject_cast<QComboBox *>(platform::findControl(this, formwerkid::IDC_ORIENTATION)))
        orientation->setCurrentIndex(editor.orientation == 0 || editor.orientation == 1 ? editor.orientation : -1);
    SetItemText(formwerkid::IDC_LINE_WIDTH, platform::formatInt(editor.lineWidth));
    SetItemText(formwerkid::IDC_LINE_POS, platform::formatInt(editor.linePos));
}

void CDlgWorkareaRows::writeDistances()
{
    SetItemText(formwerkid::IDC_DISTANCE_TOP, platform::formatInt(m_draft.DistanceTop));
    SetItemText(formwerkid::IDC_DISTANCE_BOTTOM, platform::formatInt(m_draft.DistanceBottom));
}

std::optional<RowItem> CDlgWorkareaRows::readEditor()
{
    // Any failing field gives the same single message and no item.
    const auto fail = [] {
        platform::showMessage(DesignerText(u"Error"), platform::PromptIcon::Warning);
        return std::nullopt;
    };
    const std::optional<int> from = UnsignedField(formwerkid::IDC_FROM_COLUMN, 1, kMaxColumn);
    if (!from)
        return fail();
    const std::optional<int> to = UnsignedField(formwerkid::IDC_TO_COLUMN, 1, kMaxColumn);
    if (!to)
        return fail();
    const std::optional<int> lineWidth = UnsignedField(formwerkid::IDC_LINE_WIDTH);
    if (!lineWidth)
        return fail();
    const std::optional<int> linePos = UnsignedField(formwerkid::IDC_LINE_POS);
    if (!linePos)
        return fail();
    const std::optional<int> top = UnsignedField(formwerkid::IDC_DISTANCE_TOP, 0, PageGeometry::kMaxTypedMillimetres);
    if (!top)
        return fail();
    const std::optional<int> bottom = UnsignedField(formwerkid::IDC_DISTANCE_BOTTOM, 0, PageGeometry::kMaxTypedMillimetres);
    if (!bottom)
        return fail();
    // The distances reach the draft only after every field has passed, so a failed read leaves
    // them unchanged.
    m_draft.DistanceTop = *top;
    m_draft.DistanceBottom = *bottom;

    auto *lineKind = qobject_cast<QRadioButton *>(platform::findControl(this, formwerkid::IDC_ITEM_LINE));
    // A line takes the columns, position and width; its text, orientation and font are not read.
    if (lineKind && lineKind->isChecked())
        return RowLine{*from - 1, *to - 1, *linePos, *lineWidth};
    auto *orientation = qobject_cast<QComboBox *>(platform::findControl(this, formwerkid::IDC_ORIENTATION));
    RowCell cell;
    cell.FromColumn = *from - 1;
    cell.ToColumn = *to - 1;
    // With no orientation selected, currentIndex gives -1 and that is stored.
    cell.Adjust = orientation ? orientation->currentIndex() : 0;
    cell.Value = OneLineValue(ItemText(formwerkid::IDC_CONTENTS));
    cell.Font = m_font;
    return cell;
}

void CDlgWorkareaRows::checkColumns(const RowItem &item) const
{
    // Both item kinds have FromColumn and ToColumn, so one lambda serves either.
    const auto [from, to] = std::visit([](const auto &i) { return std::pair(i.FromColumn, i.ToColumn); }, item);
    // These are only warnings. With 3 columns and "to" typed as 4, to is 3 and the message says
    // column 4 is missing.
    if (from > to)
        platform::showMessage(DesignerText(u"The column 'from' lies after the column 'to'."),
                              platform::PromptIcon::Warning);
    else if (to >= int(m_columns.size()))
        platform::showMessage(platform::sformat(DesignerText(u"The work area has %d columns; column %d is missing."),
                                                m_columns.size(), to + 1),
                              platform::PromptIcon::Warning);
}

void CDlgWorkareaRows::save()
{
    // The editor is read for its distances; the item itself is dropped, and a field that fails
    // stops the save.
    if (!readEditor())
        return;
    const int kind = markedKind();
    // With no kind marked, nothing is saved and nothing is said.
    if (kind < 0)
        return;
    auto *notDefined = qobject_cast<QCheckBox *>(platform::findControl(this, formwerkid::IDC_NOT_DEFINED));
    m_draft.Save(m_rows, RowKinds()[std::size_t(kind)], notDefined && notDefined->isChecked());
    // Refilling updates the defined marks and also drops the kind list's selection, which is
    // restored below.
    refillKinds();
    // The saved kind stays marked, so the next Save goes to it again.
    if (CColorListCtrl *l = kinds())
        l->setCurrentItem(l->topLevelItem(kind));
}

void CDlgWorkareaRows::refillItems()
{
    CColorListCtrl *l = items();
    if (!l)
        return;
    l->DeleteAllItems();
    // Each text row fills the columns in order; the first text creates the line.
    for (const auto &texts : m_draft.ListRows()) {
        const int at = l->InsertItem(l->GetItemCount(), texts[0]);
        for (int column = 1; column < int(texts.size()); ++column)
            l->SetItemText(at, column, texts[std::size_t(column)]);
    }
}

void CDlgWorkareaRows::refillKinds()
{
    CColorListCtrl *l = kinds();
    if (!l)
        return;
    l->DeleteAllItems();
    for (const RowKind &kind : RowKinds()) {
        const int at = l->InsertItem(l->GetItemCount(), DesignerText(kind.Name));
        // X marks a kind the form already has a layout for.
        l->SetItemText(at, 1, FindRowLayout(m_rows, kind) ? QStringLiteral("X") : QString());
    }
}
