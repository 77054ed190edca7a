#pragma once
// "Einzelteile" (dialog 9015): the single parts of the configured combination
// for one piece, with prices when the project has them.

#include "plugin-interface/positionbody.h"

#include "platform/gui/templatedialog.h"

#include <QList>

namespace varnex {

class CVarnexApp;

class CDlgVxUnits : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CDlgVxUnits(CVarnexApp &app, const QList<PositionUnit> &units, QWidget *parent = nullptr);
    ~CDlgVxUnits() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CVarnexApp &m_app;
    QList<PositionUnit> m_units;
    bool m_initialised = false;
};

}  // namespace varnex
