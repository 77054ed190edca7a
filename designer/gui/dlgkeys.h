#pragma once
// "Keys": the placeholders to insert, listed by description under their
// group headings. Ok with a line selected ends with 1 and Result holds the
// line's key (empty for a heading or an empty line); Ok without a selection
// keeps the dialog open.

#include "designer/gui/formwerkdialog.h"
#include "designer/placeholderkeys.h"

#include <vector>

class CDlgKeys : public CFormwerkDialog
{
    Q_OBJECT
public:
    explicit CDlgKeys(QWidget *parent = nullptr);

    QString Result;

    void accept() override;

private:
    std::vector<KeyEntry> m_entries;
};
