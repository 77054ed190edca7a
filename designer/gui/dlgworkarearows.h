#pragma once
// "2. Edit rows": for each row kind its text cells, lines and distances.
// Clicking a row kind (with "auto read" checked) loads its layout into the
// draft; Add, Replace and Delete change the draft; Save stores it as the
// marked kind's layout, or removes that layout when "not defined (use
// General)" is checked. The form's rows change only through Save.

#include "core/formlayout.h"
#include "designer/gui/formwerkdialog.h"
#include "designer/rowdraft.h"

#include <optional>
#include <vector>

class CColorListCtrl;

class CDlgWorkareaRows : public CFormwerkPage
{
    Q_OBJECT
public:
    // `rows` and `columns` must outlive the page; the working font starts as
    // `defaultFont`. Cells and lines are checked against the columns there are then.
    CDlgWorkareaRows(std::vector<RowLayout> &rows, const std::vector<WorkAreaColumn> &columns,
                     const LogFont &defaultFont, QWidget *parent = nullptr);

    const RowDraft &Draft() const { return m_draft; }

private:
    struct Editor
    {
        bool line = false;
        int from = 1;
        int to = 1;
        QString text;
        int orientation = 0;
        int lineWidth = 1;
        int linePos = 0;
    };

    void rowKindClicked();
    void itemClicked();
    void save();
    void writeEditor(const Editor &editor);
    void writeDistances();
    // Every editor field read and checked; "Error" after a field's own message.
    std::optional<RowItem> readEditor();
    // Warns when the item spans columns the work area lacks or runs backwards; it is kept.
    void checkColumns(const RowItem &item) const;
    void refillItems();
    void refillKinds();
    int markedKind() const;
    int markedItem() const;
    CColorListCtrl *kinds() const;
    CColorListCtrl *items() const;

    std::vector<RowLayout> &m_rows;
    const std::vector<WorkAreaColumn> &m_columns;
    RowDraft m_draft;
    LogFont m_font;
};
