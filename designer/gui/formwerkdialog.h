#pragma once
// The base of the designer's dialogs and dialog pages: controls from the
// templates of the module "Formwerk", reached by id, and the checks of typed
// numbers (the whole field must be the number; otherwise a message, the focus
// on the field and no value).

#include "platform/gui/templatedialog.h"

#include <QWidget>

#include <functional>
#include <optional>

// Control access shared by dialogs and the pages inside them.
class ControlAccess
{
public:
    explicit ControlAccess(QWidget *host) : m_host(host) {}

    // Runs `handler` when the button with the id is clicked.
    void OnButton(int id, std::function<void()> handler) const;
    QString ItemText(int id) const;
    void SetItemText(int id, const QString &text) const;
    // A whole number from min to max, else "Please enter a positive integer."
    // (or "... between %1 and %2." when there is an upper bound).
    std::optional<int> UnsignedField(int id, int min = 0, int max = -1) const;
    std::optional<double> NumberField(int id) const;

private:
    QWidget *m_host;
};

class CFormwerkDialog : public platform::TemplateDialog, protected ControlAccess
{
    Q_OBJECT
public:
    CFormwerkDialog(int templateId, QWidget *parent);
};

// A page of a tabbed dialog built from a child template.
class CFormwerkPage : public QWidget, protected ControlAccess
{
    Q_OBJECT
public:
    CFormwerkPage(int templateId, QWidget *parent);
};
