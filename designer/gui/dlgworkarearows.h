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
    // `rows` must outlive the page; the working font starts as `defaultFont`.
    CDlgWorkareaRows(std::vector<RowLayout> &rows, const LogFont &defaultFont, QWidget *parent = nullptr);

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
    void refillItems();
    void refillKinds();
    int markedKind() const;
    int markedItem() const;
    CColorListCtrl *kinds() const;
    CColorListCtrl *items() const;

    std::vector<RowLayout> &m_rows;
    RowDraft m_draft;
    LogFont m_font;
};
