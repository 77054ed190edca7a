#pragma once
// "Name" (dialog 9024): the name of a combination template. The caller
// presets Name(); after exec() gives 1 it holds the edited name, which is
// never empty and never contains ";" (the settings file splits name and data
// at the first ";", so neither would read back with its combination).

#include "platform/gui/templatedialog.h"

namespace varnex {

class CVarnexApp;

class CDlgVxTemplateName : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CDlgVxTemplateName(CVarnexApp &app, QWidget *parent = nullptr);
    ~CDlgVxTemplateName() override;

    void SetName(const QString &name) { m_name = name; }
    const QString &Name() const { return m_name; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CVarnexApp &m_app;
    QString m_name;
};

}  // namespace varnex
