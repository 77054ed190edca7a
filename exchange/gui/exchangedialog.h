#pragma once
// The base of the exchange dialogs: built from its template with the
// program's colours, translated with its dialog key the first time it
// opens; OnInitDialog fills the controls each time it is shown.

#include "exchange/gui/exportenvironment.h"

#include "platform/gui/keyeddialog.h"

class CExchangeDialog : public platform::KeyedDialog
{
    Q_OBJECT
public:
    CExchangeDialog(const ExportEnvironment &env, int templateId, const QString &dialogKey, QWidget *parent);

protected:
    const ExportEnvironment &Environment() const { return m_env; }

private:
    ExportEnvironment m_env;
};
