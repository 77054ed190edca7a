#pragma once
// "Vorlagen" (dialog 9023): the saved combination templates by name. The
// caller sets the current combination's template string; "Uebernehmen"
// ends with 1 and leaves the chosen template's string in Data(). Renames,
// deletions and additions work on a copy that replaces the settings' list
// (and is saved) only when the dialog closes through "Uebernehmen" or
// "Schliessen"; Escape and the close box drop them.
// When the settings file cannot be written the user tries again or closes
// without saving, and the settings then keep the list the file holds.

#include "catalog-plugin/pluginsettings.h"

#include "platform/gui/templatedialog.h"

#include <vector>

namespace varnex {

class CVarnexApp;

class CDlgVxTemplate : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CDlgVxTemplate(CVarnexApp &app, QWidget *parent = nullptr);
    ~CDlgVxTemplate() override;

    void SetData(const QString &data) { m_data = data; }
    const QString &Data() const { return m_data; }
    const std::vector<KombinationTemplateEntry> &WorkingCopy() const { return m_templates; }

    void OnAdd();
    void OnRename();
    void OnDelete();
    void OnApply();
    void OnClose();

    void accept() override { OnApply(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillList();
    int SelectedRow() const;
    // Saves a changed list; when the file cannot be written, again until
    // the user gives up (the list then stays unsaved).
    void StoreIfChanged();

    CVarnexApp &m_app;
    QString m_data;
    std::vector<KombinationTemplateEntry> m_templates;
    bool m_changed = false;
    bool m_initialised = false;
};

}  // namespace varnex
